// wait_dialog_bench
//
// Runs the program's own windows (velmarin_trick) on the current display,
// presses Button1 three times from single-shot timers, half a second apart
// so that each layer is painted as a user would see it, and times the wait
// dialog (bench/common/WaitTiming.h: Timer1's switches and ticks through
// the program's own Qt timers); the dialog's showing and hiding and the
// paints of its client area come from event filters. Then it presses a
// fourth time, which ends the program. Prints what WaitTiming reports.
#include "Boi.h"
#include "Main.h"
#include "FormWindow.h"
#include "WaitTiming.h"
#include "core/TApplication.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

class VisibilityStamps : public QObject {
public:
    explicit VisibilityStamps(WaitTiming& timing) : m_timing(timing) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_timing.DialogShown();
        if (event->type() == QEvent::Hide)
            m_timing.DialogHidden();
        return false;
    }

private:
    WaitTiming& m_timing;
};

// Each paint of the dialog's client area, with the colour it paints.
class PaintStamps : public QObject {
public:
    explicit PaintStamps(WaitTiming& timing) : m_timing(timing) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_timing.Painted(Form2->Color());
        return false;
    }

private:
    WaitTiming& m_timing;
};

} // namespace

int main(int, char* argv[])
{
    // Declared first, so that it outlives every timer of the program.
    WaitTiming timing;
    VisibilityStamps dialog(timing);
    PaintStamps client(timing);

    TApplication application(argv[0]);
    timing.Install(application);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);

    timing.WatchDialog();
    auto* dialogWindow = static_cast<FormWindow*>(Form2->Peer());
    dialogWindow->installEventFilter(&dialog);
    dialogWindow->ClientArea()->installEventFilter(&client);

    auto press = [] { dynamic_cast<QPushButton*>(Form1->Button1->Peer())->click(); };
    QTimer::singleShot(500, [&] {
        press(); // to the choice
        QTimer::singleShot(500, [&] {
            press(); // to the naming
            QTimer::singleShot(500, [&] {
                press(); // the wait: returns once the dialog has gone
                timing.Report();
                press(); // the end
            });
        });
    });
    Application->Run();
    return 0;
}
