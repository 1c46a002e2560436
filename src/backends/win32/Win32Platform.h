#pragma once
#include "ApplicationWindow.h"
#include "MessageLoop.h"
#include "MessageWindow.h"
#include "core/Platform.h"
#include "PostedTasks.h"
#include "SystemTimers.h"

#include <windows.h>

class TApplication;

// The toolkit on the Win32 API: the application's window on the
// taskbar, a top-level window for each form, the system's timers, its
// message loop and its message boxes.
class Win32Platform final : public Platform {
public:
    explicit Win32Platform(TApplication& application);
    ~Win32Platform() override;

    HINSTANCE Instance() const { return m_instance; }
    HICON Icon() const { return m_icon; }
    HICON SmallIcon() const { return m_smallIcon; }
    ApplicationWindow& AppWindow() { return m_appWindow; }
    MessageLoop& Loop() { return m_loop; }

    String ProgramPath() const override;
    void TitleKnown(const String& title) override;
    TShowRequest LauncherShowRequest() const override;
    std::unique_ptr<WindowPeer> Realise(TForm& form) override;
    TimerService& Timers() override { return m_timers; }
    void RunMessageLoop() override;
    void PostQuitRequest() override;
    void EndLoops() override;
    void Post(std::function<void()> task) override;
    void ShowErrorBox(const String& caption, const String& text) override;
    void HideOwnedPopups() override;

private:
    TApplication& m_application;
    HINSTANCE m_instance;
    HICON m_icon;
    HICON m_smallIcon;
    MessageLoop m_loop;
    ApplicationWindow m_appWindow;
    MessageWindow m_messages; // made before, destroyed after the timers and tasks that use it
    SystemTimers m_timers;
    PostedTasks m_posted;
};
