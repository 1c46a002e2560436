// Started on a busy machine, the program's main window is the active one
// as soon as it is on the screen, and the first key goes to its button.
// Here the window manager runs on a core that other work keeps busy and
// answers late, as on a loaded desktop, while the program runs at speed
// on a core of its own.
#include "busy_core.h"
#include "velmarin_run.h"

#include <gtest/gtest.h>

TEST(StartUp, TheMainWindowIsActiveAtOnceWhileTheWindowManagerIsSlow)
{
    const std::vector<int> cores = AllowedCores();
    if (cores.size() < 2)
        GTEST_SKIP() << "the window manager and the program need a core each";
    Desktop desktop;
    XDisplay& x = desktop.X();
    MoveToCore(desktop.WindowManagerPid(), cores[0]);
    BusyCore busy(cores[0], 2);

    VelmarinRun::Launch launch;
    launch.core = cores[1];
    VelmarinRun run(desktop, launch);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForActive(main))
        << "active: '" << (x.ActiveWindow() ? x.Title(*x.ActiveWindow()) : std::string("none"))
        << "'; windows: " << x.DescribeWindows();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Keyboard().Key("Return");
    EXPECT_TRUE(run.WaitForLayer(Layer::Choice)) << "the first key did not reach the button";
    x.RequestClose(main);
    EXPECT_EQ(run.WaitForExit(), 0);
}
