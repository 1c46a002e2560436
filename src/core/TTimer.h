#pragma once
#include "core/Platform.h"
#include "core/TComponent.h"

// A timer that calls OnTimer every Interval milliseconds while Enabled.
// Ticks up to 5 ms late keep the schedule; after a tick that came later
// than that, the next one comes a whole interval after it: time that
// passed while the program was busy is not made up by ticks that follow
// each other closely.
class TTimer : public TComponent {
public:
    ~TTimer() override;

    bool Enabled() const { return m_enabled; }
    // Switching on asks the system for a timer. When it refuses, the timer
    // stays off and EOutOfResources ("Not enough timers available") is
    // raised, so that a later attempt asks again. Where there is no
    // application, nothing is asked for and the timer never ticks.
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;
    // What the system's timer id calls for each of its ticks.
    void SystemTick(int id);

    void ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers) override;
    void Loaded() override;

private:
    void UpdateTimer();
    void KeepToSchedule();

    bool m_enabled = true;
    int m_interval = 1000;
    int m_id = 0;
    TimerService::Clock::time_point m_due; // when the system's timer delivers the next tick
    bool m_loading = true;
};
