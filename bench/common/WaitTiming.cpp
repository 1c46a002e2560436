/*
 * Times the wait dialog by standing in for the application's timer service. Install swaps this
 * object in, and Start and Stop pass each request on to the platform's own service while stamping
 * the watched timer's first switch-on and latest switch-off. WatchDialog wraps Timer1's tick
 * handler so that each tick records stamps on entry and exit, and DialogShown, DialogHidden and
 * Painted add their own stamps. Report turns all stamps into offsets from the switch-on, so
 * Install and WatchDialog must run before Timer1 starts.
 */
#include "WaitTiming.h"
#include "Boi.h"
#include "Main.h"
#include "core/TApplication.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

double StampMs()
{
    // The counter's frequency is fixed while the system runs, so it is read once: 10 MHz, for
    // example, gives 10000 ticks per millisecond.
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / ticksPerMs;
}
#else
#include <time.h>

double StampMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}
#endif

void WaitTiming::Install(TApplication& application)
{
    // Kept before taking over the application's timers, since every Start and Stop is forwarded to
    // it.
    m_programs = &application.GetPlatform().Timers();
    application.standIns.timers = this;
    m_ticks.reserve(200);
    m_paints.reserve(1000);
}

void WaitTiming::WatchDialog()
{
    m_watched = Form2->Timer1;
    // The old handler is moved into the wrapper, so it still runs once per tick, between the two
    // stamps.
    m_watched->OnTimer = [this, tick = std::move(m_watched->OnTimer)](TObject* sender) {
        const double start = StampMs();
        tick(sender);
        m_ticks.push_back({start, StampMs()});
    };
}

// The program starts a late timer afresh; only the first start is the
// switch, and the last stop.
int WaitTiming::Start(TTimer& timer, int intervalMs)
{
    if (&timer == m_watched && !m_switchedOn)
        m_switchedOn = StampMs();
    return m_programs->Start(timer, intervalMs);
}

void WaitTiming::Stop(TTimer& timer, int id)
{
    if (&timer == m_watched)
        m_switchedOff = StampMs();
    m_programs->Stop(timer, id);
}

void WaitTiming::DialogShown()
{
    if (!m_shown)
        m_shown = StampMs();
}

void WaitTiming::DialogHidden()
{
    // A hide before any show is ignored, and only the first hide after a show counts.
    if (m_shown && !m_hidden)
        m_hidden = StampMs();
}

void WaitTiming::Painted(TColor colour)
{
    m_paints.push_back({StampMs(), colour});
}

std::optional<double> WaitTiming::FirstPaint(TColor colour, double from, double until) const
{
    // Paints are appended in time order, so the first match is the earliest paint of that colour
    // in [from, until).
    for (const Paint& paint : m_paints)
        if (paint.at >= from && paint.at < until && paint.colour == colour)
            return paint.at;
    return std::nullopt;
}

void WaitTiming::Report() const
{
    // Without both stamps there is no origin for the offsets, so only the error line is printed.
    if (!m_switchedOn || !m_switchedOff) {
        std::printf("error=Timer1 was not switched on and off\n");
        std::fflush(stdout);
        return;
    }
    const double on = *m_switchedOn;
    std::printf("ticks=%zu\n", m_ticks.size());
    std::printf("duration_ms=%.3f\n", *m_switchedOff - on);
    if (m_shown)
        std::printf("dialog_shown_ms=%.3f\n", *m_shown - on);
    if (m_hidden)
        std::printf("dialog_hidden_ms=%.3f\n", *m_hidden - on);
    std::printf("caption_after=%s\n",
                Form1->Button1->Caption() == "Закрыть" ? "Закрыть" : "other");
    std::printf("reveal_visible=%d\n", Form1->Image4->Visible() ? 1 : 0);
    for (std::size_t k = 0; k < m_ticks.size(); ++k) {
        // Tick 0 entered 103.5 ms after the switch-on prints a lateness of 3.5 ms.
        const double start = m_ticks[k].start - on;
        std::printf("tick %zu %.3f %.3f %.3f\n", k, start, m_ticks[k].end - on,
                    start - 100.0 * double(k + 1));
    }
    // A yellow paint must come between the two ticks, or the flash was
    // never on screen.
    for (const std::size_t flash : {70u, 100u}) {
        // A flash needs ticks flash, flash + 1 and flash + 2, so with fewer than flash + 3 ticks
        // it is skipped and prints no line.
        if (m_ticks.size() <= flash + 2)
            continue;
        const auto yellow = FirstPaint(clYellow, m_ticks[flash].end, m_ticks[flash + 1].start);
        // Black counts only after tick flash + 1 has ended, so the yellow of tick flash's paint
        // cannot be mistaken for its end.
        const auto black = FirstPaint(clBlack, m_ticks[flash + 1].end, m_ticks[flash + 2].start);
        if (yellow && black)
            std::printf("flash %zu %.3f %.3f\n", flash, *yellow - on, *black - on);
        else
            std::printf("flash %zu none\n", flash);
    }
    std::fflush(stdout);
}
