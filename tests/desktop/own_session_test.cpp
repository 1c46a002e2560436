// The tests started from inside a person's desktop session: DISPLAY,
// WAYLAND_DISPLAY, the session bus, the accessibility bus and the runtime
// folder all point at that session. The program still comes up on the
// test's own desktop and talks to the test's own session bus, and the
// person's screen, pointer, Wayland socket, bus and runtime folder see
// nothing of it.
#include "velmarin_run.h"
#include "waiting.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A compositor's socket that takes no client: it only tells whether one
// tried to connect.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_fd, 8) != 0)
            throw std::runtime_error("cannot listen on " + path);
    }
    ~ListeningSocket() { ::close(m_fd); }
    bool Called() const
    {
        pollfd pending{m_fd, POLLIN, 0};
        return ::poll(&pending, 1, 0) > 0;
    }

private:
    int m_fd;
};

// The test's own environment, as the session it runs in set it, for as
// long as the object lives.
class SessionVariables {
public:
    explicit SessionVariables(const Environment& variables)
    {
        for (const auto& [name, value] : variables) {
            const char* old = std::getenv(name.c_str());
            m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~SessionVariables()
    {
        for (const auto& [name, value] : m_old)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_old;
};

bool Contains(const std::vector<int>& list, int item) { return std::find(list.begin(), list.end(), item) != list.end(); }

} // namespace

TEST(OwnSession, TheProgramUsesItsDesktopAndLeavesTheSessionOfTheTestsAlone)
{
    // The person's session: a display with a window manager and a bus, a
    // Wayland socket and a runtime folder.
    Desktop person;
    TempDir personRuntime;
    const ListeningSocket wayland(personRuntime / "wayland-0");
    const SessionVariables session({{"DISPLAY", person.DisplayName()},
                                    {"WAYLAND_DISPLAY", "wayland-0"},
                                    {"XDG_RUNTIME_DIR", personRuntime.Path().string()},
                                    {"XDG_SESSION_TYPE", "wayland"},
                                    {"XDG_CURRENT_DESKTOP", "KDE"},
                                    {"DBUS_SESSION_BUS_ADDRESS", person.Bus().Address()},
                                    {"AT_SPI_BUS_ADDRESS", person.Bus().Address()},
                                    {"QT_QPA_PLATFORM", "wayland"}});
    const auto personWindows = person.X().TopLevelWindows();
    const QImage personScreen = person.X().GrabScreen();
    const QPoint personPointer = person.X().Pointer();
    ASSERT_TRUE(person.Bus().ClientProcesses().empty());

    Desktop desktop;
    VelmarinRun run(desktop);
    run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    // The program is a client of the test desktop's bus, as it would be of
    // a person's.
    EXPECT_TRUE(WaitUntil([&] { return Contains(desktop.Bus().ClientProcesses(), run.Process().Pid()); }, 10s))
        << "the program did not connect to its desktop's session bus";
    run.Mouse().Click(run.OnScreen(buttonPlace.center()));
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Settle();

    EXPECT_EQ(person.X().TopLevelWindows(), personWindows) << "a window was made on the person's display";
    EXPECT_EQ(person.X().GrabScreen(), personScreen) << "the person's screen changed";
    EXPECT_EQ(person.X().Pointer(), personPointer) << "the person's pointer moved";
    EXPECT_TRUE(person.Bus().ClientProcesses().empty()) << "a program connected to the person's bus";
    EXPECT_FALSE(wayland.Called()) << "a program connected to the person's Wayland socket";
    EXPECT_EQ(personRuntime.Contents(), std::vector<std::string>{"wayland-0"});

    // The keys close the active window, which the click made the main one.
    EXPECT_TRUE(run.WaitForActive(run.MainWindow())) << "the main window is not active";
    run.Keyboard().Key("alt+F4");
    const auto exitCode = run.WaitForExit();
    const auto active = exitCode ? std::nullopt : desktop.X().ActiveWindow();
    EXPECT_EQ(exitCode, 0) << "after Alt+F4 the active window is '"
                           << (active ? desktop.X().Title(*active) : std::string("none")) << "'";
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
    EXPECT_TRUE(run.LeftBehind().empty()) << run.LeftBehind().front();
}
