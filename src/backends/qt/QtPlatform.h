/*
 * Declares the platform on Qt Widgets. It owns the QApplication, the precise timers handed out by
 * Timers() and the session-end listener, and Realise builds each form's window with its controls.
 */
#pragma once
#include "SystemTimers.h"
#include "core/Platform.h"

#include <memory>

class QApplication;
class SessionEndNotice;

// The toolkit on Qt Widgets, on X11 or Wayland.
class QtPlatform : public Platform {
public:
    QtPlatform(TApplication& application, String programPath);
    ~QtPlatform() override;

    // The executable's resolved path when /proc/self/exe can be read, otherwise the path it was
    // started with.
    String ProgramPath() const override { return m_programPath; }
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
    void SetIcon();

    TApplication& m_application;
    String m_programPath;
    // Made in the constructor only after a display has opened.
    std::unique_ptr<QApplication> m_qt;
    SystemTimers m_timers;
    std::unique_ptr<SessionEndNotice> m_sessionEnd;
};
