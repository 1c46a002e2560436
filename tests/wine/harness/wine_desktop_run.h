#pragma once
// One run of a Windows program in Wine's own desktop, on a test desktop:
// `wine explorer /desktop=shell,WxH program`, one X window in which Wine
// draws the desktop, the windows' frames and, for a desktop of that name,
// a taskbar, as Windows does. What Windows tells another program about
// the windows there comes from the window probe, run in the same prefix
// on the same desktop. Every process of the run, the desktop's own
// included, is ended when the run ends; Wine's services stay.
#include "child_process.h"
#include "desktop.h"
#include "input.h"
#include "probed_windows.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class WineDesktopRun {
public:
    // The name that gives Wine's desktop its taskbar.
    static constexpr const char* kName = "shell";

    WineDesktopRun(Desktop& desktop, const WinePrefix& prefix, const std::string& program);
    ~WineDesktopRun();

    Input& Mouse() { return m_input; }
    Input& Keyboard() { return m_input; }

    // Where the desktop's top-left corner is on the screen: Wine's
    // coordinates plus this are the screen's.
    QPoint Origin() const { return m_origin; }
    QImage Grab(const QRect& onDesktop);
    // Whether the window manager has given Wine's desktop the keyboard
    // (it takes a while on a busy machine), waiting for it a while.
    bool HasKeyboard(std::chrono::milliseconds limit = std::chrono::seconds(10));
    void Click(QPoint onDesktop) { m_input.Click(m_origin + onDesktop); }

    // The probe's listing now; throws when the probe fails.
    ProbedDesktop Probe();
    // The first listing that meets the condition, probed every so often,
    // or nothing when none does in time; the last listing stays in Last().
    std::optional<ProbedDesktop> WaitFor(const std::function<bool(const ProbedDesktop&)>& condition,
                                         std::chrono::milliseconds limit = std::chrono::seconds(30));
    const ProbedDesktop& Last() const { return m_last; }
    std::string Describe() const; // the last listing and the program's errors, for failure messages

    // The icons a taskbar takes for the window, drawn in its own process.
    ProbedIcons Icons(std::uint64_t window);
    // Tells the window, as Windows does, that it moved from a monitor of
    // one density to one of another (pixels per inch); returns once it
    // has handled it.
    void MoveToDensity(std::uint64_t window, int fromPixelsPerInch, int toPixelsPerInch);
    // The picture the window hands the desktop window manager for the
    // taskbar's thumbnail of at most that size, or for its live preview.
    ProbedPicture Thumbnail(std::uint64_t window, QSize largest);
    ProbedPicture LivePreview(std::uint64_t window);
    // Gives the window the command Alt+Space gives it, to open its window
    // menu: a window manager of the screen keeps the keys themselves for
    // its own menu (openbox does).
    void OpenWindowMenu(std::uint64_t window);

private:
    std::optional<int> RunProbe(const std::vector<std::string>& arguments, std::string* output);
    void EndMarkedProcesses();

    Desktop& m_desktop;
    const WinePrefix& m_prefix;
    std::string m_program;
    std::string m_marker;
    Input m_input;
    TempDir m_output;
    std::unique_ptr<ChildProcess> m_explorer;
    unsigned long m_window = 0; // the desktop's X window
    QPoint m_origin;
    ProbedDesktop m_last;
    std::string m_lastListing;
};
