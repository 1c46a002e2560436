#pragma once
#include <functional>
#include <windows.h>

// The platform's message-only window, which shows nothing: the posted
// tasks and the timers' ticks are messages to it. One window for both, as
// the system makes a process's first message-only window slowly (some
// milliseconds under Wine) and each further one costs a little more; and
// made when first needed, after the main window's first frame (the first
// timer starts with the wait).
class MessageWindow {
public:
    // Takes each message the window receives; false leaves it to the
    // system's default handling.
    using Receiver = std::function<bool(UINT message, WPARAM wParam)>;

    MessageWindow(HINSTANCE instance, Receiver receiver);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    // The window, made now if it has not been: null if the system made none.
    HWND Handle();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_instance;
    Receiver m_receiver;
    HWND m_window = nullptr;
    bool m_tried = false;
};
