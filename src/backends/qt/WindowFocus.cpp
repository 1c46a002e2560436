#include "WindowFocus.h"
#include "QtXcbConnection.h"

#include <QWidget>
#include <QWindow>

namespace {

bool HasInputFocus(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool focused = reply && reply->focus == window;
    free(reply);
    return focused;
}

} // namespace

void CatchUpWithSystemFocus(QWidget& window)
{
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection || !window.windowHandle() || QGuiApplication::focusWindow() == window.windowHandle())
        return;
    const auto id = xcb_window_t(window.winId());
    if (!HasInputFocus(connection, id))
        return;
    // The focus change told once more, as the server told it then. The
    // window manager, the only other client that listens for it, already
    // counts the window as focused.
    xcb_focus_in_event_t event{};
    event.response_type = XCB_FOCUS_IN;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.event = id;
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
