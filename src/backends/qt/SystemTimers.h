#pragma once
#include "core/Platform.h"

#include <QObject>
#include <map>

// Qt's precise timers: the wait dialog counts ticks, so each interval
// should be as close to its length as the system allows. They keep their
// schedule: each tick is due an interval after the last one was due, or,
// when that has passed by the time a tick is delivered, an interval after
// the delivery. (TTimer starts a late timer afresh.)
class SystemTimers : public QObject, public TimerService {
public:
    int Start(TTimer& timer, int intervalMs) override;
    void Stop(TTimer& timer, int id) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::map<int, TTimer*> m_timers;
};
