#include "IconName.h"
#include "QtXcbConnection.h"

#include <QWidget>

namespace {

xcb_atom_t Utf8String(xcb_connection_t* connection)
{
    static const char name[] = "UTF8_STRING";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_STRING;
    free(reply);
    return atom;
}

} // namespace

void SetIconName(QWidget& window, const QString& name)
{
    // Qt gives it to the window manager as _NET_WM_ICON_NAME, which
    // today's taskbars read.
    window.setWindowIconText(name);
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return;
    // Qt leaves the ICCCM's WM_ICON_NAME unset, the one older taskbars
    // and pagers read: in Latin-1 as the ICCCM has it where the name
    // allows, in UTF-8 otherwise.
    QByteArray text = name.toLatin1();
    xcb_atom_t type = XCB_ATOM_STRING;
    if (QString::fromLatin1(text) != name) {
        text = name.toUtf8();
        type = Utf8String(connection);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_ICON_NAME,
                        type, 8, quint32(text.size()), text.constData());
    xcb_flush(connection);
}
