/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call of onEnd on the thread running Qt's event loop. The
 * handler writes one byte into a socket pair, and a QSocketNotifier on the other end drains it and
 * calls onEnd.
 */
#include "SessionEndNotice.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler writes to index 1 and the notifier reads index 0; each is -1 when closed or never
// opened.
int g_pipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
}
} // namespace

// A signal handler may do next to nothing, so it writes a byte to a socket
// that the user-interface thread watches.
SessionEndNotice::SessionEndNotice(std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
{
    // If the pair cannot be made, no handler is installed and onEnd is never called.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    auto notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // One read takes up to 16 bytes, so signals close together may give a single call.
        [[maybe_unused]] const auto got = ::read(g_pipe[0], bytes, sizeof bytes);
        m_onEnd();
    });
    m_listener = std::move(notifier);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

SessionEndNotice::~SessionEndNotice()
{
    // The default actions return before the socket closes, so the handler never writes to a closed
    // descriptor.
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    m_listener.reset();
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
