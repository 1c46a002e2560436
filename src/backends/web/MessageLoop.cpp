#include "MessageLoop.h"
#include "core/Exception.h"
#include "core/TApplication.h"
#include "PageCalls.h"

void MessageLoop::Run(const bool* done)
{
    while (!m_ended && !(done && *done)) {
        PageEvent event;
        velmarin_page_wait(&event.kind);
        if (event.kind == PageEvent::Quit) {
            // The quit request: the application ends every loop, this one
            // and those it is nested in.
            m_application.QuitRequestTaken();
            m_ended = true;
            return;
        }
        // No error unwinds through the loop: it is shown, once the event
        // has been handled, as any error of an event handler.
        try {
            m_dispatch(event);
        } catch (...) {
            m_application.ShowExceptionLater(MessageOf(std::current_exception()));
        }
    }
}

void MessageLoop::EndAll()
{
    m_ended = true;
    Wake();
}

void MessageLoop::Wake() const { velmarin_page_post(PageEvent::Wake, 0); }
