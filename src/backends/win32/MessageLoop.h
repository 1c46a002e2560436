#pragma once
#include <windows.h>

class TApplication;

// The user-interface thread's message loop, the program's and each modal
// display's alike: one message at a time, waiting when there is none.
class MessageLoop {
public:
    explicit MessageLoop(TApplication& application) : m_application(application) {}

    // Handles messages until every loop is ended, or, for a modal
    // display, until *done is set by the message just handled: the flag
    // is looked at after each message, so none is taken after the one
    // that set it. The quit request, taken here, ends every loop.
    void Run(const bool* done = nullptr);
    // Ends every loop, the one waiting for a message too.
    void EndAll();
    bool Ended() const { return m_ended; }
    // Wakes the loop that waits, to look at its flag again.
    void Wake() const;

private:
    TApplication& m_application;
    DWORD m_thread = GetCurrentThreadId();
    bool m_ended = false;
};
