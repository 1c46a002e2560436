#include "TTimer.h"
#include "HandlerCall.h"
#include "PublishedHandlers.h"
#include "TimerService.h"
#include "core/Exception.h"
#include "core/FormValue.h"

#include <QTimerEvent>

namespace {
// How late a tick may come and still keep the schedule: a quiet system
// delivers within a millisecond or two.
constexpr std::chrono::milliseconds kLateTick{5};
} // namespace

TTimer::TTimer(QObject* owner) : QObject(owner) {}

TTimer::~TTimer()
{
    if (m_id)
        TimerService::Current().Stop(*this, m_id);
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
    if (m_loading)
        return;
    if (m_id) {
        TimerService::Current().Stop(*this, m_id);
        m_id = 0;
    }
    if (!m_enabled || m_interval <= 0 || !OnTimer)
        return;
    TimerService& timers = TimerService::Current();
    m_id = timers.Start(*this, m_interval);
    m_due = timers.Now() + std::chrono::milliseconds(m_interval);
    if (m_id == 0) {
        m_enabled = false;
        throw EOutOfResources("Not enough timers available");
    }
}

void TTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_id)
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
    TimerService& timers = TimerService::Current();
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
    if (property == "Enabled")
        m_enabled = value.AsBoolean(property);
    else if (property == "Interval")
        m_interval = value.AsInteger(property, kInterval);
    else if (property == "OnTimer")
        OnTimer = handlers.Event(value.AsIdentifier(property), value.line);
    else
        UnknownProperty("TTimer", property, value);
}

void TTimer::Loaded()
{
    m_loading = false;
    UpdateTimer();
}
