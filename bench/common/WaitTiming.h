#pragma once
#include "core/Colors.h"
#include "core/Platform.h"

#include <optional>
#include <vector>

class TApplication;

// Milliseconds on the system's finest monotonic clock (the performance
// counter on Windows, CLOCK_MONOTONIC elsewhere), for stamps that are only
// ever subtracted from each other.
double StampMs();

// How the wait dialog keeps its time, as the benchmarks of both platforms
// take it:
//   - Timer1 being switched on and off, as the timer service that stands in
//     for the application's, handing each request on to the platform's own,
//     so that nothing about the timers themselves changes;
//   - every tick, by wrapping Timer1's OnTimer: the stamp is taken when the
//     tick's handler is entered, and its lateness is measured against
//     (k + 1) x 100 ms after Timer1 was switched on;
//   - the dialog appearing and going, and each paint of its client area
//     with the colour it paints, as the benchmark's backend hooks report
//     them: a flash lasts from the first yellow paint after tick 70 (or
//     100) to the first black one after tick 71 (or 101).
// Switching Timer1 off is the first thing the main window does after
// ShowModal returns, so that stamp ends the dialog's whole duration.
class WaitTiming final : public TimerService {
public:
    // Stands in for the application's timers from here on; the object must
    // outlive every timer of the application.
    void Install(TApplication& application);
    // Once the wait dialog exists: times its Timer1.
    void WatchDialog();

    void DialogShown();
    void DialogHidden();
    void Painted(TColor colour);

    // Prints key=value lines, one "tick K START_MS END_MS LATENESS_MS" line
    // per tick and one "flash K YELLOW_MS BLACK_MS" line for each flash, K
    // being the tick that turned the dialog yellow, all times in
    // milliseconds from Timer1 being switched on.
    void Report() const;

    int Start(TTimer& timer, int intervalMs) override;
    void Stop(TTimer& timer, int id) override;
    Clock::time_point Now() const override { return m_programs->Now(); }

private:
    struct Tick { double start, end; };
    struct Paint { double at; TColor colour; };
    std::optional<double> FirstPaint(TColor colour, double from, double until) const;

    TimerService* m_programs = nullptr; // the platform's own
    TTimer* m_watched = nullptr;
    std::optional<double> m_switchedOn, m_switchedOff, m_shown, m_hidden;
    std::vector<Tick> m_ticks;
    std::vector<Paint> m_paints;
};
