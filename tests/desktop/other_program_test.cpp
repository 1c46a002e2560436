// The trick beside another program, as on a person's desktop: the user
// goes over to that program during the wait, or one of its windows passes
// over the wait dialog.
#include "artefacts.h"
#include "other_program.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

void BringToTheWait(VelmarinRun& run)
{
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Keyboard().Key("Return");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Keyboard().Key("Return");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Keyboard().Key("Return");
}

} // namespace

TEST(AnotherProgram, KeepsTheActivationTheUserGaveItDuringTheWait)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    BringToTheWait(run);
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
