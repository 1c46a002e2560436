/*
 * Queues tasks and posts one page event per task. Each event runs the oldest task, and nested
 * turns are deferred until the running task returns.
 */
#include "PostedTasks.h"
#include "core/Exception.h"
#include "core/TApplication.h"
#include "PageCalls.h"
#include "PageEvent.h"

void PostedTasks::Post(std::function<void()> task)
{
    m_waiting.push_back(std::move(task));
    velmarin_page_post(PageEvent::Task, 0);
}

void PostedTasks::RunNext()
{
    // A turn that comes while a task runs, such as inside a nested loop, is counted and posted
    // again afterwards.
    if (m_running) {
        ++m_deferred;
        return;
    }
    if (m_waiting.empty())
        return;
    // The task is moved out first, so tasks posted while it runs don't disturb it.
    const std::function<void()> task = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    try {
        task();
    } catch (...) {
        if (Application)
            Application->ShowExceptionLater(MessageOf(std::current_exception()));
    }
    m_running = false;
    for (; m_deferred > 0; --m_deferred)
        velmarin_page_post(PageEvent::Task, 0);
}
