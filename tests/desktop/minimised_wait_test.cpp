// The wait put out of the way: a window manager minimises the program's
// main window during the wait (a pager's Minimise, or a minimise box on
// the dialog where a window manager gives it one, which takes the main
// window with it). Once the wait is over, whether the dialog closed
// itself or a close request ended it, the main window is back on the
// screen and active, and Enter presses its button: under openbox and
// KWin.
#include "artefacts.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

enum class Request { ChangeState, HiddenState };
enum class End { DialogClosesItself, CloseRequest };

struct MinimisedCase {
    WindowManager manager;
    Request request;
    End end;
    const char* name;
};

class MinimisedDuringTheWait : public ::testing::TestWithParam<MinimisedCase> {};

} // namespace

TEST_P(MinimisedDuringTheWait, MainWindowComesBackActive)
{
    const MinimisedCase c = GetParam();
    Desktop desktop(c.manager);
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    run.PressOnToTheWait();
    const XWindow dialog = run.WaitForDialog();
    ASSERT_TRUE(run.WaitForActive(dialog));

    if (c.request == Request::ChangeState)
        x.RequestIconify(main);
    else
        x.RequestState(main, 1, "_NET_WM_STATE_HIDDEN");
    ASSERT_TRUE(WaitUntil([&] { return x.WmState(main) == XDisplay::iconicState && !x.Viewable(main); }, 3s))
        << "the window manager did not minimise the main window";
    KeepScreenshot(desktop, "minimised");

    if (c.end == End::CloseRequest)
        x.SendDeleteWindow(dialog);
    ASSERT_TRUE(run.WaitForDialogGone());
    EXPECT_TRUE(WaitUntil([&] { return x.Viewable(main) && x.WmState(main) == XDisplay::normalState; }, 3s))
        << "the main window stayed minimised";
    EXPECT_TRUE(run.WaitForActive(main)) << "the main window is not active";
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepScreenshot(desktop, "after-the-wait");
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(5s), 0) << "Enter did not press the button";
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    , MinimisedDuringTheWait,
    ::testing::Values(MinimisedCase{WindowManager::Openbox, Request::ChangeState, End::DialogClosesItself, "OpenboxUntilTheEnd"},
                      MinimisedCase{WindowManager::Openbox, Request::HiddenState, End::CloseRequest, "OpenboxUntilACloseRequest"},
                      MinimisedCase{WindowManager::KWin, Request::ChangeState, End::CloseRequest, "KWinUntilACloseRequest"}),
    [](const ::testing::TestParamInfo<MinimisedCase>& info) { return std::string(info.param.name); });
