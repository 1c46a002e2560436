#include "wine_prefix.h"
#include "session_environment.h"

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// How long the server keeps Wine's services running after the last
// program has ended: longer than the gaps between the Wine tests of a
// run, short enough that nothing stays behind for long when a run is
// stopped before its closing fixture.
constexpr const char* serverLingering = "-p60";

} // namespace

WinePrefix::WinePrefix(std::filesystem::path path) : m_path(std::move(path)) {}

// The server writes the registry as it ends.
bool WinePrefix::Made() const { return std::filesystem::exists(m_path / "system.reg"); }

Environment WinePrefix::ForWine(const Environment& base) const
{
    Environment environment = base;
    environment["WINEPREFIX"] = m_path.string();
    environment["WINEARCH"] = "win64";
    environment["WINEDEBUG"] = "-all";
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d";
    return environment;
}

std::chrono::milliseconds WinePrefix::Make() const
{
    const auto start = std::chrono::steady_clock::now();
    EndAll();
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path.parent_path());
    // A home of the prefix's own: Wine links the Windows user's folders
    // to those of the home it is made in.
    const std::filesystem::path home = m_path.parent_path() / "home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // No display: making a prefix shows nothing.
    const Environment environment =
        ForWine(WithoutDesktopSession(CurrentEnvironmentWith({{"HOME", home.string()}})));

    std::string output;
    auto code = RunToEnd({"wine", "wineboot", "--init"}, environment, 180s, &output);
    // Seen once in many runs: wine gave up at once, with exit code 1 and
    // nothing said, as when it meets the socket of a server that ended a
    // moment ago. A second start meets a fresh one.
    if (code != 0 && std::chrono::steady_clock::now() - start < 2s) {
        EndAll();
        std::filesystem::remove_all(m_path);
        output.clear();
        code = RunToEnd({"wine", "wineboot", "--init"}, environment, 180s, &output);
    }
    // wineboot leaves Wine's services running, and the desktop's window
    // with them, which has no display here: programs could open no window
    // on it. The server that Wine started ends them as it ends, once they
    // are the last, and writes the registry.
    std::string waited;
    RunToEnd({"wineserver", "-w"}, environment, 60s, &waited);
    if (code != 0 || !Made())
        throw std::runtime_error("wineboot did not make the prefix "
                                 + (code ? "(exit code " + std::to_string(*code) + ")" : std::string("in time"))
                                 + ": " + output + waited);
    StartServer(environment);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// The server of the tests, lingering between their programs.
void WinePrefix::StartServer(const Environment& environment) const
{
    std::string output;
    if (RunToEnd({"wineserver", serverLingering}, environment, 10s, &output) != 0)
        throw std::runtime_error("wineserver did not start: " + output);
}

void WinePrefix::WriteRegistry() const
{
    EndAll();
    StartServer(ForWine(WithoutDesktopSession(CurrentEnvironmentWith({}))));
}

void WinePrefix::EndAll() const
{
    if (!std::filesystem::exists(m_path))
        return;
    const Environment environment = ForWine(WithoutDesktopSession(CurrentEnvironmentWith({})));
    // -k ends the server, and with it every process of the prefix; -w
    // waits until it is gone. Both do nothing when no server runs.
    RunToEnd({"wineserver", "-k"}, environment, 20s);
    RunToEnd({"wineserver", "-w"}, environment, 20s);
}

void WinePrefix::Remove() const
{
    EndAll();
    std::filesystem::remove_all(m_path);
    std::filesystem::remove_all(m_path.parent_path() / "home");
}
