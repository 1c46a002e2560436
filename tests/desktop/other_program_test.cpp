// The trick beside another program, as on a person's desktop: the user
// goes over to that program during the wait, or one of its windows passes
// over the wait dialog.
#include "artefacts.h"
#include "other_program.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AnotherProgram, KeepsTheActivationTheUserGaveItDuringTheWait)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    run.PressOnToTheWait();
    if (HasFatalFailure())
        return;
    const XWindow dialog = run.WaitForDialog();
    ASSERT_TRUE(run.WaitForActive(dialog));

    // The user goes over to another program, right of the main window.
    OtherProgram other(desktop, {800, 40});
    const XWindow otherWindow = other.Window();
    run.Mouse().Click(x.ClientRect(otherWindow).center());
    ASSERT_TRUE(run.WaitForActive(otherWindow));
    KeepScreenshot(desktop, "other-program-active");

    ASSERT_TRUE(run.WaitForDialogGone());
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepScreenshot(desktop, "reveal-behind-the-other-program");
    EXPECT_FALSE(WaitUntil([&] { return x.ActiveWindow() != otherWindow; }, 1s))
        << "the main window took the activation back";
    // An Enter goes to that program, not to the trick.
    run.Keyboard().Key("Return");
    EXPECT_EQ(other.Process().WaitForExit(5s), OtherProgram::buttonExitCode) << "the Enter missed the other program";
    run.Settle();
    EXPECT_TRUE(run.Process().Running()) << "the Enter reached the trick";
    EXPECT_EQ(run.VisibleLayer(), Layer::Reveal);

    // The user comes back with a click on the picture: the button has the
    // focus, and Enter presses it.
    run.Mouse().Click(run.OnScreen({400, 200}));
    ASSERT_TRUE(run.WaitForActive(main));
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

TEST(AnotherProgram, WindowPassingOverTheDialogWipesTheSpinnerUntilTheNextTick)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    run.MainWindow();
    run.PressOnToTheWait();
    if (HasFatalFailure())
        return;
    const XWindow dialog = run.WaitForDialog();
    const QRect client = run.DialogClientRect(dialog);
    const QRect cell(client.topLeft() + QPoint(1, 1), QSize(50, 50)); // where the spinner turns
    const QRgb red = qRgb(255, 0, 0);
    // The other program's window waits in the screen's corner, clear of
    // both of the program's windows.
    const QPoint away(desktop.ScreenSize().width() - client.width(), desktop.ScreenSize().height() - client.height());
    const XWindow other = x.CreateWindow(QRect(away, client.size()), red);
    std::this_thread::sleep_for(1s); // well into the first message, far from the flashes

    // Right after a tick, so that the next one is a whole interval away,
    // the window passes over the dialog and goes.
    const QImage earlier = x.Grab(cell);
    QImage drawn;
    ASSERT_TRUE(WaitUntil([&] { return (drawn = x.Grab(cell)) != earlier; }, 1s, 1ms)) << "the spinner does not turn";
    ASSERT_FALSE(Uniform(drawn, drawn.rect(), qRgb(0, 0, 0))) << "no spinner frame to wipe out";
    x.MoveWindow(other, client.topLeft());
    x.MoveWindow(other, away);

    // What the cell shows from then on, until two frames have come: at
    // first what the window left there (red), until the program has
    // painted the part it uncovered.
    std::vector<QImage> seen;
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (frames < 2 && std::chrono::steady_clock::now() < end) {
        const QImage now = x.Grab(cell);
        if (!seen.empty() && now == seen.back()) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        seen.push_back(now);
        frames += !Uniform(now, now.rect(), red, 8) && !Uniform(now, now.rect(), qRgb(0, 0, 0));
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        KeepImage(seen[i], "cell-" + std::to_string(i));
    bool wiped = false;
    for (const QImage& image : seen) {
        EXPECT_NE(image, drawn) << "the frame drawn before the window passed came back";
        wiped = wiped || Uniform(image, image.rect(), qRgb(0, 0, 0));
    }
    EXPECT_TRUE(wiped) << "the spinner was not wiped out";
    EXPECT_EQ(frames, 2) << "the spinner did not come back with the next ticks";
    EXPECT_TRUE(Uniform(x.Grab(client), QRect(52, 0, 375, 84), qRgb(0, 0, 0))) << "the dialog was not repainted";
    run.Process().Stop();
}
