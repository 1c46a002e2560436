/*
 * Starts Orca with home folders of its own and a settings file that names no speech server, and
 * points its debug log at a pseudo-terminal that the harness holds. A reader thread appends all of
 * Orca's output to the log. Each complete line with a SPEECH OUTPUT mark becomes an utterance
 * stamped with the time it was read. The reader wakes every waiter on one condition variable. The
 * constructor waits on that variable for Orca's startup line and the WaitFor method waits on it
 * for an utterance. Shutdown stops the process, then stops and joins the reader, then closes both
 * terminal ends.
 */
#include "orca.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Orca's settings: its defaults, but no speech server, so that none is
// started or looked for.
const char* const kSettings = R"({"general": {"speechServerFactory": ""},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}}}
)";

// Orca's own launcher, less its rule of one Orca for each user: it would
// refuse to start beside a screen reader that the person running the tests
// uses (or beside another test's Orca), and would keep that one from
// starting while this one runs. The launcher is loaded as a module so
// that those two functions can be replaced before its main() runs.
const char* const kLauncher = R"(import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader('orca_launcher', '/usr/bin/orca')
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader('orca_launcher', loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
sys.argv = ['orca'] + sys.argv[1:]
sys.exit(launcher.main())
)";

// The text of a "hh:mm:ss.micro - SPEECH OUTPUT: 'text'{voice}" line.
std::optional<std::string> UtteranceText(const std::string& line)
{
    // The text ends at the last quote before the voice part, so quotes inside the text stay: in
    // "SPEECH OUTPUT: 'it's'{v}" the end is the quote before '{', which gives it's.
    const std::string mark = "SPEECH OUTPUT: '";
    const auto start = line.find(mark);
    if (start == std::string::npos)
        return std::nullopt;
    auto voice = line.rfind("[{");
    // A "[{" that comes before the mark belongs to something else, so the last '{' is used
    // instead.
    if (voice == std::string::npos || voice < start)
        voice = line.rfind('{');
    const auto end = voice == std::string::npos ? std::string::npos : line.rfind('\'', voice);
    // When the only quote before the voice part is the opening one, or there is no voice part at
    // all, the line does not hold a whole utterance.
    if (end == std::string::npos || end < start + mark.size())
        return std::nullopt;
    return line.substr(start + mark.size(), end - start - mark.size());
}

} // namespace

Orca::Orca(Desktop& desktop)
{
    // O_NOCTTY keeps this terminal from becoming the harness's controlling terminal; Orca is given
    // the other side's path as its debug file.
    m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_terminal < 0 || ::grantpt(m_terminal) != 0 || ::unlockpt(m_terminal) != 0)
        throw std::runtime_error("cannot open a terminal for Orca's log");
    const std::string terminalPath = ::ptsname(m_terminal);
    // Opened here so that the other side can be put into raw mode before Orca writes anything.
    m_terminalSide = ::open(terminalPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (m_terminalSide < 0 || ::tcgetattr(m_terminalSide, &mode) != 0)
        throw std::runtime_error("cannot open " + terminalPath);
    ::cfmakeraw(&mode); // the lines as Orca writes them, no \r added
    ::tcsetattr(m_terminalSide, TCSANOW, &mode);

    for (const char* folder : {"home", "config", "cache", "data", "state", "data/orca"})
        std::filesystem::create_directories(m_home.Path() / folder);
    // XDG_DATA_HOME is set below to the data folder, so the settings file sits under data/orca.
    std::ofstream(m_home / "data/orca/user-settings.conf") << kSettings;

    ChildProcess::Options options;
    // HOME and every XDG folder point into the temporary folder, so Orca never reads or changes
    // the user's own settings. C.UTF-8 keeps the lines that the harness matches untranslated.
    options.environment = desktop.ChildEnvironment({{"HOME", m_home / "home"},
                                                    {"XDG_CONFIG_HOME", m_home / "config"},
                                                    {"XDG_CACHE_HOME", m_home / "cache"},
                                                    {"XDG_DATA_HOME", m_home / "data"},
                                                    {"XDG_STATE_HOME", m_home / "state"},
                                                    {"LC_ALL", "C.UTF-8"}});
    // Output and errors share one file, which is quoted in the message when startup fails.
    options.outputFile = m_home / "orca.out";
    options.errorFile = m_home / "orca.out";
    options.deathSignal = SIGTERM;
    // The reader is started first, so that the wait below is woken as soon as the startup line
    // arrives.
    m_reader = std::thread([this] { Read(); });
    try {
        m_process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/python3", "-c", kLauncher, "--debug-file=" + terminalPath},
            options);
        // Orca says so once it has registered for the programs' events.
        std::unique_lock lock(m_mutex);
        // The startup line is not a SPEECH OUTPUT line, so it is matched against the raw log.
        // Thirty seconds is the bound on a start that hangs.
        if (!m_said.wait_for(lock, 30s, [this] { return m_log.find("ORCA: Startup complete") != std::string::npos; }))
            throw std::runtime_error("Orca did not start: " + ReadWholeFile(m_home / "orca.out") + m_log);
    } catch (...) {
        // A failure, the timeout included, stops Orca and the reader before the exception is
        // rethrown, because no destructor runs for an object that was not fully built.
        Shutdown();
        throw;
    }
}

Orca::~Orca() { Shutdown(); }

void Orca::Shutdown()
{
    // The process is stopped first, so Orca is no longer writing when the terminal is closed.
    if (m_process)
        m_process->Stop();
    m_process.reset();
    {
        std::lock_guard lock(m_mutex);
        // The reader checks this flag at the top of each turn, and its poll lasts at most 50 ms,
        // so the join below waits about that long.
        m_stop = true;
    }
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_terminalSide);
    ::close(m_terminal);
    m_terminal = m_terminalSide = -1;
}

void Orca::Read()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        // A poll with a timeout, rather than a blocking read, lets the reader see the stop flag
        // even while Orca says nothing.
        pollfd readable{m_terminal, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(m_terminal, buffer, sizeof buffer);
        // Errors and empty reads are retried; only the stop flag ends the thread.
        if (got <= 0)
            continue;
        // Every line in this chunk gets one timestamp: the moment the harness read it, not the
        // moment Orca said it.
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(m_mutex);
        m_log.append(buffer, std::size_t(got));
        // m_partial keeps the text after the last newline, so a line split across two reads is
        // parsed only once it is whole.
        m_partial.append(buffer, std::size_t(got));
        for (auto end = m_partial.find('\n'); end != std::string::npos; end = m_partial.find('\n')) {
            if (const auto text = UtteranceText(m_partial.substr(0, end)))
                m_spoken.push_back({*text, now});
            m_partial.erase(0, end + 1);
        }
        // The notify happens after every chunk, even a chunk with no whole line, because the
        // startup wait looks at the raw log.
        m_said.notify_all();
    }
}

std::vector<Orca::Utterance> Orca::Spoken() const
{
    std::lock_guard lock(m_mutex);
    // A copy is returned, so the caller can walk it while the reader keeps appending.
    return m_spoken;
}

std::optional<std::size_t> Orca::WaitFor(const std::string& text, std::size_t from,
                                         std::chrono::milliseconds limit)
{
    std::optional<std::size_t> found;
    std::unique_lock lock(m_mutex);
    // The predicate is checked first and then again on each notify, always under the mutex. A test
    // can pass the count it has already seen as from, so that earlier repeats of the same text are
    // skipped.
    m_said.wait_for(lock, limit, [&] {
        for (std::size_t i = from; i < m_spoken.size(); ++i)
            if (m_spoken[i].text == text) {
                found = i;
                return true;
            }
        return false;
    });
    // This stays empty when the limit passes without a match.
    return found;
}

std::string Orca::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}
