#pragma once
// The DevTools protocol spoken over a pair of pipes, as Chromium speaks it
// with --remote-debugging-pipe: one JSON message after another, each ended
// by a NUL byte. Commands wait for their answer, with a bound; events are
// kept, in the order they came, for the test to read or wait for.
#include <QJsonObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DevToolsEvent {
    std::string method;
    std::string sessionId;
    QJsonObject params;
    std::chrono::steady_clock::time_point when;
};

class DevTools {
public:
    // Reads answers and events from `input` and writes commands to
    // `output`; closes both when done.
    DevTools(int input, int output);
    ~DevTools();
    DevTools(const DevTools&) = delete;
    DevTools& operator=(const DevTools&) = delete;

    // The command's result; throws with the browser's message if it
    // answered with an error, or if it did not answer within the time.
    QJsonObject Call(const std::string& method, const QJsonObject& params = {},
                     const std::string& sessionId = {},
                     std::chrono::milliseconds limit = std::chrono::seconds(30));

    std::vector<DevToolsEvent> Events(const std::string& method) const;
    // The first event of the method, since the start, that matches; false
    // if none came within the time.
    bool WaitForEvent(const std::string& method, const std::function<bool(const DevToolsEvent&)>& matches,
                      std::chrono::milliseconds limit);

private:
    void Read();

    int m_input;
    int m_output;
    int m_nextId = 1;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::map<int, QJsonObject> m_answers;
    std::vector<DevToolsEvent> m_events;
    bool m_closed = false;
    std::mutex m_writing;
    std::thread m_reader;
};
