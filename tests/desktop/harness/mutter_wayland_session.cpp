/*
 * Runs a nested mutter as a Wayland compositor whose output is a window on a host Desktop's X
 * display. The constructor gives mutter folders and a session bus of its own and starts it. It
 * then polls the host's windows, the log and the runtime folder until it finds the output window,
 * the Wayland socket and, with Xwayland, the X display and cookie. Last, it checks that the
 * Xwayland display is managed. Clients get the bus environment plus WAYLAND_DISPLAY, and Output
 * and Screenshot read the output window from the host.
 */
#include "mutter_wayland_session.h"
#include "desktop.h"
#include "gnome_settings.h"
#include "session_environment.h"
#include "waiting.h"

#include <csignal>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// The cookie file mutter writes for its Xwayland into the runtime folder.
std::string AuthorityIn(const std::filesystem::path& runtime)
{
    // The first matching file wins. An empty result means that no cookie file is there yet, which
    // keeps the wait going.
    for (const auto& entry : std::filesystem::directory_iterator(runtime))
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth."))
            return entry.path().string();
    return {};
}

} // namespace

MutterWaylandSession::MutterWaylandSession(const Options& options) : m_host(*options.host)
{
    m_environment = WithoutDesktopSession(CurrentEnvironmentWith({}));
    for (const auto& [name, sub] : {std::pair<const char*, const char*>{"HOME", "home"},
                                    {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_CONFIG_HOME", "config"},
                                    {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}}) {
        std::filesystem::create_directory(m_folder.Path() / sub);
        ::chmod((m_folder / sub).c_str(), 0700);
        m_environment[name] = m_folder / sub;
    }
    m_bus = std::make_unique<SessionBus>(m_folder.Path(), m_environment);

    // DISPLAY is the host's, so the nested output opens there. The dummy mode spec sets that
    // output's size: a 1280 by 1024 screen gives "1280x1024".
    Environment mutterEnvironment = m_bus->ClientEnvironment(
        {{"DISPLAY", m_host.DisplayName()},
         {"MUTTER_DEBUG_DUMMY_MODE_SPECS",
          std::to_string(options.screen.width()) + "x" + std::to_string(options.screen.height())}});
    UseGnomeSessionSettings(mutterEnvironment);
    std::vector<std::string> command{"mutter", "--wayland", "--nested", "--sm-disable",
                                     "--wayland-display", "wayland-velmarin"};
    if (!options.xwayland)
        command.push_back("--no-x11");
    ChildProcess::Options mutterOptions;
    mutterOptions.environment = mutterEnvironment;
    mutterOptions.errorFile = m_folder / "mutter.log";
    // Ended, even by a dying test, so that it ends its Xwayland and
    // removes its sockets.
    mutterOptions.deathSignal = SIGTERM;
    m_mutter = std::make_unique<ChildProcess>(command, mutterOptions);

    // Ready once its socket is there and its output's window is on the
    // host's screen (the window names mutter's process), and, with
    // Xwayland, once the log has said which display X clients get and its
    // window manager manages that display.
    const std::regex xDisplay("Using public X11 display (:[0-9]+)");
    const auto failure = [&](const std::string& what) {
        return std::runtime_error(what + ": " + ReadWholeFile(m_folder / "mutter.log"));
    };
    const bool ready = WaitUntil([&] {
        // The output window is searched for only until it is found. It is a viewable top-level
        // window whose _NET_WM_PID holds exactly mutter's pid.
        if (!m_output)
            for (XWindow window : m_host.X().TopLevelWindows())
                if (m_host.X().Cardinals(window, "_NET_WM_PID") == std::vector<long>{m_mutter->Pid()}
                    && m_host.X().Viewable(window))
                    m_output = window;
        std::smatch match;
        // The whole log is read again on each 50 ms poll, and the display is taken from the first
        // match, such as ":1".
        const std::string log = ReadWholeFile(m_folder / "mutter.log");
        if (options.xwayland && m_xDisplay.empty() && std::regex_search(log, match, xDisplay))
            m_xDisplay = match[1];
        if (options.xwayland && m_xAuthority.empty())
            m_xAuthority = AuthorityIn(m_folder.Path() / "runtime");
        return m_output && std::filesystem::exists(Socket())
            && (!options.xwayland || (!m_xDisplay.empty() && !m_xAuthority.empty()));
    }, 20s, 50ms);
    if (!ready)
        throw failure("mutter did not start");
    if (options.xwayland) {
        // Opening the Xwayland display needs the cookie found above.
        XDisplay x(m_xDisplay, m_xAuthority);
        if (!WaitUntil([&] { return x.WindowManagerRunning(); }, 15s) || !x.WindowManagerManagesNewWindows(15s))
            throw failure("mutter does not manage its Xwayland display");
    }
}

MutterWaylandSession::~MutterWaylandSession()
{
    // Mutter is stopped, with five seconds before SIGKILL, before its bus goes.
    m_mutter->Stop(5s);
    m_bus.reset();
}

Environment MutterWaylandSession::ClientEnvironment(const Environment& changes) const
{
    Environment environment = m_bus->ClientEnvironment();
    // The changes are applied after WAYLAND_DISPLAY, so a test can replace it.
    environment["WAYLAND_DISPLAY"] = Socket();
    for (const auto& [name, value] : changes)
        environment[name] = value;
    return environment;
}

// The output's place on the host screen, taken from the window found during startup.
QRect MutterWaylandSession::Output() { return m_host.X().ClientRect(m_output); }

QImage MutterWaylandSession::Screenshot() { return m_host.X().Grab(Output()); }
