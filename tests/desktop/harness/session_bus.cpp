/*
 * Starts dbus-daemon on a socket in the given folder and learns its address through a pipe that
 * the daemon prints to once it is ready. Each query runs dbus-send as a child process in this
 * bus's client environment, and the reply goes to a file in the folder that is read and then
 * removed. ClientProcesses lists the unique connection names and asks for the process id of each
 * one. It leaves out the daemon and the dbus-send that made the listing.
 */
#include "session_bus.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The start of every query; Ask appends the method and its arguments.
const std::vector<std::string> kBusCall{"dbus-send", "--session", "--print-reply=literal",
                                        "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus"};

} // namespace

SessionBus::SessionBus(const std::filesystem::path& folder, const Environment& environment)
    : m_environment(environment), m_folder(folder)
{
    // With close-on-exec, the pipe's ends are not inherited through exec except where passFd hands
    // the write end to the daemon. The harness closes its copy of the write end once the daemon
    // has started.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for dbus-daemon");
    ChildProcess::Options options;
    options.environment = environment;
    options.passFd = pipe[1];
    options.errorFile = (folder / "dbus-daemon.log").string();
    // Ended, even by a dying test, so that it removes its socket.
    options.deathSignal = SIGTERM;
    m_daemon = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                                 "--address=unix:path=" + (folder / "bus").string(),
                                 "--print-address=" + std::to_string(pipe[1])},
        options);
    ::close(pipe[1]);
    // The daemon prints its address once it takes connections.
    const auto address = ReadFirstLine(pipe[0], 15s);
    ::close(pipe[0]);
    // On failure, the message quotes the daemon's error log from the folder.
    if (!address)
        throw std::runtime_error("dbus-daemon did not report its address: "
                                 + ReadWholeFile(folder / "dbus-daemon.log"));
    m_address = *address;
}

SessionBus::~SessionBus() { m_daemon->Stop(); }

Environment SessionBus::ClientEnvironment(const Environment& changes) const
{
    Environment environment = m_environment;
    // The bus address replaces any inherited address, and the changes override both.
    environment["DBUS_SESSION_BUS_ADDRESS"] = m_address;
    for (const auto& [name, value] : changes)
        environment[name] = value;
    return environment;
}

std::optional<std::string> SessionBus::Ask(const std::vector<std::string>& call, int* asker)
{
    std::vector<std::string> command = kBusCall;
    command.insert(command.end(), call.begin(), call.end());
    const std::string replyFile = (m_folder / "reply").string();
    std::optional<int> code;
    {
        // The child exists only inside this block, which ends before the reply file is read.
        ChildProcess child(command, {ClientEnvironment(), "", replyFile, "/dev/null"});
        // The caller gets the query's own pid, so it can drop that connection from a listing.
        if (asker)
            *asker = child.Pid();
        // Waits at most 5 seconds; when there is no exit code or the code is nonzero, the result
        // is no reply.
        code = child.WaitForExit(5s);
    }
    const std::string reply = ReadWholeFile(replyFile);
    ::unlink(replyFile.c_str());
    if (code != 0)
        return std::nullopt;
    return reply;
}

std::vector<int> SessionBus::ClientProcesses()
{
    int lister = -1;
    const auto names = Ask({"org.freedesktop.DBus.ListNames"}, &lister);
    if (!names)
        throw std::runtime_error("the session bus does not answer");
    std::vector<int> clients;
    std::istringstream words(*names);
    for (std::string word; words >> word;) {
        // rfind(':', 0) checks whether the word starts with ':', so well-known names such as
        // org.freedesktop.DBus are skipped.
        if (word.rfind(':', 0) != 0)
            continue; // only unique names: one for each connection
        // "uint32 <pid>"; a client that has gone meanwhile has none.
        const auto reply = Ask({"org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + word});
        std::istringstream fields(reply.value_or(""));
        std::string type;
        int pid = -1;
        // A reply that does not parse, the lister itself, the daemon and a pid already in the list
        // are all skipped, so a program with several connections appears only once.
        if (fields >> type >> pid && pid != lister && pid != m_daemon->Pid()
            && std::find(clients.begin(), clients.end(), pid) == clients.end())
            clients.push_back(pid);
    }
    return clients;
}
