#include "core/TTimer.h"
#include "test_application.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = TimerService::Clock;

// Precise timers as Qt runs them, on a clock the test moves. When a tick is
// delivered, the timer's next one is due an interval after this one was
// due, or, when that has already passed, an interval after the delivery.
class SimulatedTimers : public TimerService {
public:
    int Start(TTimer& target, int intervalMs) override
    {
        const std::chrono::milliseconds interval(intervalMs);
        m_timers.push_back({&target, ++m_lastId, interval, m_now + interval});
        return m_lastId;
    }
    void Stop(TTimer&, int id) override
    {
        std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
    }
    Clock::time_point Now() const override { return m_now; }

    // The thread is busy: the clock moves on, nothing is delivered.
    void Stall(std::chrono::milliseconds busy) { m_now += busy; }

    // Delivers every tick that falls due until the clock shows until.
    void RunUntil(Clock::duration until)
    {
        for (;;) {
            auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                         [](const Timer& a, const Timer& b) { return a.due < b.due; });
            if (next == m_timers.end() || next->due > m_start + until) {
                m_now = std::max(m_now, m_start + until);
                return;
            }
            m_now = std::max(m_now, next->due);
            next->due += next->interval;
            if (next->due < m_now)
                next->due = m_now + next->interval;
            next->target->SystemTick(next->id); // as the system's timer delivers it
        }
    }

    Clock::duration Elapsed() const { return m_now - m_start; }

private:
    struct Timer {
        TTimer* target;
        int id;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };
    const Clock::time_point m_start = Clock::time_point() + 1h;
    Clock::time_point m_now = m_start;
    std::vector<Timer> m_timers;
    int m_lastId = 0;
};

struct Stall {
    const char* what;
    std::chrono::milliseconds busy; // how long the handler of tick 2 takes
    std::vector<int> ticks;         // when the first seven ticks come, in ms
};
void PrintTo(const Stall& c, std::ostream* os) { *os << c.what; }

class TimerSchedule : public ::testing::TestWithParam<Stall> {
protected:
    // The timers are the application's; the simulated ones stand in for
    // the platform's.
    void SetUp() override
    {
        app = MakeTestApplication();
        Application->standIns.timers = &timers;
    }
    SimulatedTimers timers;
    std::unique_ptr<TApplication> app;
};

} // namespace

// A 100 ms timer whose handler stalls on its third tick, as a slow
// repaint or a busy machine would.
TEST_P(TimerSchedule, KeepsItsTimeOrStartsAfreshAfterALateTick)
{
    const Stall& c = GetParam();
    std::vector<int> ticks;
    TTimer timer;
    timer.SetInterval(100);
    timer.OnTimer = [&](TObject*) {
        ticks.push_back(int(std::chrono::duration_cast<std::chrono::milliseconds>(timers.Elapsed()).count()));
        if (ticks.size() == 3)
            timers.Stall(c.busy);
    };
    timer.Loaded(); // Enabled by default: the timer starts now
    timers.RunUntil(c.ticks.back() * 1ms);
    EXPECT_EQ(ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerSchedule, ::testing::Values(
    Stall{"no stall", 0ms, {100, 200, 300, 400, 500, 600, 700}},
    // The next tick comes 2 ms late and the schedule stays.
    Stall{"a tick 2 ms late", 102ms, {100, 200, 300, 402, 500, 600, 700}},
    // The next tick comes 60 ms late, and every later one comes later by
    // as much: no tick follows it within 40 ms.
    Stall{"a tick 60 ms late", 160ms, {100, 200, 300, 460, 560, 660, 760}},
    // Two intervals pass while the handler is busy: one tick is late, none
    // are made up.
    Stall{"two intervals missed", 250ms, {100, 200, 300, 550, 650, 750, 850}}));
