#pragma once
#include <deque>
#include <functional>

// Tasks that run once the events queued before them have been handled:
// each is an event of the page's queue. One runs at a time: a task posted
// while another waits in an error box of its own runs once that box is
// gone.
class PostedTasks {
public:
    void Post(std::function<void()> task);
    // A task's turn came in the queue.
    void RunNext();

private:
    std::deque<std::function<void()>> m_waiting;
    bool m_running = false;
    int m_deferred = 0; // turns that came while a task was running
};
