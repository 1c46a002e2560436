// first_frame_probe [--settle-ms MS] [--timeout-ms MS] [--pause-us US]
//                   [--save PPM] -- PROGRAM [ARG...]
//
// Starts PROGRAM and measures, on the X server it shares, how long it takes
// from the moment just before fork() until its window's first frame is
// actually on screen. The probe watches the root window for new windows,
// takes the first one of PROGRAM's process (by _NET_WM_PID) that gets
// mapped with more than one pixel, and from then on reads the window's pixels back (XShmGetImage:
// a read-back costs the server a copy, not a transfer over the socket).
// Once the pixels have not changed for the settle time (1 s), the settled
// picture is the finished first frame, and the first read-back that
// already showed it is the moment it was on screen. That moment is an
// upper bound: the frame arrived after the read-back before it, and the gap
// is reported. Between read-backs the probe pauses (--pause-us, 1 ms), so
// that it leaves the X server, which the measured program needs too,
// mostly idle.
//
// Prints key=value lines, flushed as they become known:
//   pid, window, mapped_ms, first_expose_ms, first_frame_ms,
//   first_frame_uncertainty_ms (the gap to the read-back before it),
//   readbacks, readback_period_ms (their mean spacing)
// then leaves PROGRAM running and prints exit=CODE (or signal=N) when it
// ends. Whoever reads the lines drives PROGRAM meanwhile (xdotool, signals).
// --save writes the settled frame as a PPM picture, to look at.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows come and go while the probe looks at them; an error about one
// that has gone already is expected, not fatal.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::optional<long> WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success
        && data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// Reads a window's pixels back through shared memory. The segment is made
// for the whole screen; the image laid over it takes the window's size, so
// its rows are packed as the server writes them.
class ShmReadback {
public:
    ShmReadback(Display* display) : m_display(display)
    {
        const int screen = DefaultScreen(display);
        const std::size_t bytes = std::size_t(DisplayWidth(display, screen))
                                  * DisplayHeight(display, screen) * 4;
        m_info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        m_info.shmaddr = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
        m_info.readOnly = False;
        XShmAttach(display, &m_info);
        XSync(display, False);
        shmctl(m_info.shmid, IPC_RMID, nullptr); // goes when both sides detach
    }
    ~ShmReadback()
    {
        DropImage();
        XShmDetach(m_display, &m_info);
        shmdt(m_info.shmaddr);
    }

    // A fingerprint of the window's pixels, or nothing when they cannot be
    // read (the window is not viewable yet or has gone).
    std::optional<std::uint64_t> Hash(Window window, int width, int height)
    {
        if (!m_image || m_image->width != width || m_image->height != height) {
            DropImage();
            const int screen = DefaultScreen(m_display);
            m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen),
                                      DefaultDepth(m_display, screen), ZPixmap,
                                      m_info.shmaddr, &m_info, width, height);
        }
        if (!m_image || m_image->bits_per_pixel != 32
            || !XShmGetImage(m_display, window, m_image, 0, 0, AllPlanes))
            return std::nullopt;
        // FNV-1a, a pixel at a time; a 24-bit screen keeps 32 bits a pixel.
        std::uint64_t hash = 1469598103934665603ull;
        for (int y = 0; y < height; ++y) {
            const char* row = m_image->data + std::size_t(y) * m_image->bytes_per_line;
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, row + 4 * x, 4);
                hash = (hash ^ (pixel & 0xFFFFFFu)) * 1099511628211ull;
            }
        }
        return hash;
    }

    // The latest read-back as a binary PPM.
    bool Save(const char* path) const
    {
        FILE* file = m_image ? std::fopen(path, "wb") : nullptr;
        if (!file)
            return false;
        std::fprintf(file, "P6\n%d %d\n255\n", m_image->width, m_image->height);
        for (int y = 0; y < m_image->height; ++y)
            for (int x = 0; x < m_image->width; ++x) {
                const unsigned long pixel = XGetPixel(m_image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, file);
            }
        return std::fclose(file) == 0;
    }

private:
    void DropImage()
    {
        if (!m_image)
            return;
        m_image->data = nullptr; // the segment is not the image's to free
        XDestroyImage(m_image);
        m_image = nullptr;
    }

    Display* m_display;
    XShmSegmentInfo m_info{};
    XImage* m_image = nullptr;
};

void Print(const char* key, const std::string& value)
{
    std::printf("%s=%s\n", key, value.c_str());
    std::fflush(stdout);
}

void PrintMs(const char* key, double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms);
    Print(key, text);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: first_frame_probe [--settle-ms MS] [--timeout-ms MS] [--pause-us US]\n"
                 "                         [--save PPM] -- PROGRAM [ARG...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int settleMs = 1000, timeoutMs = 20000, pauseUs = 1000, first = 1;
    const char* savePath = nullptr;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return Usage();
        if (arg == "--settle-ms")
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--timeout-ms")
            timeoutMs = std::atoi(argv[++first]);
        else if (arg == "--pause-us")
            pauseUs = std::atoi(argv[++first]);
        else if (arg == "--save")
            savePath = argv[++first];
        else
            return Usage();
    }
    if (first >= argc)
        return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
        return 2;
    }
    if (!XShmQueryExtension(display) || DefaultDepth(display, DefaultScreen(display)) != 24) {
        std::fprintf(stderr, "first_frame_probe: needs MIT-SHM and a 24-bit screen\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    std::optional<ShmReadback> readback;
    readback.emplace(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror("first_frame_probe: exec");
        _exit(127);
    }
    Print("pid", std::to_string(pid));

    // Phase 1: wait until one of the program's windows is mapped. Every new
    // top-level window is watched, since the process id is only known once
    // the toolkit has set it, which it does before it maps the window.
    Window window = 0;
    int width = 0, height = 0;
    std::optional<double> mappedMs, exposeMs;
    auto timedOut = [&] { return MillisecondsSince(start) > timeoutMs; };
    auto handle = [&](const XEvent& event) {
        switch (event.type) {
        case CreateNotify:
            if (!event.xcreatewindow.override_redirect && !window)
                XSelectInput(display, event.xcreatewindow.window,
                             StructureNotifyMask | ExposureMask);
            break;
        case MapNotify:
            if (!window && event.xmap.window != root
                && WindowPid(display, event.xmap.window) == long(pid)) {
                // A window of a pixel is not one to show a frame in: under
                // Wine, a program's taskbar entry is a window of no size,
                // which X maps as 1 x 1, often before the program's window.
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes)
                    && attributes.width * attributes.height > 1) {
                    window = event.xmap.window;
                    width = attributes.width;
                    height = attributes.height;
                    mappedMs = MillisecondsSince(start);
                }
            }
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == window) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
            }
            break;
        case Expose:
            if (event.xexpose.window == window && !exposeMs)
                exposeMs = MillisecondsSince(start);
            break;
        }
    };
    while (!window && !timedOut()) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        if (!window)
            usleep(200);
    }
    if (!window) {
        std::fprintf(stderr, "first_frame_probe: no window mapped in time\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    Print("window", id);
    PrintMs("mapped_ms", *mappedMs);

    // Phase 2: read the pixels back until they have settled.
    struct Readback { double ms; std::uint64_t hash; };
    std::vector<Readback> readbacks;
    double lastChangeMs = *mappedMs;
    while (!timedOut()) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        const std::optional<std::uint64_t> hash = readback->Hash(window, width, height);
        const double now = MillisecondsSince(start);
        if (!hash)
            continue;
        if (readbacks.empty() || readbacks.back().hash != *hash)
            lastChangeMs = now;
        readbacks.push_back({now, *hash});
        if (now - lastChangeMs >= settleMs)
            break;
        if (pauseUs > 0)
            usleep(pauseUs);
    }
    if (exposeMs)
        PrintMs("first_expose_ms", *exposeMs);
    if (!readbacks.empty()) {
        const std::uint64_t settled = readbacks.back().hash;
        std::size_t firstSettled = readbacks.size() - 1;
        while (firstSettled > 0 && readbacks[firstSettled - 1].hash == settled)
            --firstSettled;
        const double frameMs = readbacks[firstSettled].ms;
        PrintMs("first_frame_ms", frameMs);
        PrintMs("first_frame_uncertainty_ms",
                frameMs - (firstSettled > 0 ? readbacks[firstSettled - 1].ms : *mappedMs));
        Print("readbacks", std::to_string(readbacks.size()));
        if (readbacks.size() > 1)
            PrintMs("readback_period_ms", (readbacks.back().ms - readbacks.front().ms)
                                              / double(readbacks.size() - 1));
        if (savePath && !readback->Save(savePath))
            std::fprintf(stderr, "first_frame_probe: cannot write %s\n", savePath);
    }
    readback.reset();
    XCloseDisplay(display);

    // Phase 3: the program is the caller's now; report how it ends.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        Print("exit", std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        Print("signal", std::to_string(WTERMSIG(status)));
    return 0;
}
