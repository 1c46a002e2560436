#pragma once
// A session bus of the test's own: a dbus-daemon listening on a socket in
// a folder of the harness, never in a folder a program under test is
// given, and ended gracefully with the test, so that its socket goes too.
// A program on the test desktop finds it as a program on a person's
// desktop finds theirs, through DBUS_SESSION_BUS_ADDRESS; without one,
// libdbus would start a bus of its own in the program's folders.
#include "child_process.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SessionBus {
public:
    // Starts the daemon in the environment, which the services it starts
    // on demand inherit as well; the socket goes into the folder.
    SessionBus(const std::filesystem::path& folder, const Environment& environment);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The address a client connects to, as in DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return m_address; }
    // The environment to start a client of this bus with: the daemon's
    // own, this bus as the session bus, and the changes on top.
    Environment ClientEnvironment(const Environment& changes = {}) const;

    // The process ids of the programs connected to the bus now, less the
    // daemon and the harness's own queries.
    std::vector<int> ClientProcesses();

private:
    std::optional<std::string> Ask(const std::vector<std::string>& call, int* asker = nullptr);

    Environment m_environment;
    std::string m_address;
    std::filesystem::path m_folder;
    std::unique_ptr<ChildProcess> m_daemon;
};
