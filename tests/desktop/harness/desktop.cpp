#include "desktop.h"
#include "waiting.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Xvfb writes the display number it took to the descriptor once it
// accepts connections.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds limit)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
        if (text.find('\n') != std::string::npos)
            return text.substr(0, text.find('\n'));
    }
    throw std::runtime_error("Xvfb did not report its display number");
}

} // namespace

Desktop::Desktop(QSize screen) : m_screen(screen)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string geometry =
        std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    ChildProcess::Options serverOptions;
    serverOptions.environment = CurrentEnvironmentWith({});
    serverOptions.passFd = pipe[1];
    // Ended, even by a dying test, so that it removes its socket and lock.
    serverOptions.deathSignal = SIGTERM;
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                 geometry, "-nolisten", "tcp", "-noreset"},
        serverOptions);
    ::close(pipe[1]);
    try {
        m_displayName = ":" + ReadDisplayNumber(pipe[0], 15s);
    } catch (...) {
        ::close(pipe[0]);
        throw;
    }
    ::close(pipe[0]);
    m_x = std::make_unique<XDisplay>(m_displayName);

    // The window manager gets a home of its own: its stock settings, the
    // same on every machine, and nothing written into the real home.
    ChildProcess::Options managerOptions;
    managerOptions.environment = CurrentEnvironmentWith(
        {{"DISPLAY", m_displayName},
         {"HOME", m_windowManagerHome.Path().string()},
         {"XDG_CONFIG_HOME", m_windowManagerHome / "config"},
         {"XDG_CACHE_HOME", m_windowManagerHome / "cache"},
         {"XDG_DATA_HOME", m_windowManagerHome / "data"},
         {"XDG_STATE_HOME", m_windowManagerHome / "state"}});
    m_windowManager = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, managerOptions);
    if (!WaitUntil([this] { return m_x->WindowManagerRunning(); }, 15s)
        || !m_x->WindowManagerManagesNewWindows(15s))
        throw std::runtime_error("openbox did not start managing the display");
}

Desktop::~Desktop()
{
    m_windowManager->Stop();
    m_x.reset();
    m_server.reset();

}
