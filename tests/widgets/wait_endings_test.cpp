/*
 * Tests each way the wait dialog's modal run can end: its script running out, a close request from
 * the window system or the form, a quit request to the application, and a refused timer.
 * StepToNaming brings the main window to its naming step with two key presses, so the next press
 * opens the wait.
 */
#include "trick_fixture.h"

#include <QTest>
#include <QTimer>

namespace {

// A system with no timers left.
class NoTimers : public TimerService {
public:
    int Start(TTimer&, int) override { return 0; }
    void Stop(TTimer&, int) override {}
};

void StepToNaming()
{
    Form1->Show();
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Return);
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Return);
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failure.
    ASSERT_TRUE(Form1->Image3->Visible());
}

} // namespace

using WaitEndings = TrickTest;

TEST_F(WaitEndings, TheDisplayReturnsCancelWhenItsScriptEnds)
{
    Form2->Timer1->SetEnabled(true);
    const int result = Form2->ShowModal();
    Form2->Timer1->SetEnabled(false);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(TForm2Probe::TickNumber(*Form2), 111);
    EXPECT_FALSE(WidgetOf(Form2)->isVisible());
}

TEST_F(WaitEndings, ACloseRequestToTheDialogEndsTheWaitEarlyAndTheRevealFollows)
{
    StepToNaming();
    // Queued before the press because the press blocks in the dialog's modal loop; the one-second
    // delay lets some ticks pass first, hence more than zero and fewer than twenty.
    QTimer::singleShot(1000, [] { WidgetOf(Form2)->close(); }); // as the window system asks
    PressButton();
    EXPECT_LT(TForm2Probe::TickNumber(*Form2), 20) << "the wait ended early";
    EXPECT_GT(TForm2Probe::TickNumber(*Form2), 0);
    EXPECT_FALSE(WidgetOf(Form2)->isVisible());
    EXPECT_FALSE(Form2->Timer1->Enabled());
    EXPECT_TRUE(Form1->Image4->Visible());
    EXPECT_FALSE(Form1->Image3->Visible());
    EXPECT_EQ(Form1->Button1->Caption(), "Закрыть");
}

TEST_F(WaitEndings, ACloseRequestReturnsCancelToo)
{
    QTimer::singleShot(300, [] { Form2->Close(); });
    Form2->Timer1->SetEnabled(true);
    EXPECT_EQ(Form2->ShowModal(), mrCancel);
    Form2->Timer1->SetEnabled(false);
}

TEST_F(WaitEndings, AQuitRequestDuringTheWaitShowsTheRevealAndThenEndsTheLoop)
{
    int result = -1;
    // Run from inside Application->Run so that the quit request meets a running main loop.
    QTimer::singleShot(0, [&] {
        PressButton();
        PressButton();
        QTimer::singleShot(800, [] { Application->Terminate(); });
        PressButton(); // returns once the quit request has ended the wait
        result = Form2->ModalResult();
    });
    QTimer::singleShot(20000, [] { Application->EndSession(); });
    Application->Run();
    EXPECT_EQ(result, mrCancel);
    EXPECT_LT(TForm2Probe::TickNumber(*Form2), 20);
    EXPECT_TRUE(Form1->Image4->Visible());
    EXPECT_EQ(Form1->Button1->Caption(), "Закрыть");
    EXPECT_TRUE(Application->Terminated());
}

// The system refuses the timer: the error shows, the dialog does not, the
// window stays at the naming step, and the next press tries again instead
// of showing a dialog that could never close.
TEST_F(WaitEndings, ARefusedTimerShowsTheErrorAndTheNextPressTriesAgain)
{
    StepToNaming();
    NoTimers noTimers;
    Application->standIns.timers = &noTimers;
    String caption, text;
    // Queued before the press, which blocks while the error box is shown.
    AnswerNextErrorBox(&caption, &text);
    PressButton();
    Application->standIns.timers = nullptr;

    EXPECT_EQ(caption, Application->Title());
    EXPECT_EQ(text, "Not enough timers available.");
    EXPECT_FALSE(Form2->Timer1->Enabled());
    EXPECT_FALSE(WidgetOf(Form2)->isVisible());
    EXPECT_TRUE(Form1->Image3->Visible());
    EXPECT_EQ(TForm2Probe::TickNumber(*Form2), 0);

    // With timers back, this press opens the dialog, so a close is queued to end its wait.
    QTimer::singleShot(500, [] { WidgetOf(Form2)->close(); });
    PressButton();
    EXPECT_GT(TForm2Probe::TickNumber(*Form2), 0) << "the dialog ran this time";
    EXPECT_TRUE(Form1->Image4->Visible());
}
