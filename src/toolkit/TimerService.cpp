#include "TimerService.h"

#include <QObject>

namespace {

// Qt's precise timers: the wait dialog counts ticks, so each interval
// should be as close to its length as the system allows. They keep their
// schedule: each tick is due an interval after the last one was due, or,
// when that has passed by the time a tick is delivered, an interval after
// the delivery. (TTimer starts a late timer afresh.)
class QtTimers : public TimerService {
public:
    int Start(QObject& target, int intervalMs) override
    {
        return target.startTimer(intervalMs, Qt::PreciseTimer);
    }
    void Stop(QObject& target, int id) override { target.killTimer(id); }
};

QtTimers g_qtTimers;
TimerService* g_current = &g_qtTimers;

} // namespace

TimerService& TimerService::Current() { return *g_current; }

void TimerService::Install(TimerService* service) { g_current = service ? service : &g_qtTimers; }
