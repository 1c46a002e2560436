#pragma once
// One run of a Windows program under Wine, in the tests' Wine prefix, on a
// test desktop, where each of its top-level windows is an X window that
// openbox manages, as on a person's Linux desktop. Its standard output
// and error are kept; it is killed if the test ends first. Wine hands the
// program's exit code on as its own (which Wine's own desktop window,
// explorer /desktop, would not).
#include "child_process.h"
#include "desktop.h"
#include "input.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WineRun {
public:
    struct Launch {
        std::string program;                 // the .exe, a Linux path
        std::vector<std::string> arguments;
    };

    WineRun(Desktop& desktop, const WinePrefix& prefix, const Launch& launch);
    ~WineRun();

    ChildProcess& Process() { return *m_process; }
    Input& Mouse() { return m_input; }
    Input& Keyboard() { return m_input; }

    // The first window with this title that the window manager manages
    // and that is on the screen, once there is one. Throws, with what the
    // program wrote and the windows there are, when none comes in time.
    XWindow WaitForWindow(const std::string& title,
                          std::chrono::milliseconds limit = std::chrono::seconds(30));

    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        return m_process->WaitForExit(limit);
    }
    std::string Output() const;
    std::string Errors() const;

private:
    Desktop& m_desktop;
    Input m_input;
    TempDir m_output;
    std::unique_ptr<ChildProcess> m_process;
};

// Runs a console program under Wine, with no display, to its end (it is
// killed past the limit): its exit code, if it ended in time, and what it
// wrote to its standard output and error.
struct WineConsoleResult {
    std::optional<int> exitCode;
    std::string output;
    std::string errors;
};
WineConsoleResult RunWineToEnd(const WinePrefix& prefix, const std::vector<std::string>& command,
                               std::chrono::milliseconds limit);
