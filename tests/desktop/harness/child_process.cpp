/*
 * Starts and ends the tests' child processes. The constructor forks, and the child sets up
 * signals, descriptors, folder and core before execvpe, while the parent keeps only the pid. Reap
 * is the only place that collects the exit status and stores it in m_status. Signal, Running,
 * WaitForExit, Stop and the destructor all go through Reap, and so never wait twice. RunToEnd and
 * ReadFirstLine build on this for short commands and for servers that report that they are ready.
 */
#include "child_process.h"
#include "busy_core.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A normal exit gives its code, and a death by signal gives 128 plus the signal: SIGTERM (15)
// gives 143. Anything else gives -1.
int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

void Redirect(const std::string& path, int fd)
{
    // An empty path sends the stream to /dev/null. If the open fails, the descriptor stays as the
    // child inherited it.
    const int file = ::open(path.empty() ? "/dev/null" : path.c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file >= 0) {
        ::dup2(file, fd);
        ::close(file);
    }
}

} // namespace

Environment CurrentEnvironmentWith(const Environment& changes)
{
    Environment environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Entries without '=' are skipped. The changes are applied after, so they replace
        // inherited values.
        if (equals != std::string::npos)
            environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes)
        environment[name] = value;
    return environment;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Options& options)
{
    // The argument and environment arrays are built before the fork, so the child only hands
    // pointers into them to execvpe.
    std::vector<std::string> entries;
    for (const auto& [name, value] : options.environment)
        entries.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const auto& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    for (auto& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    m_endSignal = options.deathSignal;
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
    if (m_pid == 0) {
        // Dies with the test, even when the test is killed by its timeout.
        ::prctl(PR_SET_PDEATHSIG, options.deathSignal);
        // If the test died between the fork and prctl, the child has already been reparented and
        // the death signal would never come, so it exits.
        if (::getppid() != parent)
            ::_exit(127);
        ::setpgid(0, 0); // a terminal's signals are the test's, not the child's
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
            ::signal(signal, SIG_DFL);
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        Redirect(options.outputFile, 1);
        Redirect(options.errorFile, 2);
        // Clearing the descriptor flags drops close-on-exec, so this descriptor stays open across
        // the exec under the same number.
        if (options.passFd >= 0)
            ::fcntl(options.passFd, F_SETFD, 0);
        for (const auto& [childFd, testFd] : options.givenFds)
            ::dup2(testFd, childFd); // dup2 leaves the new number open across exec
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0)
            ::_exit(127);
        if (options.core >= 0 && !PinToCore(0, options.core))
            ::_exit(127);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_status) {
        // SIGKILL cannot be caught, so a blocking reap follows at once. Any other end signal gets
        // two seconds before SIGKILL.
        if (m_endSignal == SIGKILL) {
            ::kill(m_pid, SIGKILL);
            Reap(true);
        } else {
            Signal(m_endSignal);
            if (!WaitForExit(2000ms)) {
                ::kill(m_pid, SIGKILL);
                Reap(true);
            }
        }
    }
}

bool ChildProcess::Reap(bool block)
{
    if (m_status)
        return true;
    int status = 0;
    // Only a return of this pid counts. A 0 from WNOHANG (still running) or an error leaves
    // m_status empty.
    const pid_t got = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    if (got == m_pid) {
        m_status = ExitCodeOf(status);
        return true;
    }
    return false;
}

void ChildProcess::Signal(int signal)
{
    // Reaping first means that a child already ended and collected is not signalled.
    if (!Reap(false))
        ::kill(m_pid, signal);
}

bool ChildProcess::Running() { return !Reap(false); }

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
    return m_status;
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
    Signal(SIGTERM);
    if (!WaitForExit(grace)) {
        Signal(SIGKILL);
        Reap(true);
    }
}

std::optional<int> RunToEnd(const std::vector<std::string>& command, const Environment& environment,
                            std::chrono::milliseconds limit, std::string* output)
{
    // mkstemp replaces the X's with a unique name and creates the file. Standard output and error
    // are both sent to it.
    char path[] = "/tmp/velmarin-run-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd >= 0)
        ::close(fd);
    std::optional<int> code;
    {
        // The child is destroyed at the end of this block, so a child that outran the limit is
        // killed and reaped before its output is read.
        ChildProcess child(command, {environment, "", path, path});
        code = child.WaitForExit(limit);
    }
    if (output)
        *output = ReadWholeFile(path);
    ::unlink(path);
    return code;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<std::string> ReadFirstLine(int fd, std::chrono::milliseconds limit)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd readable{fd, POLLIN, 0};
        // Waits at most 50 ms at a time, so the deadline is checked again even when nothing
        // arrives.
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[128];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
        if (text.find('\n') != std::string::npos)
            return text.substr(0, text.find('\n'));
    }
    return std::nullopt;
}
