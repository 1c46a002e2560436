/*
 * Filters the environment by name alone. An entry is dropped when it starts with one of the
 * session prefixes or equals one of the listed names, and every other entry is kept unchanged.
 */
#include "session_environment.h"

#include <algorithm>
#include <iterator>

namespace {

// Whole families: the XDG session and folders, the bus addresses, the
// Wayland socket, the accessibility bus, and each toolkit's settings.
const char* const kSessionPrefixes[] = {"XDG_", "DBUS_", "WAYLAND_", "AT_SPI_", "QT_",
                                        "GTK_", "GDK_", "KDE_", "GNOME_", "GIO_"};
const char* const kSessionNames[] = {
    "DISPLAY",       "XAUTHORITY",      "XAUTHLOCALHOSTNAME", "SESSION_MANAGER", "ICEAUTHORITY",
    "DESKTOP_SESSION", "DESKTOP_STARTUP_ID", "XMODIFIERS",    "NO_AT_BRIDGE",    "ACCESSIBILITY_ENABLED",
};

bool LeadsToSession(const std::string& name)
{
    // Prefixes match from the start of the name and are case-sensitive, so XDG_RUNTIME_DIR and
    // QT_QPA_PLATFORM are dropped. The listed names have to match whole, so a name such as
    // DISPLAYS stays.
    return std::any_of(std::begin(kSessionPrefixes), std::end(kSessionPrefixes),
                       [&](const char* prefix) { return name.starts_with(prefix); })
        || std::find(std::begin(kSessionNames), std::end(kSessionNames), name) != std::end(kSessionNames);
}

} // namespace

Environment WithoutDesktopSession(const Environment& environment)
{
    Environment kept;
    for (const auto& [name, value] : environment)
        if (!LeadsToSession(name))
            kept[name] = value;
    return kept;
}
