/*
 * Drives the main window through its four steps, checking before each press which picture layer
 * alone is visible and what the button says. The first test runs the real message loop. Its
 * presses are queued on a zero-delay timer so they run inside Application->Run(), and a 30-second
 * timer ends the loop if nothing else does. The wait dialog's timer handler is wrapped so its
 * ticks can be counted. The second test checks that clicking a layer or pressing Esc leaves the
 * step alone, while Space or a click on the button advances it.
 */
#include "trick_fixture.h"

#include <QTest>
#include <QTimer>

namespace {

// Which layer is visible, as a number 1 to 4; 0 unless exactly one is.
int VisibleLayer()
{
    const bool visible[] = {Form1->Image1->Visible(), Form1->Image2->Visible(),
                            Form1->Image3->Visible(), Form1->Image4->Visible()};
    // count turns zero or several visible layers into 0; Image1 and Image3 both visible gives
    // count 2, so 0.
    int layer = 0, count = 0;
    for (int i = 0; i < 4; ++i)
        if (visible[i]) {
            layer = i + 1;
            ++count;
        }
    return count == 1 ? layer : 0;
}

struct Step {
    const char* name;
    int layer;
    const char* caption;
};

// Each entry is the state expected before the press that follows it, so the fourth shows the
// closing caption.
const Step kSteps[] = {
    {"greeting", 1, "Далее..."},
    {"choice", 2, "Далее..."},
    {"naming", 3, "Далее..."},
    {"reveal", 4, "Закрыть"},
};

} // namespace

using StepSequence = TrickTest;

// One whole run at its real pace: the third press shows the wait dialog
// for its 111 ticks, the fourth ends the message loop.
TEST_F(StepSequence, EachPressAdvancesOneStepAndTheFourthEndsTheProgram)
{
    int ticks = 0;
    // The original handler is kept so the wrapper counts the tick and then forwards it; without
    // forwarding, the dialog's script would never run.
    const auto tick = Form2->Timer1->OnTimer;
    Form2->Timer1->OnTimer = [&](TObject* sender) {
        ++ticks;
        tick(sender);
    };
    QStringList seen;
    bool timedOut = false;
    // Runs once the loop has started, so each press and the dialog's timer are handled by a live
    // loop.
    QTimer::singleShot(0, [&] {
        for (const Step& step : kSteps) {
            EXPECT_EQ(VisibleLayer(), step.layer) << step.name;
            EXPECT_EQ(Form1->Button1->Caption(), step.caption) << step.name;
            seen << step.name;
            PressButton();
        }
    });
    // If the fourth press never ends the loop, this stops it and records the timeout instead of
    // letting the test hang.
    QTimer::singleShot(30000, [&] {
        timedOut = true;
        Application->EndSession();
    });
    Application->Run();

    // Stops here after a timeout, since the counts below would then say nothing.
    ASSERT_FALSE(timedOut) << "the fourth press did not end the message loop";
    EXPECT_EQ(seen, QStringList({"greeting", "choice", "naming", "reveal"}));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(ticks, 111);
    EXPECT_EQ(TForm2Probe::TickNumber(*Form2), 111);
    // 3 is 111 mod 4, the frame left after the last of the 111 ticks.
    EXPECT_EQ(TForm2Probe::FrameIndex(*Form2), 3);
    EXPECT_FALSE(Form2->Timer1->Enabled());
    EXPECT_FALSE(WidgetOf(Form2)->isVisible());
    EXPECT_EQ(VisibleLayer(), 4) << "no fifth state";
}

TEST_F(StepSequence, ClickingAPictureLayerDoesNothing)
{
    Form1->Show();
    // The click lands inside the first layer, away from the button.
    QTest::mouseClick(WidgetOf(Form1->Image1), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(VisibleLayer(), 1);
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Escape);
    EXPECT_EQ(VisibleLayer(), 1) << "Esc does nothing";
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Space);
    EXPECT_EQ(VisibleLayer(), 2) << "Space presses the button";
    QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
    EXPECT_EQ(VisibleLayer(), 3) << "so does a click";
}
