#pragma once
// The windows of a Wine desktop as the window probe (tests/wine/programs/
// window_probe.cpp) lists them: what Windows tells another program about
// each visible top-level window.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProbedChild {
    std::uint64_t handle = 0;
    std::string className;
    std::uint64_t id = 0; // GWLP_ID
    QRect place;          // desktop coordinates
};

struct ProbedWindow {
    std::uint64_t handle = 0;
    unsigned long process = 0;
    std::string className;
    std::string title;
    std::uint64_t owner = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    QRect outer;  // desktop coordinates
    QRect client; // the same
    QRect titleBar; // GetTitleBarInfo's, desktop coordinates
    // Each box's state on the title bar: 0x8000 invisible, 0x1 unavailable.
    std::optional<std::uint32_t> minimiseBox, maximiseBox, closeBox;
    std::vector<ProbedChild> children;

    bool Has(std::uint32_t styleBits) const { return (style & styleBits) == styleBits; }
};

struct ProbedDesktop {
    unsigned long desktopProcess = 0; // keeps the desktop and its taskbar
    std::uint64_t foreground = 0;     // the active window
    std::vector<ProbedWindow> windows; // top first

    // The windows a taskbar shows entries for, by Windows' rule: visible,
    // no tool window, and unowned or asking for an entry (WS_EX_APPWINDOW);
    // the taskbar's own process aside.
    std::vector<ProbedWindow> TaskbarWindows() const;
    std::optional<ProbedWindow> Titled(const std::string& title) const;
    std::optional<ProbedWindow> TitleStartingWith(const std::string& start) const;
    std::optional<ProbedWindow> OfClass(const std::string& className) const;
};

// Reads the probe's listing; throws std::runtime_error, naming the line,
// on a line it does not know or a value that does not read.
ProbedDesktop ReadProbedDesktop(const std::string& listing);

// A window's icon as its own process draws it for the probe: where it came
// from ("window": WM_GETICON, "class": its class's; empty for none) and
// its pixels, transparent where the icon lets the background through.
struct ProbedIcon {
    std::string source;
    QImage image; // null for none
};

struct ProbedIcons {
    ProbedIcon big, small;
};

// Reads the probe's "icons" answer; throws std::runtime_error, naming the
// line, on anything else or on pixels the hook could not draw.
ProbedIcons ReadProbedIcons(const std::string& answer);

// A picture a window handed the desktop window manager for the taskbar,
// as the probe's hook caught it: its pixels with their alpha, and, for a
// live preview, where the client area lies in the window's frame.
struct ProbedPicture {
    QImage image; // null: the window handed none
    QPoint offset;
};

// Reads the probe's "thumbnail" or "preview" answer; throws
// std::runtime_error, naming the line, on anything else.
ProbedPicture ReadProbedPicture(const std::string& answer);
