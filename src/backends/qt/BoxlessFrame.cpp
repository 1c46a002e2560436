#include "BoxlessFrame.h"
#include "QtXcbConnection.h"

#include <QByteArray>
#include <QWidget>
#include <cstdlib>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t value = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return value;
}

// The running window manager's name, as it gives it on the window it
// announces itself with; empty when none has.
QByteArray WindowManagerName(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = WindowProperty(connection, root, check);
    // The window names itself: a property left by a window manager that
    // has gone does not count.
    if (manager == XCB_WINDOW_NONE || WindowProperty(connection, manager, check) != manager)
        return {};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager, Atom(connection, "_NET_WM_NAME"),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
                               nullptr);
    QByteArray name;
    if (reply && reply->format == 8)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    free(reply);
    return name;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : XCB_WINDOW_NONE;
    free(geometry);
    return root;
}

// The window type to ask for. Most window managers take the commands of a
// dialog from the Motif hints; some leave a dialog commands whatever the
// hints say, or take it away from where the program centered it.
// - openbox leaves a dialog its close and minimize commands, and takes
//   them away only from a splash screen, a dock and the desktop; of those
//   a splash screen alone may still be moved, and openbox keeps it modal
//   above the window it belongs to, focuses it and leaves it where it was
//   placed.
// - KWin leaves a dialog its Minimize, and takes it away from a utility
//   window that belongs to another, which it places, focuses and stacks
//   as a dialog otherwise; a splash screen it would place itself.
// - mutter, and GNOME Shell, which is mutter, attach a modal dialog to
//   the window it belongs to where GNOME asks for it (org.gnome.mutter
//   attach-modal-dialogs): over that window's top edge, moving with it,
//   never centered on the desktop. A utility window they leave where it
//   was placed and keep modal above the main window; they do not focus it
//   when it is mapped, but give it the focus the program asks for then.
const char* WindowTypeFor(const QByteArray& windowManager)
{
    if (windowManager == "Openbox")
        return "_NET_WM_WINDOW_TYPE_SPLASH";
    if (windowManager == "KWin" || windowManager == "Mutter" || windowManager == "GNOME Shell")
        return "_NET_WM_WINDOW_TYPE_UTILITY";
    return "_NET_WM_WINDOW_TYPE_DIALOG";
}

} // namespace

void AskForBoxlessFrame(QWidget& window)
{
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());

    // Motif's hints, which nearly every window manager reads: of the
    // functions (flag 1) moving (4) alone, and no decorations (flag 2).
    const uint32_t motif[5] = {1 | 2, 4, 0, 0, 0};
    const xcb_atom_t motifHints = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5, motif);

    // One type, where Qt adds KDE's "override" for a frameless window,
    // which makes openbox drop the moving too.
    const xcb_atom_t type = Atom(connection, WindowTypeFor(WindowManagerName(connection, RootOf(connection, id))));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &type);
    xcb_flush(connection);
}
