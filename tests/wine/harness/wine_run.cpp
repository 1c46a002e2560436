/*
 * Starts a Windows program under plain wine with the test desktop's environment and writes its
 * standard output and error to files in a directory the run owns, which Output and Errors read
 * back. Its windows are found through the window manager's client list. RunWineToEnd instead runs
 * a console command without the desktop session, waits for it up to a limit and returns its exit
 * code and both streams.
 */
#include "wine_run.h"
#include "session_environment.h"
#include "waiting.h"

#include <stdexcept>

WineRun::WineRun(Desktop& desktop, const WinePrefix& prefix, const Launch& launch)
    : m_desktop(desktop), m_input(desktop)
{
    // The program's arguments follow it in order.
    std::vector<std::string> command{"wine", launch.program};
    command.insert(command.end(), launch.arguments.begin(), launch.arguments.end());

    ChildProcess::Options options;
    options.environment = prefix.ForWine(desktop.ChildEnvironment());
    options.outputFile = m_output / "stdout";
    options.errorFile = m_output / "stderr";
    m_process = std::make_unique<ChildProcess>(command, options);
}

WineRun::~WineRun() { m_process.reset(); }

XWindow WineRun::WaitForWindow(const std::string& title, std::chrono::milliseconds limit)
{
    XDisplay& x = m_desktop.X();
    std::optional<XWindow> found;
    // Polls every 20 ms for an exact title match, unlike the desktop run's substring match.
    WaitUntil([&] {
        for (XWindow window : x.ClientList())
            if (x.Title(window) == title && x.Viewable(window))
                return (found = window).has_value();
        return false;
    }, limit, std::chrono::milliseconds(20));
    if (!found) {
        // A wait of zero only reads whether the program has ended, for the message.
        const auto code = m_process->WaitForExit(std::chrono::milliseconds(0));
        throw std::runtime_error("no window '" + title + "' appeared; the program "
                                 + (code ? "ended with code " + std::to_string(*code) : std::string("runs"))
                                 + "; its standard error: " + Errors() + "; windows: " + x.DescribeWindows());
    }
    return *found;
}

std::string WineRun::Output() const { return ReadWholeFile(m_output / "stdout"); }
std::string WineRun::Errors() const { return ReadWholeFile(m_output / "stderr"); }

WineConsoleResult RunWineToEnd(const WinePrefix& prefix, const std::vector<std::string>& command,
                               std::chrono::milliseconds limit)
{
    // The desktop session's variables are taken out, so the program runs with no display.
    Environment environment = prefix.ForWine(WithoutDesktopSession(CurrentEnvironmentWith({})));
    std::vector<std::string> wine{"wine"};
    wine.insert(wine.end(), command.begin(), command.end());
    TempDir output;
    ChildProcess::Options options;
    options.environment = environment;
    options.outputFile = output / "stdout";
    options.errorFile = output / "stderr";
    WineConsoleResult result;
    {
        ChildProcess child(wine, options);
        result.exitCode = child.WaitForExit(limit);
    }
    result.output = ReadWholeFile(output / "stdout");
    result.errors = ReadWholeFile(output / "stderr");
    return result;
}
