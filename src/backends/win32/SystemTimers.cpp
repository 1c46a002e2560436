#include "SystemTimers.h"
#include "Guarded.h"
#include "core/TTimer.h"

#include <mmsystem.h>

namespace {
constexpr UINT kFineResolutionMs = 1;

// The calls that set the system's timer resolution, from the multimedia
// library, loaded from the system's folder when a timer first runs:
// linked in, it and the libraries it loads would cost every start-up
// some milliseconds.
using PeriodCall = MMRESULT(WINAPI*)(UINT);
struct ResolutionCalls {
    PeriodCall begin = nullptr;
    PeriodCall end = nullptr;
};

const ResolutionCalls& Resolution()
{
    static const ResolutionCalls calls = [] {
        ResolutionCalls found;
        if (HMODULE library = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.begin = reinterpret_cast<PeriodCall>(GetProcAddress(library, "timeBeginPeriod"));
            found.end = reinterpret_cast<PeriodCall>(GetProcAddress(library, "timeEndPeriod"));
        }
        return found;
    }();
    return calls;
}
} // namespace

SystemTimers::~SystemTimers()
{
    for (const auto& [id, timer] : m_timers)
        KillTimer(m_messages.Handle(), id);
    m_timers.clear();
    FollowResolution();
}

int SystemTimers::Start(TTimer& timer, int intervalMs)
{
    HWND window = m_messages.Handle();
    if (!window)
        return 0;
    // Ids are never used twice, so a tick of a timer just stopped cannot
    // pass for one of its successor's.
    const UINT_PTR id = ++m_lastId;
    if (id > UINT_PTR(INT_MAX) || !SetTimer(window, id, UINT(intervalMs), nullptr))
        return 0;
    m_timers[id] = &timer;
    FollowResolution();
    return int(id);
}

void SystemTimers::Stop(TTimer&, int id)
{
    if (m_timers.erase(UINT_PTR(id)))
        KillTimer(m_messages.Handle(), UINT_PTR(id)); // also drops its tick if one waits
    FollowResolution();
}

void SystemTimers::FollowResolution()
{
    const bool wanted = !m_timers.empty();
    if (wanted == m_fineResolution)
        return;
    const ResolutionCalls& calls = Resolution();
    if (wanted)
        m_fineResolution = calls.begin && calls.end && calls.begin(kFineResolutionMs) == TIMERR_NOERROR;
    else {
        calls.end(kFineResolutionMs);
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
