#pragma once
#include "PageEvent.h"

#include <functional>

class TApplication;

// The page's message loop, the program's and each modal display's alike:
// one event of the page's queue at a time, waiting when there is none.
// While it waits the program's stack is put aside (ASYNCIFY) and the page
// runs on; the wait ends when the page puts an event in the queue.
class MessageLoop {
public:
    using Dispatch = std::function<void(const PageEvent&)>;
    MessageLoop(TApplication& application, Dispatch dispatch)
        : m_application(application), m_dispatch(std::move(dispatch))
    {
    }

    // Handles events until every loop is ended, or, for a modal display
    // or an error box, until *done is set by the event just handled. The
    // quit request, taken here, ends every loop.
    void Run(const bool* done = nullptr);
    // Ends every loop, the one waiting for an event too.
    void EndAll();
    bool Ended() const { return m_ended; }
    // Wakes the loop that waits, to look at its flag again.
    void Wake() const;

private:
    TApplication& m_application;
    Dispatch m_dispatch;
    bool m_ended = false;
};
