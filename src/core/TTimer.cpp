#include "core/TTimer.h"
#include "core/Exception.h"
#include "core/PropertyTable.h"
#include "core/TApplication.h"

namespace {
// How late a tick may come and still keep the schedule: a quiet system
// delivers within a millisecond or two.
constexpr std::chrono::milliseconds kLateTick{5};

TimerService& Timers() { return Application->Timers(); }
} // namespace

TTimer::~TTimer()
{
    if (m_id && Application)
        Timers().Stop(*this, m_id);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Without an application, as where a resource is only read, there is
    // no system to ask for a timer: the timer keeps its settings and runs
    // nothing.
    if (m_loading || !Application)
        return;
    if (m_id) {
        Timers().Stop(*this, m_id);
        m_id = 0;
    }
    if (!m_enabled || m_interval <= 0 || !OnTimer)
        return;
    TimerService& timers = Timers();
    m_id = timers.Start(*this, m_interval);
    m_due = timers.Now() + std::chrono::milliseconds(m_interval);
    if (m_id == 0) {
        m_enabled = false;
        throw EOutOfResources("Not enough timers available");
    }
}

void TTimer::SystemTick(int id)
{
    if (id != m_id || id == 0)
        return;
    KeepToSchedule();
    CallHandler(OnTimer, this);
}

// The system's timer would deliver the next tick when this one was due
// plus an interval, which after a late tick is soon after it. A late tick
// starts a fresh timer instead, from now; should the system refuse one,
// the old timer keeps running.
void TTimer::KeepToSchedule()
{
    TimerService& timers = Timers();
    const TimerService::Clock::time_point now = timers.Now();
    const std::chrono::milliseconds interval(m_interval);
    if (now - m_due > kLateTick) {
        if (const int fresh = timers.Start(*this, m_interval)) {
            timers.Stop(*this, m_id);
            m_id = fresh;
            m_due = now + interval;
            return;
        }
    }
    m_due += interval;
    if (m_due < now)
        m_due = now + interval;
}

void TTimer::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    static const PropertyRow<TTimer> properties[] = {
        {"Enabled", [](TTimer& t, const PropertyRead& r) { t.m_enabled = r.Boolean(); }},
        {"Interval", [](TTimer& t, const PropertyRead& r) { t.m_interval = r.Integer(kInterval); }},
        {"OnTimer", [](TTimer& t, const PropertyRead& r) { t.OnTimer = r.Handler(); }},
    };
    if (!ReadFromTable<TTimer>(properties, *this, {property, value, handlers}))
        UnknownProperty("TTimer", property, value);
}

void TTimer::Loaded()
{
    m_loading = false;
    UpdateTimer();
}
