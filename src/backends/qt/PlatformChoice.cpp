#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace {

bool Given(const char* value) { return value && *value; }

} // namespace

const char* PlatformFor(const char* x11Display, const char* waylandDisplay, const char* sessionType,
                        const char* askedPlatform)
{
    if (Given(askedPlatform))
        return "";
    if (Given(x11Display))
        return "xcb";
    // Qt's Wayland backend finds the compositor by WAYLAND_DISPLAY, or by
    // its stock socket on a session that says it is a Wayland one.
    if (Given(waylandDisplay) || (sessionType && std::strcmp(sessionType, "wayland") == 0))
        return "wayland";
    return "";
}

void ChoosePlatform()
{
    const char* platform = PlatformFor(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                       std::getenv("XDG_SESSION_TYPE"), std::getenv("QT_QPA_PLATFORM"));
    if (*platform)
        qputenv("QT_QPA_PLATFORM", QByteArray(platform));
}
