#include "SystemTimers.h"
#include "Guarded.h"
#include "core/TTimer.h"

#include <mmsystem.h>

namespace {
constexpr UINT kFineResolutionMs = 1;
} // namespace

SystemTimers::~SystemTimers()
{
    for (const auto& [id, timer] : m_timers)
        KillTimer(m_window, id);
    m_timers.clear();
    FollowResolution();
}

int SystemTimers::Start(TTimer& timer, int intervalMs)
{
    if (!m_window)
        return 0;
    // Ids are never used twice, so a tick of a timer just stopped cannot
    // pass for one of its successor's.
    const UINT_PTR id = ++m_lastId;
    if (id > UINT_PTR(INT_MAX) || !SetTimer(m_window, id, UINT(intervalMs), nullptr))
        return 0;
    m_timers[id] = &timer;
    FollowResolution();
    return int(id);
}

void SystemTimers::Stop(TTimer&, int id)
{
    if (m_timers.erase(UINT_PTR(id)))
        KillTimer(m_window, UINT_PTR(id)); // also drops its tick if one waits
    FollowResolution();
}

void SystemTimers::FollowResolution()
{
    const bool wanted = !m_timers.empty();
    if (wanted == m_fineResolution)
        return;
    if (wanted)
        m_fineResolution = timeBeginPeriod(kFineResolutionMs) == TIMERR_NOERROR;
    else {
        timeEndPeriod(kFineResolutionMs);
        m_fineResolution = false;
    }
}

void SystemTimers::Tick(UINT_PTR id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    TTimer& timer = *found->second;
    Guarded([&] { timer.SystemTick(int(id)); });
}

bool SystemTimers::Take(UINT message, WPARAM wParam)
{
    if (message != WM_TIMER)
        return false;
    Tick(UINT_PTR(wParam));
    return true;
}
