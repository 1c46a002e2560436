#include "desktop.h"
#include "gnome_settings.h"
#include "session_environment.h"
#include "waiting.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The test's environment without the session it may run in, and with
// folders of the desktop's own: the desktop's programs (openbox, the bus
// and what it starts, input tools) find their stock settings there, the
// same on every machine, and write nothing into a real home.
Environment DesktopBase(const TempDir& folder)
{
    Environment environment = WithoutDesktopSession(CurrentEnvironmentWith({}));
    for (const auto& [name, sub] : {std::pair<const char*, const char*>{"HOME", "home"},
                                    {"XDG_CONFIG_HOME", "config"},
                                    {"XDG_CACHE_HOME", "cache"},
                                    {"XDG_DATA_HOME", "data"},
                                    {"XDG_STATE_HOME", "state"},
                                    {"XDG_RUNTIME_DIR", "runtime"}}) {
        std::filesystem::create_directory(folder.Path() / sub);
        ::chmod((folder / sub).c_str(), 0700);
        environment[name] = folder / sub;
    }
    return environment;
}

// The window manager's command line and what it needs in its environment.
std::vector<std::string> ManagerCommand(WindowManager manager, Environment& environment)
{
    if (manager == WindowManager::Openbox)
        return {"openbox"};
    if (manager == WindowManager::Mutter) {
        UseGnomeSessionSettings(environment);
        return {"mutter", "--x11", "--replace", "--sm-disable"};
    }
    // Without compositing KWin draws the frames into the X windows
    // themselves, where a grab of the screen finds them; with it, on
    // Xvfb, a grab shows black title bars.
    environment["KWIN_COMPOSE"] = "N";
    return {"kwin_x11", "--replace"};
}

} // namespace

Desktop::Desktop(QSize screen, WindowManager manager) : m_screen(screen)
{
    Environment environment = DesktopBase(m_folder);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string geometry =
        std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    ChildProcess::Options serverOptions;
    serverOptions.environment = environment;
    serverOptions.passFd = pipe[1];
    // Ended, even by a dying test, so that it removes its socket and lock.
    serverOptions.deathSignal = SIGTERM;
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                 geometry, "-nolisten", "tcp", "-noreset"},
        serverOptions);
    ::close(pipe[1]);
    // Xvfb writes the display number it took once it accepts connections.
    const auto number = ReadFirstLine(pipe[0], 15s);
    ::close(pipe[0]);
    if (!number)
        throw std::runtime_error("Xvfb did not report its display number");
    m_displayName = ":" + *number;
    m_x = std::make_unique<XDisplay>(m_displayName);

    environment["DISPLAY"] = m_displayName;
    m_bus = std::make_unique<SessionBus>(m_folder.Path(), environment);

    if (manager == WindowManager::None)
        return;
    ChildProcess::Options managerOptions;
    managerOptions.environment = ChildEnvironment();
    managerOptions.errorFile = m_folder / "window-manager.log";
    const std::vector<std::string> command = ManagerCommand(manager, managerOptions.environment);
    m_windowManager = std::make_unique<ChildProcess>(command, managerOptions);
    if (!WaitUntil([this] { return m_x->WindowManagerRunning(); }, 15s)
        || !m_x->WindowManagerManagesNewWindows(15s))
        throw std::runtime_error(command.front() + " did not start managing the display: "
                                 + ReadWholeFile(m_folder / "window-manager.log"));
}

Desktop::~Desktop()
{
    if (m_windowManager)
        m_windowManager->Stop();
    m_bus.reset();
    m_x.reset();
    m_server.reset();
}

Environment Desktop::ChildEnvironment(const Environment& changes) const
{
    return m_bus->ClientEnvironment(changes);
}
