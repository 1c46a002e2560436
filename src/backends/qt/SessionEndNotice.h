#pragma once
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns the signals that tell a program the desktop session is ending
// (logoff or shutdown: SIGTERM, SIGHUP and SIGINT) into a call on the
// user-interface thread.
class SessionEndNotice : public QObject {
public:
    explicit SessionEndNotice(std::function<void()> onEnd);
    ~SessionEndNotice() override;

private:
    std::function<void()> m_onEnd;
    std::unique_ptr<QSocketNotifier> m_listener; // watches the signal handler's socket
};
