#pragma once
// A program the tests start: its own environment, its standard output and
// error captured in files, and killed when the test process goes, however
// it goes, so that no server or program outlives a test.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>;

// The test's own environment, with the given entries replaced or added.
Environment CurrentEnvironmentWith(const Environment& changes);

class ChildProcess {
public:
    struct Options {
        Environment environment;     // the whole environment of the child
        std::string workingDirectory; // empty: the test's own
        std::string outputFile;      // standard output and error go here;
        std::string errorFile;       // empty: /dev/null
        int passFd = -1;             // kept open in the child under this number
        // Descriptors of the test's given to the child under other
        // numbers: the child's number, then the test's descriptor.
        std::map<int, int> givenFds;
        int deathSignal = 9;         // what the child gets if the test dies (SIGKILL)
        int core = -1;               // the one core it and its children run on; -1: the test's
    };

    ChildProcess(const std::vector<std::string>& command, const Options& options);
    ~ChildProcess(); // ends the child if it still runs, as it would if the test died, and reaps it
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return m_pid; }
    void Signal(int signal);
    // The exit code once the child has ended by itself within the time;
    // an ending by a signal counts as 128 + the signal's number.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    bool Running();
    // Ends the child: SIGTERM, and SIGKILL if it is still there after the
    // grace time.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

private:
    bool Reap(bool block);

    int m_pid = -1;
    int m_endSignal = 9;
    std::optional<int> m_status;
};

// Runs a short command to its end: its exit code, or nothing if it took
// longer than the limit (it is then killed).
std::optional<int> RunToEnd(const std::vector<std::string>& command, const Environment& environment,
                            std::chrono::milliseconds limit, std::string* output = nullptr);

std::string ReadWholeFile(const std::string& path);

// The first line written to the descriptor, without its newline, as a
// server reports that it is ready; nothing if none came within the time.
std::optional<std::string> ReadFirstLine(int fd, std::chrono::milliseconds limit);
