#pragma once
#include <deque>
#include <functional>
#include <windows.h>

// Tasks that run once the messages posted before them have been handled:
// each is a message to a message-only window of the user-interface
// thread. One runs at a time: a task posted while another waits in a
// message box of its own (an error box) runs once that box is gone.
class PostedTasks {
public:
    explicit PostedTasks(HINSTANCE instance);
    ~PostedTasks();
    PostedTasks(const PostedTasks&) = delete;
    PostedTasks& operator=(const PostedTasks&) = delete;

    void Post(std::function<void()> task);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunNext();

    HWND m_window = nullptr;
    std::deque<std::function<void()>> m_waiting;
    bool m_running = false;
    int m_deferred = 0; // turns that came while a task was running
};
