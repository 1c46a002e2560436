#pragma once
#include "MessageLoop.h"
#include "PostedTasks.h"
#include "SystemTimers.h"
#include "core/Platform.h"

class TApplication;

// The toolkit in a web page: the page is the desktop, each form a window
// of the page's own, the page's timers, its event queue as the message
// loop and the page's own error boxes. The program's stack waits in the
// loop (ASYNCIFY) while the page runs.
class WebPlatform final : public Platform {
public:
    explicit WebPlatform(TApplication& application);
    ~WebPlatform() override;

    MessageLoop& Loop() { return m_loop; }
    // The program's script as the page loaded it, from the server's root:
    // its file name is what the application's title comes from.
    static String ScriptPath();

    String ProgramPath() const override;
    void TitleKnown(const String& title) override;
    TShowRequest LauncherShowRequest() const override { return TShowRequest::Normal; }
    std::unique_ptr<WindowPeer> Realise(TForm& form) override;
    TimerService& Timers() override { return m_timers; }
    void RunMessageLoop() override;
    void PostQuitRequest() override;
    void EndLoops() override;
    void Post(std::function<void()> task) override;
    void ShowErrorBox(const String& caption, const String& text) override;
    void HideOwnedPopups() override;

private:
    void Dispatch(const PageEvent& event);

    TApplication& m_application;
    MessageLoop m_loop;
    SystemTimers m_timers;
    PostedTasks m_posted;
};
