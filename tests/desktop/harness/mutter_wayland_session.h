#pragma once
// GNOME on Wayland as far as the program meets it: mutter as a Wayland
// compositor with GNOME's settings (gnome_settings), nested in a test
// desktop, its socket in a runtime folder of the harness, a session bus
// of its own (mutter will not start without one), and, when asked,
// the Xwayland mutter starts for X clients. Ended gracefully with the test.
#include "nested_compositor.h"
#include "session_bus.h"
#include "temp_dir.h"
#include "x_display.h"

#include <QRect>
#include <QSize>
#include <memory>
#include <string>

class Desktop;

class MutterWaylandSession : public NestedCompositor {
public:
    struct Options {
        // Required: a desktop without a window manager (WindowManager::None),
        // whose screen mutter's output covers from its top-left corner; the
        // X server sends the keys to the window under the pointer, which is
        // mutter's then wherever the pointer is.
        Desktop* host = nullptr;
        bool xwayland = false;
        QSize screen{1280, 1024};
    };
    explicit MutterWaylandSession(const Options& options);
    ~MutterWaylandSession() override;

    // WAYLAND_DISPLAY for a client: the socket's full path.
    std::string Socket() const { return (m_folder.Path() / "runtime" / "wayland-velmarin").string(); }
    // Xwayland's display and the authority file its clients need.
    const std::string& XWaylandDisplay() const { return m_xDisplay; }
    const std::string& XWaylandAuthority() const { return m_xAuthority; }

    Environment ClientEnvironment(const Environment& changes = {}) const override;
    // A grab of the output's window on the host: mutter draws the pointer
    // into its output, so the grab shows it too.
    QImage Screenshot() override;
    QPoint OnHost(QPoint output) override { return Output().topLeft() + output; }

private:
    QRect Output();

    Desktop& m_host;
    TempDir m_folder;
    Environment m_environment;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<ChildProcess> m_mutter;
    XWindow m_output = 0;
    std::string m_xDisplay;
    std::string m_xAuthority;
};
