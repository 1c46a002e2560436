#pragma once
// The tests' own connection to the X server: what the window manager and
// the program tell it about their windows, the requests a taskbar or a
// window frame would make, and the screen's pixels.
#include <QImage>
#include <QMargins>
#include <QRect>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;
using XWindow = unsigned long;

class XDisplay {
public:
    // Throws when it cannot connect. The authority file, if given, holds
    // the cookie a server that checks its clients asks for.
    explicit XDisplay(const std::string& name, const std::string& authority = {});
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    XWindow Root() const;
    QSize ScreenSize() const;

    // Every window on the screen with its title and whether it is mapped,
    // two levels down (frames and what they hold): for failure messages.
    std::string DescribeWindows();

    // Every window right below the root, managed or not, bottom first.
    std::vector<XWindow> TopLevelWindows() { return Children(Root()); }
    // The windows right below this one, bottom first.
    std::vector<XWindow> Children(XWindow parent);
    // Where the pointer is, in root coordinates.
    QPoint Pointer();

    // The windows the window manager manages, oldest first.
    std::vector<XWindow> ClientList();
    std::string Title(XWindow window);
    std::string WindowClass(XWindow window); // the class part of WM_CLASS
    bool Exists(XWindow window);
    bool Viewable(XWindow window);
    // The client area in root coordinates.
    QRect ClientRect(XWindow window);
    // What the window manager put around the client area.
    QMargins FrameExtents(XWindow window);
    QRect FrameRect(XWindow window) { return ClientRect(window).marginsAdded(FrameExtents(window)); }

    std::vector<long> Cardinals(XWindow window, const char* property);
    std::vector<std::string> AtomNames(XWindow window, const char* property);
    bool HasState(XWindow window, const char* state) ; // in _NET_WM_STATE
    std::optional<XWindow> TransientFor(XWindow window);
    std::optional<XWindow> GroupLeader(XWindow window);
    // The ICCCM's states of a managed window, in its WM_STATE.
    static constexpr long normalState = 1, iconicState = 3;
    // Normal or iconic; nothing when the window is withdrawn.
    std::optional<long> WmState(XWindow window);
    std::optional<XWindow> ActiveWindow();

    // What a taskbar sends: Close on the entry, or a click that restores
    // and activates the window.
    void RequestClose(XWindow window);
    void RequestActivation(XWindow window);
    // What a window frame's close box makes the window manager send.
    void SendDeleteWindow(XWindow window);
    // What a pager's Minimise sends (the ICCCM's WM_CHANGE_STATE to
    // IconicState).
    void RequestIconify(XWindow window);
    // _NET_WM_STATE: action 0 remove, 1 add, 2 toggle.
    void RequestState(XWindow window, int action, const char* first, const char* second = nullptr);

    // Waits until the program owning the window has answered a ping,
    // that is has handled every event that reached it before.
    bool Ping(XWindow window, std::chrono::milliseconds limit);

    // A plain window in one colour, of the tests' own connection, that the
    // window manager leaves alone as it does menus and tooltips: another
    // program's window, for passing over the program's.
    XWindow CreateWindow(const QRect& place, QRgb colour);
    void MoveWindow(XWindow window, QPoint topLeft);

    // The screen's pixels inside the rectangle (root coordinates).
    QImage Grab(const QRect& area);
    QImage GrabScreen() { return Grab(QRect(QPoint(0, 0), ScreenSize())); }

    // The keyboard's auto-repeat: first repeat after the delay, then one
    // every interval.
    void SetAutoRepeat(int delayMs, int intervalMs);
    // The X resources of the display (the root window's RESOURCE_MANAGER),
    // in the lines `xrdb -load` reads, "Xft.dpi:\t120" and the like: what a
    // desktop session sets for the programs it starts.
    void SetResources(const std::string& resources);

    // Waits until the window manager has handled every request and input
    // event that reached it before: it answers a request for the frame
    // extents of a window of the test's own in its turn, by setting them.
    bool WindowManagerCaughtUp(std::chrono::milliseconds limit);
    // True when a window manager has announced itself on the root window.
    bool WindowManagerRunning();
    // True once the window manager takes a new window into its care: it
    // announces itself before it has finished starting, and a window
    // mapped in between may be left unmanaged for good.
    bool WindowManagerManagesNewWindows(std::chrono::milliseconds limit);

private:
    unsigned long Intern(const char* name);
    void SendToRoot(XWindow window, const char* message, const long (&data)[5]);
    void Drain();

    Display* m_display = nullptr;
};
