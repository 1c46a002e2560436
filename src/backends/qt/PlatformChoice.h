#pragma once
// Which of Qt's window-system backends the program runs on. Qt 6 takes
// its Wayland backend on a Wayland session, even one with XWayland, and
// there a program can neither place its windows nor take the activation.
// So where an X display is at hand the program asks for Qt's X11 backend
// (xcb); with a Wayland display alone it runs natively on Wayland. A
// QT_QPA_PLATFORM that the user or the launcher set is their choice and
// stays as it is.

// The backend for this environment: "xcb", "wayland", or empty for Qt's
// own choice. The arguments are DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
// and QT_QPA_PLATFORM as found.
const char* PlatformFor(const char* x11Display, const char* waylandDisplay, const char* sessionType,
                        const char* askedPlatform);

// Puts the choice into QT_QPA_PLATFORM; call before QApplication exists.
void ChoosePlatform();
