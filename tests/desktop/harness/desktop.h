#pragma once
// One test's own desktop: an Xvfb server on a display number it picks
// itself, so tests in parallel never meet, a session bus, and openbox (or
// KWin as a KDE desktop on X11 has it, or mutter as GNOME's has it)
// managing the display, or none: a bare X server as the seat of a nested
// compositor, where no window manager takes that compositor's own keys
// (Alt+F4) for itself. Whatever desktop session the tests were started
// in, nothing started here sees it.
#include "child_process.h"
#include "session_bus.h"
#include "temp_dir.h"
#include "x_display.h"

#include <QSize>
#include <memory>

enum class WindowManager { Openbox, KWin, Mutter, None };

class Desktop {
public:
    explicit Desktop(QSize screen = {1280, 1024}, WindowManager manager = WindowManager::Openbox);
    explicit Desktop(WindowManager manager) : Desktop({1280, 1024}, manager) {}
    ~Desktop();

    const std::string& DisplayName() const { return m_displayName; }
    XDisplay& X() { return *m_x; }
    QSize ScreenSize() const { return m_screen; }
    SessionBus& Bus() { return *m_bus; }

    // The environment to start a program on this desktop with: the test's
    // own less anything of a desktop session, this display, this session
    // bus, and a home and XDG folders of the desktop's own (a program
    // under test gets its own on top); the changes last.
    Environment ChildEnvironment(const Environment& changes = {}) const;
    // The window manager's process; -1 on a bare X server.
    int WindowManagerPid() const { return m_windowManager ? m_windowManager->Pid() : -1; }

private:
    QSize m_screen;
    std::string m_displayName;
    TempDir m_folder; // the desktop's home, XDG folders and the bus's socket
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<XDisplay> m_x;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<ChildProcess> m_windowManager;
};
