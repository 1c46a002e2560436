/*
 * Starts Weston for one test in a folder of its own, with a private home, runtime folder and
 * session bus, and waits until its log shows the desktop shell and, when asked for, XWayland's
 * display. Clients get the bus's environment plus the socket's full path. Screenshots come from
 * running weston-screenshooter in an emptied shots folder. The destructor stops Weston before the
 * bus.
 */
#include "weston_session.h"
#include "desktop.h"
#include "session_environment.h"
#include "waiting.h"

#include <csignal>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

} // namespace

WestonSession::WestonSession(const Options& options)
{
    // Takes the current environment less any desktop session's variables.
    m_environment = WithoutDesktopSession(CurrentEnvironmentWith({}));
    for (const char* sub : {"home", "runtime", "shots"}) {
        // Each folder is made private to the user, as a runtime folder must be.
        std::filesystem::create_directory(m_folder.Path() / sub);
        ::chmod((m_folder / sub).c_str(), 0700);
    }
    m_environment["HOME"] = m_folder / "home";
    m_environment["XDG_RUNTIME_DIR"] = m_folder / "runtime";
    m_bus = std::make_unique<SessionBus>(m_folder.Path(), m_environment);

    Environment westonEnvironment = m_bus->ClientEnvironment();
    std::vector<std::string> command{"weston", "--socket=wayland-velmarin", "--use-pixman",
                                     "--width=" + std::to_string(options.screen.width()),
                                     "--height=" + std::to_string(options.screen.height()),
                                     // lets the harness's screenshooter in
                                     "--debug", "--log=" + (m_folder / "weston.log")};
    // Nested, Weston opens a full-screen window on the host desktop's X display; otherwise it has
    // no output device.
    if (options.host) {
        command.push_back("--backend=x11-backend.so");
        command.push_back("--fullscreen");
        westonEnvironment["DISPLAY"] = options.host->DisplayName();
    } else {
        command.push_back("--backend=headless-backend.so");
    }
    if (options.xwayland)
        command.push_back("--xwayland");
    ChildProcess::Options westonOptions;
    westonOptions.environment = westonEnvironment;
    westonOptions.errorFile = m_folder / "weston.err";
    // Ended, even by a dying test, so that it removes its sockets.
    westonOptions.deathSignal = SIGTERM;
    m_weston = std::make_unique<ChildProcess>(command, westonOptions);

    // The shell is up once its panel and background are there; the log
    // says so, and where XWayland listens.
    const std::regex xListening("xserver listening on display (:[0-9]+)");
    // Polls every 50 ms for up to 20 s; XWayland's display is taken once, from the first matching
    // log line.
    const bool ready = WaitUntil([&] {
        const std::string log = ReadWholeFile(m_folder / "weston.log");
        std::smatch match;
        if (options.xwayland && m_xDisplay.empty() && std::regex_search(log, match, xListening))
            m_xDisplay = match[1];
        // Ready needs the socket, the shell's name in the log and, when XWayland was asked for,
        // its display.
        return std::filesystem::exists(Socket()) && log.find("weston-desktop-shell") != std::string::npos
            && (!options.xwayland || !m_xDisplay.empty());
    }, 20s, 50ms);
    if (!ready)
        throw std::runtime_error("weston did not start: " + ReadWholeFile(m_folder / "weston.log")
                                 + ReadWholeFile(m_folder / "weston.err"));
}

WestonSession::~WestonSession()
{
    // Weston gets up to five seconds to stop while the bus it was started against still runs.
    m_weston->Stop(5s);
    m_bus.reset();
}

Environment WestonSession::ClientEnvironment(const Environment& changes) const
{
    Environment environment = m_bus->ClientEnvironment();
    environment["WAYLAND_DISPLAY"] = Socket();
    for (const auto& [name, value] : changes)
        environment[name] = value;
    return environment;
}

QImage WestonSession::Screenshot()
{
    const std::filesystem::path shots = m_folder.Path() / "shots";
    // Old shots are cleared so that the one file found afterwards is this call's.
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        std::filesystem::remove(entry.path());
    // It writes into its working folder.
    RunToEnd({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", shots.string()}, ClientEnvironment(), 10s);
    // Loads the first file in the folder; an empty image comes back when none was written.
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        return QImage(QString::fromStdString(entry.path().string()));
    return {};
}
