#pragma once
#include "core/Platform.h"

#include <QObject>
#include <map>
#include <memory>

class QApplication;
class SessionEndNotice;

// Qt's precise timers: the wait dialog counts ticks, so each interval
// should be as close to its length as the system allows. They keep their
// schedule: each tick is due an interval after the last one was due, or,
// when that has passed by the time a tick is delivered, an interval after
// the delivery. (TTimer starts a late timer afresh.)
class QtTimers : public QObject, public TimerService {
public:
    int Start(TTimer& timer, int intervalMs) override;
    void Stop(TTimer& timer, int id) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::map<int, TTimer*> m_timers;
};

// The toolkit on Qt Widgets, on X11 or Wayland.
class QtPlatform : public Platform {
public:
    QtPlatform(TApplication& application, String programPath);
    ~QtPlatform() override;

    String ProgramPath() const override { return m_programPath; }
    void TitleKnown(const String& title) override;
    TShowRequest LauncherShowRequest() const override { return TShowRequest::Normal; }

    std::unique_ptr<WindowPeer> Realise(TForm& form) override;
    TimerService& Timers() override { return m_timers; }

    void RunMessageLoop() override;
    void PostQuitRequest() override;
    void EndLoops() override;
    void Post(std::function<void()> task) override;

    void ShowErrorBox(const String& caption, const String& text) override;
    void HideOwnedPopups() override;

private:
    void SetIcon();

    TApplication& m_application;
    String m_programPath;
    std::unique_ptr<QApplication> m_qt;
    QtTimers m_timers;
    std::unique_ptr<SessionEndNotice> m_sessionEnd;
};
