#pragma once
#include "core/Platform.h"

#include <map>

// TTimer's ticks on the page's timers (page.js): each tick is aimed at a
// fixed deadline, the timer's start plus a whole number of intervals,
// and never re-armed from when the last one came, which would add the
// page's lateness up tick after tick. Deadlines the page missed (a tab in
// the background, a busy page) are skipped, not replayed: at most one
// tick of a timer waits in the queue. The clock is the page's
// (performance.now, what steady_clock reads here).
class SystemTimers final : public TimerService {
public:
    SystemTimers() = default;
    ~SystemTimers() override;
    SystemTimers(const SystemTimers&) = delete;
    SystemTimers& operator=(const SystemTimers&) = delete;

    int Start(TTimer& timer, int intervalMs) override;
    void Stop(TTimer& timer, int id) override;
    // A tick came through the queue.
    void Tick(int id);

private:
    std::map<int, TTimer*> m_timers;
    int m_lastId = 0;
};
