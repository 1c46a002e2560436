#include "TTimer.h"
#include "Exception.h"
#include "FormError.h"
#include "FormRanges.h"
#include "FormValue.h"
#include "HandlerCall.h"
#include "PublishedHandlers.h"
#include "TimerService.h"

#include <QTimerEvent>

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
    m_id = TimerService::Current().Start(*this, m_interval);
    if (m_id == 0) {
        m_enabled = false;
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    }
}

void TTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_id)
        CallHandler(OnTimer, this);
}

void TTimer::ReadProperty(const QString& property, const FormValue& value, PublishedHandlers& handlers)
{
    if (property == QLatin1String("Enabled"))
        m_enabled = value.AsBoolean(property);
    else if (property == QLatin1String("Interval"))
        m_interval = value.AsInteger(property, kInterval);
    else if (property == QLatin1String("OnTimer"))
        OnTimer = handlers.Event(value.AsIdentifier(property), value.line);
    else
        UnknownProperty(QStringLiteral("TTimer"), property, value);
}

void TTimer::Loaded()
{
    m_loading = false;
    UpdateTimer();
}
