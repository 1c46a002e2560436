#pragma once
// A Wayland session of the test's own: Weston with its desktop shell, its
// socket in a runtime folder of the harness, a session bus, and, when
// asked, XWayland for X clients. Headless, it has no seat at all; nested
// in a test desktop's X server (Weston's X11 backend) it has the seat that
// X server's keyboard and mouse feed, so xdotool there is real input to a
// Wayland client. Ended gracefully with the test.
#include "child_process.h"
#include "nested_compositor.h"
#include "session_bus.h"
#include "temp_dir.h"

#include <QImage>
#include <QSize>
#include <memory>
#include <optional>
#include <string>

class Desktop;

class WestonSession : public NestedCompositor {
public:
    struct Options {
        bool xwayland = false;
        Desktop* host = nullptr; // nested in this desktop's X server; headless if none
        QSize screen{1280, 1024};
    };
    explicit WestonSession(const Options& options);
    ~WestonSession() override;

    // WAYLAND_DISPLAY for a client: the socket's full path, so the client's
    // own XDG_RUNTIME_DIR may be anywhere.
    std::string Socket() const { return (m_folder.Path() / "runtime" / "wayland-velmarin").string(); }
    // XWayland's display, once an X client may connect to it.
    const std::string& XWaylandDisplay() const { return m_xDisplay; }
    // The environment for a client: nothing of a desktop session, this
    // compositor, this session bus, and the changes on top.
    Environment ClientEnvironment(const Environment& changes = {}) const override;
    // The whole output as the compositor composed it (its screenshooter).
    QImage Screenshot() override;
    // Nested, its output fills the host's screen.
    QPoint OnHost(QPoint output) override { return output; }

private:
    TempDir m_folder;
    Environment m_environment;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<ChildProcess> m_weston;
    std::string m_xDisplay;
};
