/*
 * Wraps one Xlib connection of the tests' own, for reading what the window manager and programs
 * set on windows, for sending the client messages a taskbar, pager or frame would send, and for
 * grabbing pixels. Window lists and text titles are read through ReadProperty into a PropertyData
 * that frees Xlib's buffer when it leaves scope, and Cardinals drains the event queue before each
 * read. SendToRoot builds the root-window client messages and syncs, so each request has reached
 * the server when the call returns. Ping and the window-manager probes wait against deadlines,
 * polling the connection or sleeping in 10 ms steps, and report false rather than throwing when
 * time runs out.
 */
#include "x_display.h"
#include "waiting.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <thread>

namespace {

// Windows come and go under the tests' feet; a request about a window that
// has just gone is no reason to end the test process, which is what
// Xlib's default handler would do.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Owns the buffer XGetWindowProperty allocates and frees it on destruction; count is in items of
// the format's width, not in bytes.
struct PropertyData {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    ~PropertyData() { if (data) XFree(data); }
};

// The length argument is in 32-bit units, so up to 1 << 22 of them are asked for. The result is
// true only when the request succeeded and the property exists, since a missing property comes
// back with type None.
bool ReadProperty(Display* display, XWindow window, Atom property, PropertyData& out)
{
    unsigned long remaining = 0;
    return XGetWindowProperty(display, window, property, 0, 1 << 22, False, AnyPropertyType,
                              &out.type, &out.format, &out.count, &remaining, &out.data) == Success
        && out.type != None;
}

} // namespace

XDisplay::XDisplay(const std::string& name, const std::string& authority)
{
    // The handler is process-wide, so from here on every Xlib connection in the process sees
    // failed requests only as zero returns from the calls that made them.
    XSetErrorHandler(IgnoreError);
    // Xlib takes the authority file from the environment as it connects,
    // and from there alone; the test's own setting is put back right after.
    const char* own = std::getenv("XAUTHORITY");
    // The value is copied before setenv runs, since setenv may reuse the storage getenv pointed
    // at.
    const std::optional<std::string> kept = own ? std::optional<std::string>(own) : std::nullopt;
    // An empty authority leaves the environment exactly as it was.
    if (!authority.empty())
        ::setenv("XAUTHORITY", authority.c_str(), 1);
    m_display = XOpenDisplay(name.c_str());
    if (!authority.empty()) {
        if (kept)
            ::setenv("XAUTHORITY", kept->c_str(), 1);
        else
            ::unsetenv("XAUTHORITY");
    }
    // The environment has already been put back by now, so a failed connection leaves XAUTHORITY
    // as the test had it.
    if (!m_display)
        throw std::runtime_error("cannot connect to X display " + name);
    // Answers to pings go to the root window, to its structure listeners
    // or its substructure listeners, depending on the toolkit.
    XSelectInput(m_display, Root(), SubstructureNotifyMask | StructureNotifyMask);
    // Syncs so that the root's event selection is in place before any Ping waits for a reply
    // delivered through it.
    XSync(m_display, False);
}

XDisplay::~XDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
}

XWindow XDisplay::Root() const { return DefaultRootWindow(m_display); }

QSize XDisplay::ScreenSize() const
{
    const int screen = DefaultScreen(m_display);
    return {DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

unsigned long XDisplay::Intern(const char* name) { return XInternAtom(m_display, name, False); }

// Discards every queued event. Because the constructor selects structure events on the root, the
// queue keeps growing, and a stale ping reply would otherwise stay there to be read later.
void XDisplay::Drain()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
    }
}

std::vector<XWindow> XDisplay::ClientList()
{
    std::vector<XWindow> windows;
    // An empty list results when no window manager has set _NET_CLIENT_LIST.
    for (long window : Cardinals(Root(), "_NET_CLIENT_LIST"))
        windows.push_back(XWindow(window));
    return windows;
}

std::vector<XWindow> XDisplay::Children(XWindow parent)
{
    ::Window root, up, *list = nullptr;
    unsigned int count = 0;
    std::vector<XWindow> found;
    // XQueryTree fails for a window that has gone, and the result is then an empty vector.
    if (XQueryTree(m_display, parent, &root, &up, &list, &count) && list) {
        found.assign(list, list + count);
        XFree(list);
    }
    return found;
}

QPoint XDisplay::Pointer()
{
    ::Window root, child;
    int x = 0, y = 0, inX = 0, inY = 0;
    unsigned int buttons = 0;
    XQueryPointer(m_display, Root(), &root, &child, &x, &y, &inX, &inY, &buttons);
    return {x, y};
}

// Builds a single line such as "managed: 12 'A'; on the root: [30 mapped 'frame' {12 mapped
// 'A'}]", where frames come in square brackets and their children in braces.
std::string XDisplay::DescribeWindows()
{
    std::string text = "managed:";
    for (XWindow window : ClientList())
        text += " " + std::to_string(window) + " '" + Title(window) + "'";
    text += "; on the root:";
    for (XWindow top : Children(Root())) {
        text += " [" + std::to_string(top) + (Viewable(top) ? " mapped" : "") + " '" + Title(top) + "'";
        for (XWindow inner : Children(top))
            text += " {" + std::to_string(inner) + (Viewable(inner) ? " mapped" : "") + " '" + Title(inner) + "'}";
        text += "]";
    }
    return text;
}

// Only format-32 data is returned. A missing property or one made of 8- or 16-bit items gives an
// empty vector.
std::vector<long> XDisplay::Cardinals(XWindow window, const char* property)
{
    Drain();
    PropertyData data;
    std::vector<long> values;
    if (ReadProperty(m_display, window, Intern(property), data) && data.format == 32) {
        // Xlib hands format-32 items back as C longs even where long is 64 bits wide, which is why
        // the data is read as long and not as a 32-bit type.
        const long* items = reinterpret_cast<const long*>(data.data);
        values.assign(items, items + data.count);
    }
    return values;
}

// Each value is taken as an atom. An atom the server does not know gives no name and is skipped.
std::vector<std::string> XDisplay::AtomNames(XWindow window, const char* property)
{
    std::vector<std::string> names;
    for (long atom : Cardinals(window, property)) {
        char* name = XGetAtomName(m_display, ::Atom(atom));
        if (name) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

// Compares atom names as strings, for example "_NET_WM_STATE_HIDDEN".
bool XDisplay::HasState(XWindow window, const char* state)
{
    for (const auto& name : AtomNames(window, "_NET_WM_STATE"))
        if (name == state)
            return true;
    return false;
}

// _NET_WM_NAME is tried first and WM_NAME after it. The bytes of either are taken as they stand,
// with no conversion, and an empty string results when neither exists.
std::string XDisplay::Title(XWindow window)
{
    PropertyData data;
    if (ReadProperty(m_display, window, Intern("_NET_WM_NAME"), data) && data.format == 8)
        return std::string(reinterpret_cast<const char*>(data.data), data.count);
    PropertyData legacy;
    if (ReadProperty(m_display, window, XA_WM_NAME, legacy) && legacy.format == 8)
        return std::string(reinterpret_cast<const char*>(legacy.data), legacy.count);
    return {};
}

// res_class is the second string of WM_CLASS. Both strings Xlib allocated are freed, and the
// result is empty when the window has no class hint.
std::string XDisplay::WindowClass(XWindow window)
{
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(m_display, window, &hint)) {
        if (hint.res_class)
            name = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

// A window that has gone makes XGetWindowAttributes return 0, and IgnoreError keeps that failure
// from ending the process.
bool XDisplay::Exists(XWindow window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) != 0;
}

// IsViewable needs the window and every ancestor mapped, so a client inside an unmapped frame
// counts as not viewable.
bool XDisplay::Viewable(XWindow window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

// The client area's origin is translated to root coordinates, and its size leaves out the border.
// A window that has gone gives an empty rectangle.
QRect XDisplay::ClientRect(XWindow window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(m_display, window, Root(), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// _NET_FRAME_EXTENTS holds left, right, top, bottom, while QMargins takes left, top, right,
// bottom; hence the index order 0, 2, 1, 3. For example {4, 4, 22, 4} gives left 4, top 22, right
// 4, bottom 4. Any other count gives zero margins.
QMargins XDisplay::FrameExtents(XWindow window)
{
    const auto extents = Cardinals(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return {};
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// A hint naming None is treated as no hint.
std::optional<XWindow> XDisplay::TransientFor(XWindow window)
{
    ::Window parent = None;
    if (XGetTransientForHint(m_display, window, &parent) && parent != None)
        return parent;
    return std::nullopt;
}

// The group leader is reported only when WindowGroupHint is set in the flags.
std::optional<XWindow> XDisplay::GroupLeader(XWindow window)
{
    std::optional<XWindow> leader;
    if (XWMHints* hints = XGetWMHints(m_display, window)) {
        if (hints->flags & WindowGroupHint)
            leader = hints->window_group;
        XFree(hints);
    }
    return leader;
}

// WM_STATE is a format-32 property, so Cardinals reads it; its first item is the state.
std::optional<long> XDisplay::WmState(XWindow window)
{
    const auto state = Cardinals(window, "WM_STATE");
    if (state.empty())
        return std::nullopt;
    return state[0];
}

// A window value of None counts as no active window.
std::optional<XWindow> XDisplay::ActiveWindow()
{
    const auto active = Cardinals(Root(), "_NET_ACTIVE_WINDOW");
    if (active.empty() || active[0] == None)
        return std::nullopt;
    return XWindow(active[0]);
}

// Following EWMH, the event names the target window but goes to the root, with the substructure
// masks that make the window manager receive it.
void XDisplay::SendToRoot(XWindow window, const char* message, const long (&data)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(message);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(m_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(m_display, False);
}

void XDisplay::RequestClose(XWindow window)
{
    // Source 2: a pager or taskbar, as the user's direct action.
    SendToRoot(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2, 0, 0, 0});
}

// This sends the same source 2 as RequestClose, but here it goes in data[0], because
// _NET_ACTIVE_WINDOW puts the source first and the timestamp second.
void XDisplay::RequestActivation(XWindow window)
{
    SendToRoot(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
}

// IconicState is the ICCCM's 3, the same value as iconicState.
void XDisplay::RequestIconify(XWindow window)
{
    SendToRoot(window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
}

// The data carries the action, the two state atoms and source 2. For example, RequestState(w, 1,
// "_NET_WM_STATE_HIDDEN") sends {1, atom, 0, 2, 0}.
void XDisplay::RequestState(XWindow window, int action, const char* first, const char* second)
{
    SendToRoot(window, "_NET_WM_STATE",
               {action, long(Intern(first)), second ? long(Intern(second)) : 0, 2, 0});
}

// This is sent to the window itself with no event mask, so it reaches the client that created the
// window.
void XDisplay::SendDeleteWindow(XWindow window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

// A client answers by sending the message back to the root with the window field set to the root,
// and the root selection made in the constructor delivers it here. Drain first throws away the
// replies to earlier pings.
bool XDisplay::Ping(XWindow window, std::chrono::milliseconds limit)
{
    Drain();
    // The counter is shared by every XDisplay in the process, so each ping carries a token of its
    // own.
    static long serial = 0x5e1f0000;
    const long token = ++serial;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = Intern("WM_PROTOCOLS");
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(Intern("_NET_WM_PING"));
    ping.xclient.data.l[1] = token;
    ping.xclient.data.l[2] = long(window);
    XSendEvent(m_display, window, False, NoEventMask, &ping);
    // Flush only sends; the reply is collected in the loop below.
    XFlush(m_display);

    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.window == Root()
                && event.xclient.message_type == Intern("WM_PROTOCOLS")
                && event.xclient.data.l[0] == long(Intern("_NET_WM_PING"))
                && event.xclient.data.l[1] == token)
                return true;
        }
        // Waits up to 10 ms for data on the socket; a timeout and an error alike just lead back to
        // the deadline check.
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, 10);
    }
    return false;
}

// With override_redirect set, the window manager neither frames nor manages the window.
XWindow XDisplay::CreateWindow(const QRect& place, QRgb colour)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Drops the alpha byte: qRgb(255, 0, 0), which is 0xffff0000, becomes 0xff0000.
    attributes.background_pixel = colour & 0xffffff; // the screen is 24-bit true colour
    const ::Window window = XCreateWindow(m_display, Root(), place.x(), place.y(), unsigned(place.width()),
                                          unsigned(place.height()), 0, CopyFromParent, InputOutput,
                                          CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    // Raising puts the window above the program's windows, and the sync means it is mapped when
    // the call returns.
    XMapRaised(m_display, window);
    XSync(m_display, False);
    return window;
}

void XDisplay::MoveWindow(XWindow window, QPoint topLeft)
{
    XMoveWindow(m_display, window, topLeft.x(), topLeft.y());
    XSync(m_display, False);
}

QImage XDisplay::Grab(const QRect& wanted)
{
    // The request is clipped to the screen: (-10, -10, 50, 50) becomes (0, 0, 40, 40). An area
    // entirely off screen gives a null image.
    const QRect area = wanted.intersected(QRect(QPoint(0, 0), ScreenSize()));
    if (area.isEmpty())
        return {};
    XImage* image = XGetImage(m_display, Root(), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts are fixed at 16 and 8, matching the masks of 24-bit true colour; pixel
            // 0x123456 gives red 0x12, green 0x34 and blue 0x56.
            row[x] = qRgb(int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                          int(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return result;
}

bool XDisplay::WindowManagerCaughtUp(std::chrono::milliseconds limit)
{
    // The probe is never mapped. A window manager answers _NET_REQUEST_FRAME_EXTENTS by setting
    // _NET_FRAME_EXTENTS on it, which is what the wait looks for. The probe is destroyed whatever
    // the result.
    const ::Window probe = XCreateSimpleWindow(m_display, Root(), 0, 0, 16, 16, 0, 0, 0);
    SendToRoot(XWindow(probe), "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    const bool answered = WaitUntil([&] { return !Cardinals(XWindow(probe), "_NET_FRAME_EXTENTS").empty(); }, limit);
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    return answered;
}

bool XDisplay::WindowManagerRunning()
{
    // The check window itself must carry the same property pointing back at itself, as the comment
    // below explains.
    const auto check = Cardinals(Root(), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty())
        return false;
    // The check window names itself: a stale property of a window manager
    // that has gone does not count.
    const auto self = Cardinals(XWindow(check[0]), "_NET_SUPPORTING_WM_CHECK");
    return !self.empty() && self[0] == check[0];
}

void XDisplay::SetAutoRepeat(int delayMs, int intervalMs)
{
    // Both settings apply to the core keyboard of the whole display, not only to this connection.
    XAutoRepeatOn(m_display);
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, unsigned(delayMs), unsigned(intervalMs));
    XSync(m_display, False);
}

void XDisplay::SetResources(const std::string& resources)
{
    // Replaces the whole RESOURCE_MANAGER string, with no terminating zero. Programs read it as
    // they connect, so only programs started afterwards see it.
    XChangeProperty(m_display, Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    XSync(m_display, False);
}

bool XDisplay::WindowManagerManagesNewWindows(std::chrono::milliseconds limit)
{
    const ::Window probe = XCreateSimpleWindow(m_display, Root(), 0, 0, 16, 16, 0, 0, 0);
    bool managed = false;
    const auto end = std::chrono::steady_clock::now() + limit;
    // A map request the window manager has dropped is not made again: ask
    // anew until one is taken. openbox drops the first one made as soon as
    // it has named itself on the root window, so the first retry comes
    // soon, and each later one waits twice as long as the one before, for
    // a window manager that takes its time on a busy machine.
    auto patience = std::chrono::milliseconds(40);
    // The limit is checked only between rounds, so the call can overrun it by up to one round. The
    // patience runs 40, 80, 160, 320, 640 ms, then 1000 ms from then on.
    while (!managed && std::chrono::steady_clock::now() < end) {
        XMapWindow(m_display, probe);
        XSync(m_display, False);
        const auto retry = std::chrono::steady_clock::now() + patience;
        patience = std::min(patience * 2, std::chrono::milliseconds(1000));
        while (!managed && std::chrono::steady_clock::now() < retry) {
            const auto clients = ClientList();
            managed = std::find(clients.begin(), clients.end(), probe) != clients.end();
            if (!managed)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!managed) {
            // Unmapping between tries means each later XMapWindow starts again from an unmapped
            // window.
            XUnmapWindow(m_display, probe);
            XSync(m_display, False);
        }
    }
    // The probe is destroyed whether or not it was managed. The result does not depend on whether
    // it left the list within the 5 seconds.
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    // Gone from the window manager's list before the tests look at it.
    const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < gone) {
        const auto clients = ClientList();
        if (std::find(clients.begin(), clients.end(), probe) == clients.end())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return managed;
}
