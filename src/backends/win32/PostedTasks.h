#pragma once
#include "MessageWindow.h"

#include <deque>
#include <functional>
#include <windows.h>

// Tasks that run once the messages posted before them have been handled:
// each is a message to the platform's message-only window, on the
// user-interface thread. One runs at a time: a task posted while another waits in a
// message box of its own (an error box) runs once that box is gone.
class PostedTasks {
public:
    explicit PostedTasks(MessageWindow& messages) : m_messages(messages) {}
    PostedTasks(const PostedTasks&) = delete;
    PostedTasks& operator=(const PostedTasks&) = delete;

    void Post(std::function<void()> task);
    // A message of the window: whether it was a turn of the tasks.
    bool Take(UINT message);

private:
    void RunNext();

    MessageWindow& m_messages;
    std::deque<std::function<void()>> m_waiting;
    bool m_running = false;
    int m_deferred = 0; // turns that came while a task was running
};
