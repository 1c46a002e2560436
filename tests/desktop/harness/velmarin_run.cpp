#include "velmarin_run.h"
#include "program_under_test.h"
#include "waiting.h"
#include "wine_prefix.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The program's environment: the desktop's, which carries the display and
// the session bus and nothing of a session the tests may run in, with
// folders of the program's own.
Environment ProgramEnvironment(const Desktop& desktop, const TempDir& sandbox)
{
    Environment environment = desktop.ChildEnvironment();
    const std::vector<std::pair<std::string, std::string>> folders{
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"XDG_CONFIG_DIRS", "config-dirs"},
        {"XDG_DATA_DIRS", "data-dirs"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [name, folder] : folders) {
        std::filesystem::create_directory(sandbox.Path() / folder);
        ::chmod((sandbox / folder).c_str(), 0700);
        environment[name] = sandbox / folder;
    }
    std::filesystem::create_directory(sandbox.Path() / "work");
    environment["QT_QPA_PLATFORM"] = "xcb";
    environment["LC_ALL"] = "C.UTF-8";
    return environment;
}

} // namespace

VelmarinRun::VelmarinRun(Desktop& desktop, const Launch& launch) : m_desktop(desktop), m_input(desktop)
{
    Environment environment = ProgramEnvironment(desktop, m_sandbox);
    for (const auto& [name, value] : launch.environment)
        environment[name] = value;
    const std::vector<std::string> command = launch.program.empty() ? ProgramCommand(launch.windowsShowRequest)
                                                                    : std::vector<std::string>{launch.program};
    // The Windows build runs in the prefix the run made for the Wine tests.
    if (launch.program.empty() && BuildUnderTest() == Build::Windows) {
        environment = WinePrefix().ForWine(environment);
        if (!launch.inPrefixServer) {
            environment["TMPDIR"] = m_sandbox / "tmp";
            m_ownWineServer = environment;
        }
    }
    ChildProcess::Options options;
    options.environment = environment;
    options.workingDirectory = m_sandbox / "work";
    options.outputFile = m_output / "stdout";
    options.errorFile = m_output / "stderr";
    options.core = launch.core;
    m_process = std::make_unique<ChildProcess>(command, options);
}

VelmarinRun::~VelmarinRun()
{
    m_process.reset();
    // The run's own server would linger a few seconds after its last
    // program, Wine's services with it, and then write the prefix's
    // registry while the next test's server reads it: it ends here, with
    // everything it runs, before the next test starts.
    if (m_ownWineServer) {
        RunToEnd({"wineserver", "-k"}, *m_ownWineServer, 20s);
        RunToEnd({"wineserver", "-w"}, *m_ownWineServer, 20s);
    }
}

std::optional<XWindow> VelmarinRun::ViewableWindow(const std::string& title)
{
    XDisplay& x = m_desktop.X();
    for (XWindow window : x.ClientList())
        if (x.Title(window) == title && x.Viewable(window))
            return window;
    return std::nullopt;
}

std::optional<XWindow> VelmarinRun::FindMainWindow()
{
    if (m_mainWindow)
        return m_mainWindow;
    XDisplay& x = m_desktop.X();
    for (XWindow window : x.ClientList())
        if (x.Title(window).starts_with("Velmarin.")) {
            m_mainWindow = window;
            return window;
        }
    return std::nullopt;
}

XWindow VelmarinRun::MainWindow()
{
    if (!WaitUntil([this] { return FindMainWindow().has_value(); }, 15s)) {
        const auto code = m_process->WaitForExit(0ms);
        throw std::runtime_error("the main window did not appear; the program "
                                 + (code ? "ended with code " + std::to_string(*code) : std::string("runs"))
                                 + "; its standard error: " + ReadWholeFile(m_output / "stderr")
                                 + "; windows: " + m_desktop.X().DescribeWindows());
    }
    return *m_mainWindow;
}

XWindow VelmarinRun::TaskbarEntry()
{
    if (BuildUnderTest() == Build::Linux)
        return MainWindow();
    XDisplay& x = m_desktop.X();
    std::optional<XWindow> entry;
    const auto find = [&] {
        for (XWindow window : x.ClientList())
            if (x.Title(window) == entryTitle)
                entry = window;
        return entry.has_value();
    };
    if (!WaitUntil(find, 15s))
        throw std::runtime_error("the taskbar entry did not appear; windows: " + x.DescribeWindows());
    return *entry;
}

QRect VelmarinRun::DialogClientRect(XWindow dialog, double scale)
{
    const QRect window = m_desktop.X().ClientRect(dialog);
    // The Windows build's dialog is framed by Wine as Windows frames it,
    // with no title bar of the program's own.
    if (BuildUnderTest() == Build::Windows)
        return window;
    return window.adjusted(0, int(dialogTitleBarHeight * scale + 0.5), 0, 0);
}

QPoint VelmarinRun::WindowCorner()
{
    if (BuildUnderTest() == Build::Windows)
        return ClientRect().topLeft() - QPoint(4, 4 + 19);
    return m_desktop.X().FrameRect(MainWindow()).topLeft();
}

QImage VelmarinRun::Client() { return m_desktop.X().Grab(ClientRect()); }

bool VelmarinRun::WaitForLayer(Layer layer, std::chrono::milliseconds limit)
{
    return WaitUntil([&] { return VisibleLayer() == layer; }, limit, 20ms);
}

void VelmarinRun::PressOnToTheWait()
{
    // The keys wait a while for the main window's activation, as a
    // person's do: a key before it is lost.
    WaitForActive(MainWindow());
    for (Layer layer : {Layer::Greeting, Layer::Choice, Layer::Naming}) {
        if (!WaitForLayer(layer))
            throw std::runtime_error(std::string("the picture did not come: ") + NameOf(layer));
        m_input.Key("Return");
    }
}

XWindow VelmarinRun::WaitForDialog()
{
    std::optional<XWindow> dialog;
    if (!WaitUntil([&] { return (dialog = Dialog()).has_value(); }, 10s))
        throw std::runtime_error("the wait dialog did not appear");
    CatchUp(*dialog);
    return *dialog;
}

bool VelmarinRun::WaitForDialogGone()
{
    return WaitUntil([&] { return !Dialog(); }, 15s);
}

bool VelmarinRun::WaitForActive(XWindow window)
{
    return WaitUntil([&] { return m_desktop.X().ActiveWindow() == window; }, 5s);
}

void VelmarinRun::Settle()
{
    if (!m_process->Running())
        return;
    if (const auto window = FindMainWindow())
        CatchUp(*window);
}

void VelmarinRun::CatchUp(XWindow window)
{
    // The program answers a ping as it reads it, with the events that came
    // before it, and then handles those; the repaints they ask for are
    // made in its next turn, before it reads the events that came in the
    // meantime. The second ping's answer therefore follows them, and the
    // X server, which takes each client's requests in order, has those
    // repaints on the screen by then.
    m_desktop.X().Ping(window, 5s);
    m_desktop.X().Ping(window, 5s);
}

std::vector<std::string> VelmarinRun::UnexpectedErrorLines() const
{
    // What Qt says of its surroundings is not the program's output, nor
    // what Wine says of its own.
    static const char* const qtPrefixes[] = {"QStandardPaths: ", "qt.qpa.", "Qt: ", "wine: "};
    std::vector<std::string> unexpected;
    std::istringstream lines(ReadWholeFile(m_output / "stderr"));
    for (std::string line; std::getline(lines, line);) {
        bool fromQt = false;
        for (const char* prefix : qtPrefixes)
            fromQt = fromQt || line.starts_with(prefix);
        if (!fromQt)
            unexpected.push_back(line);
    }
    return unexpected;
}

std::vector<std::string> VelmarinRun::LeftBehind() const
{
    // The folders themselves were made for the program; what counts is
    // anything inside them.
    // Wine keeps a folder of its own for the loader in the temporary
    // folder; the Windows program's traces would be in the prefix.
    std::vector<std::string> found;
    for (const std::string& entry : m_sandbox.Contents())
        if (entry.find('/') != std::string::npos && !entry.starts_with("tmp/wine-"))
            found.push_back(entry);
    return found;
}
