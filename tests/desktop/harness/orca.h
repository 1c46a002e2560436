#pragma once
// Debian's Orca on the test desktop, as a blind user runs it, with two
// differences that change nothing of what it decides to say: no speech
// synthesiser is started (Orca still logs every utterance as a
// "SPEECH OUTPUT" line of its debug log), and the debug log goes to a
// terminal of the harness's own, so that Orca writes it line by line and
// the test reads each utterance as it is made.
#include "child_process.h"
#include "desktop.h"
#include "temp_dir.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class Orca {
public:
    struct Utterance {
        std::string text;
        std::chrono::steady_clock::time_point heard; // when the test read it
    };

    // Starts Orca and waits until it listens to the desktop's programs.
    explicit Orca(Desktop& desktop);
    ~Orca();
    Orca(const Orca&) = delete;
    Orca& operator=(const Orca&) = delete;

    // Everything said so far, in order.
    std::vector<Utterance> Spoken() const;
    // Waits for the text to be said as utterance number `from` or later;
    // its number, or nothing if it was not said in time.
    std::optional<std::size_t> WaitFor(const std::string& text, std::size_t from,
                                       std::chrono::milliseconds limit);
    // The whole debug log so far, for a failure's message.
    std::string Log() const;

private:
    void Read();
    void Shutdown();

    TempDir m_home;
    int m_terminal = -1;      // the master side; Orca writes to the other
    int m_terminalSide = -1;  // kept open, so the master never sees a hang-up
    std::unique_ptr<ChildProcess> m_process;
    std::thread m_reader;
    bool m_stop = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_said;
    std::string m_log;
    std::string m_partial;
    std::vector<Utterance> m_spoken;
};
