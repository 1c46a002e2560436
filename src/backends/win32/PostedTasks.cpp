/*
 * Each Post queues a task and posts one turn message; each turn that reaches Take runs the oldest
 * waiting task.
 */
#include "PostedTasks.h"
#include "Guarded.h"

namespace {
constexpr UINT kRunNext = WM_APP + 1;
} // namespace

void PostedTasks::Post(std::function<void()> task)
{
    m_waiting.push_back(std::move(task));
    PostMessageW(m_messages.Handle(), kRunNext, 0, 0);
}

void PostedTasks::RunNext()
{
    // A turn that comes during a task, from a nested loop, is counted and posted again once that
    // task ends, so tasks never nest.
    if (m_running) {
        ++m_deferred;
        return;
    }
    if (m_waiting.empty())
        return;
    const std::function<void()> task = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    Guarded(task);
    m_running = false;
    for (; m_deferred > 0; --m_deferred)
        PostMessageW(m_messages.Handle(), kRunNext, 0, 0);
}

bool PostedTasks::Take(UINT message)
{
    if (message != kRunNext)
        return false;
    RunNext();
    return true;
}
