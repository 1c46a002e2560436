// wait_dialog_bench
//
// Runs the program's own windows (velmarin_trick) on the current display,
// presses Button1 three times from single-shot timers, half a second apart
// so that each layer is painted as a user would see it, and times the wait
// dialog:
//   - Timer1 being switched on and off, by a timer service that stamps
//     each request and hands it on to the program's own (Qt's precise
//     timers), so nothing about the timers themselves changes;
//   - every tick, by wrapping Timer1's OnTimer: the stamp is taken when the
//     tick's handler is entered, and its lateness is measured against
//     (k + 1) x 100 ms after Timer1 was switched on;
//   - the dialog appearing and going, by an event filter;
//   - the two flashes, by an event filter on the dialog's client area that
//     stamps each of its paints with the colour it paints: a flash lasts
//     from the first yellow paint after tick 70 (or 100) to the first
//     black one after tick 71 (or 101).
// Switching Timer1 off is the first thing the main window does after
// ShowModal returns, so that stamp ends the dialog's whole duration.
// Then it presses a fourth time, which ends the program.
//
// Prints key=value lines, one "tick K START_MS END_MS LATENESS_MS" line
// per tick and one "flash K YELLOW_MS BLACK_MS" line for each flash, K
// being the tick that turned the dialog yellow, all times in milliseconds
// from Timer1 being switched on.
#include "Boi.h"
#include "Main.h"
#include "QtWindow.h"
#include "core/TApplication.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class StampingTimers : public TimerService {
public:
    TimerService* programs = nullptr; // the platform's, once the application has made it
    TTimer* watched = nullptr;
    std::optional<Clock::time_point> switchedOn, switchedOff;

    // The program starts a late timer afresh; only the first start is the
    // switch, and the last stop.
    int Start(TTimer& timer, int intervalMs) override
    {
        if (&timer == watched && !switchedOn)
            switchedOn = Clock::now();
        return programs->Start(timer, intervalMs);
    }
    void Stop(TTimer& timer, int id) override
    {
        if (&timer == watched)
            switchedOff = Clock::now();
        programs->Stop(timer, id);
    }
};

class VisibilityStamps : public QObject {
public:
    std::optional<Clock::time_point> shown, hidden;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !shown)
            shown = Clock::now();
        if (event->type() == QEvent::Hide && shown && !hidden)
            hidden = Clock::now();
        return false;
    }
};

// Each paint of the dialog's client area, with the colour it paints.
class PaintStamps : public QObject {
public:
    struct Paint { Clock::time_point at; TColor colour; };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back({Clock::now(), Form2->Color()});
        return false;
    }
};

struct Tick { Clock::time_point start, end; };

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The first paint in the colour from one moment until another, if any.
std::optional<Clock::time_point> FirstPaint(const PaintStamps& stamps, TColor colour,
                                            Clock::time_point from, Clock::time_point until)
{
    for (const PaintStamps::Paint& paint : stamps.paints)
        if (paint.at >= from && paint.at < until && paint.colour == colour)
            return paint.at;
    return std::nullopt;
}

void Report(const StampingTimers& timers, const VisibilityStamps& dialog,
            const PaintStamps& client, const std::vector<Tick>& ticks)
{
    if (!timers.switchedOn || !timers.switchedOff) {
        std::printf("error=Timer1 was not switched on and off\n");
        return;
    }
    const Clock::time_point on = *timers.switchedOn;
    std::printf("ticks=%zu\n", ticks.size());
    std::printf("duration_ms=%.3f\n", Ms(on, *timers.switchedOff));
    if (dialog.shown)
        std::printf("dialog_shown_ms=%.3f\n", Ms(on, *dialog.shown));
    if (dialog.hidden)
        std::printf("dialog_hidden_ms=%.3f\n", Ms(on, *dialog.hidden));
    std::printf("caption_after=%s\n",
                Form1->Button1->Caption() == "Закрыть" ? "Закрыть" : "other");
    std::printf("reveal_visible=%d\n", Form1->Image4->Visible() ? 1 : 0);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const double start = Ms(on, ticks[k].start);
        std::printf("tick %zu %.3f %.3f %.3f\n", k, start, Ms(on, ticks[k].end),
                    start - 100.0 * double(k + 1));
    }
    // A yellow paint must come between the two ticks, or the flash was
    // never on screen.
    for (const std::size_t flash : {70u, 100u}) {
        if (ticks.size() <= flash + 2)
            continue;
        const auto yellow = FirstPaint(client, clYellow, ticks[flash].end, ticks[flash + 1].start);
        const auto black = FirstPaint(client, clBlack, ticks[flash + 1].end, ticks[flash + 2].start);
        if (yellow && black)
            std::printf("flash %zu %.3f %.3f\n", flash, Ms(on, *yellow), Ms(on, *black));
        else
            std::printf("flash %zu none\n", flash);
    }
    std::fflush(stdout);
}

} // namespace

int main(int, char* argv[])
{
    // Declared first, so that it outlives every timer of the program.
    StampingTimers timers;
    VisibilityStamps dialog;
    PaintStamps client;
    std::vector<Tick> ticks;
    ticks.reserve(200);

    TApplication application(argv[0]);
    timers.programs = &application.GetPlatform().Timers();
    application.standIns.timers = &timers;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);

    timers.watched = Form2->Timer1;
    auto* dialogWindow = static_cast<QtWindow*>(Form2->Peer());
    dialogWindow->installEventFilter(&dialog);
    dialogWindow->ClientArea()->installEventFilter(&client);
    client.paints.reserve(1000);
    Form2->Timer1->OnTimer = [&ticks, tick = std::move(Form2->Timer1->OnTimer)](TObject* sender) {
        const Clock::time_point start = Clock::now();
        tick(sender);
        ticks.push_back({start, Clock::now()});
    };

    auto press = [] { dynamic_cast<QPushButton*>(Form1->Button1->Peer())->click(); };
    QTimer::singleShot(500, [&] {
        press(); // to the choice
        QTimer::singleShot(500, [&] {
            press(); // to the naming
            QTimer::singleShot(500, [&] {
                press(); // the wait: returns once the dialog has gone
                Report(timers, dialog, client, ticks);
                press(); // the end
            });
        });
    });
    Application->Run();
    return 0;
}
