/*
 * Runs the toolkit inside a web page. The constructor gives the message loop a callback into
 * Dispatch, which sends each page event to whatever its target names: a control view, a form
 * window, the timers, the posted tasks or the error boxes. Each Task event runs the next task
 * queued in m_posted.
 */
#include "WebPlatform.h"
#include "ControlView.h"
#include "ErrorBoxes.h"
#include "FormWindow.h"
#include "PageCalls.h"
#include "core/TApplication.h"

#include <vector>

// The platform of a program linked with this backend.
const PlatformRegistration g_registration([](TApplication& application, const char*) -> std::unique_ptr<Platform> {
    return std::make_unique<WebPlatform>(application);
});

WebPlatform::WebPlatform(TApplication& application)
    : m_application(application), m_loop(application, [this](const PageEvent& event) { Dispatch(event); })
{
}

WebPlatform::~WebPlatform() = default;

String WebPlatform::ProgramPath() const { return ScriptPath(); }

String WebPlatform::ScriptPath()
{
    // Starts with 1024 bytes and asks again when the page reports a length that does not fit. For
    // a 1500-character path, the first call returns 1500, the buffer grows to 1501, and the second
    // call returns 1500, which fits.
    std::vector<char> path(1024);
    for (;;) {
        const int length = velmarin_page_program_path(path.data(), int(path.size()));
        if (length < int(path.size()))
            return String(path.data(), std::size_t(std::max(length, 0)));
        path.resize(std::size_t(length) + 1);
    }
}

void WebPlatform::TitleKnown(const String& title) { velmarin_page_title(title.c_str()); }

std::unique_ptr<WindowPeer> WebPlatform::Realise(TForm& form) { return std::make_unique<FormWindow>(*this, form); }

void WebPlatform::RunMessageLoop() { m_loop.Run(); }

void WebPlatform::PostQuitRequest() { velmarin_page_post(PageEvent::Quit, 0); }

void WebPlatform::EndLoops() { m_loop.EndAll(); }

void WebPlatform::Post(std::function<void()> task) { m_posted.Post(std::move(task)); }

void WebPlatform::ShowErrorBox(const String& caption, const String& text)
{
    ErrorBoxes::Show(m_loop, caption, text);
}

void WebPlatform::HideOwnedPopups() { ErrorBoxes::HideOpen(); }

void WebPlatform::Dispatch(const PageEvent& event)
{
    // Press and close events whose target no longer maps to a view or window are dropped, and any
    // other event kind is ignored.
    switch (event.kind) {
    case PageEvent::Press:
        if (ControlView* view = ControlView::Of(event.target))
            view->Pressed();
        break;
    case PageEvent::CloseRequest:
        if (FormWindow* window = FormWindow::Of(event.target))
            window->CloseRequested();
        break;
    case PageEvent::Tick: m_timers.Tick(event.target); break;
    case PageEvent::Task: m_posted.RunNext(); break;
    case PageEvent::Dismissed: ErrorBoxes::Dismissed(event.target); break;
    default: break;
    }
}
