#include "MessageLoop.h"
#include "core/TApplication.h"

void MessageLoop::Run(const bool* done)
{
    while (!m_ended && !(done && *done)) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The quit request: the application ends every loop, this
            // one and those it is nested in.
            m_application.QuitRequestTaken();
            m_ended = true;
            return;
        }
        if (got == -1) {
            // The queue is gone: nothing more can come.
            m_application.EndSession();
            m_ended = true;
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void MessageLoop::EndAll()
{
    m_ended = true;
    Wake();
}

void MessageLoop::Wake() const
{
    // Sent messages (a close from the taskbar, the end of the session) are
    // handled inside GetMessage, which then goes on waiting for a posted
    // one: this is it. A loop that finds it has nothing to do with it.
    PostThreadMessageW(m_thread, WM_NULL, 0, 0);
}
