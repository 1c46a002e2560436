#include "SystemTimers.h"
#include "core/TTimer.h"
#include "PageCalls.h"

SystemTimers::~SystemTimers()
{
    for (const auto& [id, timer] : m_timers)
        velmarin_timer_stop(id);
}

int SystemTimers::Start(TTimer& timer, int intervalMs)
{
    // Ids are never used twice, so a tick of a timer just stopped cannot
    // pass for one of its successor's.
    const int id = ++m_lastId;
    m_timers[id] = &timer;
    velmarin_timer_start(id, intervalMs);
    return id;
}

void SystemTimers::Stop(TTimer&, int id)
{
    if (m_timers.erase(id))
        velmarin_timer_stop(id); // also drops its tick if one waits
}

void SystemTimers::Tick(int id)
{
    const auto found = m_timers.find(id);
    if (found != m_timers.end())
        found->second->SystemTick(id);
}
