// The launcher's show request: started maximised, the main window is
// maximised from its first appearance; started minimised without
// activation, the program is a taskbar entry only until the user restores
// it, and then the window is in its normal state and place, active.
#include "artefacts.h"
#include "show_requests.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono_literals;
} // namespace

TEST(ShowRequest, StartMaximised)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop, StartedWith(LauncherRequest::Maximised));
    const XWindow main = run.MainWindow();

    // From the first moment the window manager shows the window.
    ASSERT_TRUE(WaitUntil([&] { return x.WmState(main).has_value(); }, 10s, 1ms));
    EXPECT_TRUE(x.HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_TRUE(x.HasState(main, "_NET_WM_STATE_MAXIMIZED_HORZ"));
    EXPECT_EQ(x.FrameRect(main).width(), desktop.ScreenSize().width());
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    KeepScreenshot(desktop, "maximised");
    EXPECT_TRUE(run.WaitForActive(main));
    EXPECT_EQ(DifferenceBox(run.Client().copy(0, 0, 720, 540), Pictures::Committed().Of(Layer::Greeting), 40),
              buttonPlace);
    // The button has the focus.
    run.Keyboard().Key("Return");
    EXPECT_TRUE(run.WaitForLayer(Layer::Choice));
    x.RequestClose(main);
    EXPECT_EQ(run.WaitForExit(), 0);
}

TEST(ShowRequest, StartMinimisedWithoutActivation)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop, StartedWith(LauncherRequest::MinimisedWithoutActivation));
    const XWindow entry = run.TaskbarEntry();

    ASSERT_TRUE(WaitUntil([&] { return x.WmState(entry).has_value(); }, 10s, 1ms));
    run.Settle();
    KeepScreenshot(desktop, "minimised");
    EXPECT_EQ(x.WmState(entry), XDisplay::iconicState);
    EXPECT_TRUE(x.HasState(entry, "_NET_WM_STATE_HIDDEN"));
    const std::optional<XWindow> shown = run.FindMainWindow();
    EXPECT_FALSE(shown && x.Viewable(*shown)) << "the main window is on the screen";
    const std::optional<XWindow> active = x.ActiveWindow();
    EXPECT_FALSE(active && (*active == entry || active == shown)) << "the program took the activation";

    // A click on the taskbar entry.
    x.RequestActivation(entry);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(WaitUntil([&] { return x.Viewable(main); }, 5s));
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    KeepScreenshot(desktop, "restored");
    EXPECT_EQ(x.WmState(main), XDisplay::normalState);
    EXPECT_FALSE(x.HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_EQ(run.WindowCorner(), QPoint(0, 0));
    EXPECT_EQ(run.ClientRect().size(), QSize(721, 541));
    EXPECT_TRUE(run.WaitForActive(main));
    run.Keyboard().Key("Return");
    EXPECT_TRUE(run.WaitForLayer(Layer::Choice)) << "the button has no focus";
    x.RequestClose(main);
    EXPECT_EQ(run.WaitForExit(), 0);
}
