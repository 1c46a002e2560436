#pragma once
#include "TComponent.h"

#include <QObject>
#include <functional>

// A timer that calls OnTimer every Interval milliseconds while Enabled.
class TTimer : public QObject, public TComponent {
public:
    explicit TTimer(QObject* owner);
    ~TTimer() override;

    bool Enabled() const { return m_enabled; }
    // Switching on asks the system for a timer. When it refuses, the
    // timer stays off and EOutOfResources is raised, so that a later
    // attempt asks again.
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);

    std::function<void(TObject*)> OnTimer;

    void ReadProperty(const QString& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateTimer();

    bool m_enabled = true;
    int m_interval = 1000;
    int m_id = 0;
    bool m_loading = true;
};
