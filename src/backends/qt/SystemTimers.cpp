/*
 * Maps Qt's timer ids to TTimers and hands each tick to its timer's SystemTick.
 */
#include "SystemTimers.h"
#include "core/TTimer.h"

#include <QTimerEvent>

int SystemTimers::Start(TTimer& timer, int intervalMs)
{
    const int id = startTimer(intervalMs, Qt::PreciseTimer);
    // Qt returns 0 when it cannot start a timer, and nothing is recorded then.
    if (id)
        m_timers[id] = &timer;
    return id;
}

void SystemTimers::Stop(TTimer&, int id)
{
    killTimer(id);
    m_timers.erase(id);
}

void SystemTimers::timerEvent(QTimerEvent* event)
{
    const auto found = m_timers.find(event->timerId());
    if (found != m_timers.end())
        found->second->SystemTick(event->timerId());
}
