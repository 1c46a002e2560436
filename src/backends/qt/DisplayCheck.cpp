#include "DisplayCheck.h"

#include <QByteArray>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

std::optional<QString> XDisplayError()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot open X display \"%1\"").arg(QString::fromLocal8Bit(display));
    return std::nullopt;
}

// Where Qt's Wayland backend looks for the compositor: WAYLAND_DISPLAY,
// wayland-0 by default, in the runtime folder unless it is a whole path.
std::optional<QString> WaylandDisplayError()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isEmpty())
            return QStringLiteral("cannot open Wayland display \"%1\": XDG_RUNTIME_DIR is not set")
                .arg(QString::fromLocal8Bit(name));
        path = folder + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool opened = false;
    if (std::size_t(path.size()) < sizeof address.sun_path) {
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        opened = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!opened)
        return QStringLiteral("cannot open Wayland display \"%1\"").arg(QString::fromLocal8Bit(name));
    return std::nullopt;
}

} // namespace

std::optional<QString> DisplayOpenError()
{
    // The backend chosen before: X11 or Wayland, or none where neither
    // display was found, and then Qt would try X11.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("xcb"))
        return XDisplayError();
    if (platform.startsWith("wayland"))
        return WaylandDisplayError();
    return std::nullopt; // offscreen and the like need no display
}
