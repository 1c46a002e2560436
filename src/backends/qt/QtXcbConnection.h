#pragma once
#include <QGuiApplication>
#include <xcb/xcb.h>

// Qt's own connection to the X server, where the program runs on Qt's X11
// platform; nullptr elsewhere. Only windows of that platform are X
// windows, and the offscreen platform answers for X11 too, with no
// connection.
inline xcb_connection_t* QtXcbConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11)
        return nullptr;
    return x11->connection();
}
