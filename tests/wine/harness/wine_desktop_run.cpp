/*
 * Starts `wine explorer /desktop=shell,WxH program`, waits for Wine's desktop to show as a
 * viewable X window of the screen's size, and keeps that window and its top-left corner so that
 * desktop coordinates can be turned into screen ones. Every process the run starts, each window
 * probe included, carries one marker variable in its environment. Each question to Windows is a
 * fresh run of the window probe whose standard output the probed_windows readers parse; Probe
 * keeps the newest listing for Last and Describe. The destructor asks the probe to end the
 * program, then kills by marker and program name whatever is left.
 */
#include "wine_desktop_run.h"
#include "waiting.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Marks the environment of every process of one run, which Wine hands on
// to the programs it starts, so that the run can find its own.
constexpr const char* kMarkerVariable = "VELMARIN_WINE_DESKTOP_RUN";

// Unique per run within this test process: the process id plus a counter, so the second run of
// process 4321 is marked "4321-2".
std::string NewMarker()
{
    // Atomic, so runs made on different threads still get distinct numbers.
    static std::atomic<int> runs{0};
    return std::to_string(::getpid()) + "-" + std::to_string(++runs);
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A process's NUL-separated /proc file, as its entries.
std::vector<std::string> ProcEntries(const std::filesystem::path& file)
{
    // A file that cannot be read, as when the process has gone meanwhile, gives no entries, and
    // callers then pass the process by.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> entries;
    std::string entry;
    while (std::getline(in, entry, '\0'))
        entries.push_back(entry);
    return entries;
}

} // namespace

WineDesktopRun::WineDesktopRun(Desktop& desktop, const WinePrefix& prefix, const std::string& program)
    : m_desktop(desktop), m_prefix(prefix), m_program(program), m_marker(NewMarker()), m_input(desktop)
{
    const QSize size = desktop.ScreenSize();
    ChildProcess::Options options;
    // The marker goes into the desktop's environment, and Wine hands it on, so EndMarkedProcesses
    // can find the desktop and the program it starts.
    options.environment = prefix.ForWine(desktop.ChildEnvironment({{kMarkerVariable, m_marker}}));
    options.outputFile = m_output / "stdout";
    options.errorFile = m_output / "stderr";
    m_explorer = std::make_unique<ChildProcess>(
        std::vector<std::string>{"wine", "explorer",
                                 "/desktop=" + std::string(kName) + "," + std::to_string(size.width()) + "x"
                                     + std::to_string(size.height()),
                                 program},
        options);

    // Wine's desktop is one X window of the screen's size, which the
    // window manager shows full-screen, without a frame.
    XDisplay& x = desktop.X();
    std::optional<XWindow> window;
    // Polls the managed windows every 20 ms for up to 30 s; the assignment inside the return both
    // records the window and ends the wait.
    WaitUntil([&] {
        for (XWindow each : x.ClientList())
            if (x.Title(each).find("Wine desktop") != std::string::npos && x.Viewable(each))
                return (window = each).has_value();
        return false;
    }, 30s, 20ms);
    // The message carries the X windows present and what Wine wrote to standard error, the only
    // trace of why the desktop failed.
    if (!window)
        throw std::runtime_error("Wine's desktop did not come: " + x.DescribeWindows() + "; "
                                 + ReadWholeFile(m_output / "stderr"));
    // Waits for the window manager to give the client area the full screen size, so that the
    // origin read next is the final one; past 10 s it goes on with the rectangle as it is.
    WaitUntil([&] { return x.ClientRect(*window).size() == size; }, 10s, 20ms);
    m_window = *window;
    m_origin = x.ClientRect(*window).topLeft();
}

WineDesktopRun::~WineDesktopRun()
{
    // The program is ended as Task Manager ends it; the desktop closes by
    // itself once no program uses it. Whatever of the run is left then is
    // ended from outside.
    if (m_explorer->Running()) {
        // The probe's answer and exit code are not read; up to 10 s are then given for the desktop
        // to close by itself.
        RunProbe({"end"}, nullptr);
        m_explorer->WaitForExit(10s);
    }
    // Runs even when the desktop has already ended, since processes Wine started can outlive it.
    EndMarkedProcesses();
    m_explorer.reset();
}

void WineDesktopRun::EndMarkedProcesses()
{
    // Wine gives a Windows process the Windows path of its program as its
    // command line. Wine's services, which the run may have started and
    // the prefix keeps, are left.
    const std::string marker = std::string(kMarkerVariable) + "=" + m_marker;
    const std::vector<std::string> ours{"explorer.exe", "start.exe", Lowered(FileNameOf(m_program)),
                                        Lowered(FileNameOf(VELMARIN_WINDOW_PROBE))};
    // Two sweeps 200 ms apart, so that a process started while the first sweep ran is also caught.
    for (int round = 0; round < 2; ++round) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            // Only the all-digit entries of /proc are processes.
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const auto environment = ProcEntries(entry.path() / "environ");
            // The entry must be exactly NAME=marker, so another run's processes, with a different
            // counter or process id, are passed by.
            if (std::find(environment.begin(), environment.end(), marker) == environment.end())
                continue;
            const auto command = ProcEntries(entry.path() / "cmdline");
            if (command.empty())
                continue;
            // Lowered, so that "C:\windows\system32\Explorer.exe" ends with "explorer.exe" and is
            // killed.
            const std::string program = Lowered(command.front());
            for (const std::string& file : ours)
                if (program.ends_with(file))
                    ::kill(std::stoi(name), SIGKILL);
        }
        std::this_thread::sleep_for(200ms);
    }
}

bool WineDesktopRun::HasKeyboard(std::chrono::milliseconds limit)
{
    XDisplay& x = m_desktop.X();
    // Polls the active window every 20 ms, true as soon as it is the desktop's window.
    return WaitUntil([&] { return x.ActiveWindow() == m_window; }, limit, 20ms);
}

// With an origin of (10, 20), a desktop rectangle at (5, 5) is grabbed from the screen at (15,
// 25).
QImage WineDesktopRun::Grab(const QRect& onDesktop) { return m_desktop.X().Grab(onDesktop.translated(m_origin)); }

std::optional<int> WineDesktopRun::RunProbe(const std::vector<std::string>& arguments, std::string* output)
{
    // The desktop's name comes first, so the probe looks at the same desktop the run made.
    std::vector<std::string> command{"wine", VELMARIN_WINDOW_PROBE, kName};
    command.insert(command.end(), arguments.begin(), arguments.end());
    TempDir files;
    ChildProcess::Options options;
    // The same prefix and marker as the desktop's, so a probe that never ends is also killed by
    // EndMarkedProcesses.
    options.environment = m_prefix.ForWine(m_desktop.ChildEnvironment({{kMarkerVariable, m_marker}}));
    options.outputFile = files / "stdout";
    options.errorFile = files / "stderr";
    std::optional<int> code;
    {
        ChildProcess probe(command, options);
        code = probe.WaitForExit(20s);
    }
    if (output)
        *output = ReadWholeFile(files / "stdout") + (code == 0 ? "" : ReadWholeFile(files / "stderr"));
    return code;
}

ProbedDesktop WineDesktopRun::Probe()
{
    std::string output;
    // No value in the code means the probe did not end in time, as the message says.
    const auto code = RunProbe({}, &output);
    if (code != 0)
        throw std::runtime_error("the window probe failed (" + (code ? "exit code " + std::to_string(*code)
                                                                     : std::string("no end in time"))
                                 + "): " + output);
    // The raw listing is kept before parsing, so Describe shows it even when ReadProbedDesktop
    // throws; m_last changes only on a listing that reads.
    m_lastListing = output;
    m_last = ReadProbedDesktop(output);
    return m_last;
}

std::optional<ProbedDesktop> WineDesktopRun::WaitFor(const std::function<bool(const ProbedDesktop&)>& condition,
                                                     std::chrono::milliseconds limit)
{
    std::optional<ProbedDesktop> met;
    // Probes every 100 ms until the limit; once the condition holds the wait stops, so the listing
    // returned is also the one in Last().
    WaitUntil([&] {
        const ProbedDesktop now = Probe();
        if (condition(now))
            met = now;
        return met.has_value();
    }, limit, 100ms);
    return met;
}

namespace {
// A window's handle as the probe takes it.
std::string HandleText(std::uint64_t window)
{
    std::ostringstream handle;
    // Lower-case hexadecimal without a prefix: handle 0x1A2B becomes "1a2b".
    handle << std::hex << window;
    return handle.str();
}
} // namespace

ProbedIcons WineDesktopRun::Icons(std::uint64_t window)
{
    std::string output;
    // A failed or unfinished probe both throw, with what it wrote to both streams.
    if (RunProbe({"icons", HandleText(window)}, &output) != 0)
        throw std::runtime_error("the window probe has no icons of " + HandleText(window) + ": " + output);
    return ReadProbedIcons(output);
}

void WineDesktopRun::OpenWindowMenu(std::uint64_t window)
{
    std::string output;
    if (RunProbe({"keymenu", HandleText(window)}, &output) != 0)
        throw std::runtime_error("the window probe gave no command to " + HandleText(window) + ": " + output);
}

std::string WineDesktopRun::Describe() const
{
    // Before the first Probe the listing part is empty.
    return "the windows:\n" + m_lastListing + "the desktop's errors: " + ReadWholeFile(m_output / "stderr");
}

void WineDesktopRun::MoveToDensity(std::uint64_t window, int fromPixelsPerInch, int toPixelsPerInch)
{
    std::string output;
    if (RunProbe({"density", HandleText(window), std::to_string(fromPixelsPerInch), std::to_string(toPixelsPerInch)},
                 &output)
        != 0)
        throw std::runtime_error("the window probe could not move " + HandleText(window) + " to another density: "
                                 + output);
}

ProbedPicture WineDesktopRun::Thumbnail(std::uint64_t window, QSize largest)
{
    std::string output;
    if (RunProbe({"thumbnail", HandleText(window), std::to_string(largest.width()), std::to_string(largest.height())},
                 &output)
        != 0)
        throw std::runtime_error("the window probe has no thumbnail of " + HandleText(window) + ": " + output);
    return ReadProbedPicture(output);
}

ProbedPicture WineDesktopRun::LivePreview(std::uint64_t window)
{
    std::string output;
    if (RunProbe({"preview", HandleText(window)}, &output) != 0)
        throw std::runtime_error("the window probe has no live preview of " + HandleText(window) + ": " + output);
    return ReadProbedPicture(output);
}
