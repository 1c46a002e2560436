#pragma once
#include <QObject>
#include <functional>
#include <memory>

// Turns the platform's notice that the desktop session is ending (logoff
// or shutdown) into a call on the user-interface thread: SIGTERM, SIGHUP
// and SIGINT on Unix, WM_ENDSESSION on Windows.
class SessionEndNotice : public QObject {
public:
    explicit SessionEndNotice(std::function<void()> onEnd);
    ~SessionEndNotice() override;

private:
    std::function<void()> m_onEnd;
    std::unique_ptr<QObject> m_listener; // the platform's own
};
