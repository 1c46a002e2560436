#include "wine_prefix.h"
#include "session_environment.h"

#include <stdexcept>
#include <utility>

namespace {

using namespace std::chrono_literals;

// How long the server keeps Wine's services running after the last
// program has ended: longer than the gaps between the Wine tests of a
// run, short enough that nothing stays behind for long when a run is
// stopped before its closing fixture.
constexpr const char* serverLingering = "-p60";

// The fonts Wine ships, as Debian installs them (fonts-wine).
const std::filesystem::path wineFonts = "/usr/share/wine/fonts";

// Debian's Wine 8 looks for the fonts it ships in a folder that does not
// exist (its data folder with "\../fonts" after it), so a prefix of its
// own has none of them: no MS Sans Serif, no Tahoma, and each face a program asks for
// falls to a system font that fontconfig offers in its place. A Windows
// system has its fonts in the Windows folder's Fonts, where Wine reads
// them too. The program's texts are Russian, and on a Russian system MS
// Sans Serif is the Cyrillic one, at either density Wine picks its files
// for: the Cyrillic files take the names of the Western ones.
void InstallWineFonts(const std::filesystem::path& prefix)
{
    namespace fs = std::filesystem;
    const fs::path fonts = prefix / "drive_c" / "windows" / "Fonts";
    if (!fs::is_regular_file(wineFonts / "sserifer.fon"))
        throw std::runtime_error("Wine's fonts are not installed (fonts-wine): no " + wineFonts.string());
    fs::create_directories(fonts);
    for (const fs::directory_entry& font : fs::directory_iterator(wineFonts))
        fs::copy_file(font.path(), fonts / font.path().filename(), fs::copy_options::overwrite_existing);
    const std::pair<const char*, const char*> cyrillicForWestern[] = {{"sserifer.fon", "sserife.fon"},
                                                                       {"sseriffr.fon", "sseriff.fon"}};
    for (const auto& [cyrillic, western] : cyrillicForWestern)
        fs::copy_file(wineFonts / cyrillic, fonts / western, fs::copy_options::overwrite_existing);
}

} // namespace

WinePrefix::WinePrefix(std::filesystem::path path) : m_path(std::move(path)) {}

// The server writes the registry as it ends.
bool WinePrefix::Made() const { return std::filesystem::exists(m_path / "system.reg"); }

// Debian's Wine keeps the socket of a prefix's server in the temporary
// folder: programs share the server, and with it Wine's services and the
// registry as the server holds it, only when they share that folder. The
// harness's own Wine commands and the Wine tests' programs have one of
// the prefix's own.
std::filesystem::path WinePrefix::TemporaryFolder() const { return m_path.parent_path() / "tmp"; }

Environment WinePrefix::ForWine(const Environment& base) const
{
    Environment environment = base;
    std::filesystem::create_directories(TemporaryFolder());
    environment["TMPDIR"] = TemporaryFolder().string();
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
    InstallWineFonts(m_path);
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
    std::filesystem::remove_all(TemporaryFolder());
}
