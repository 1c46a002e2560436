// On a busy machine, the program's main window is the active one as soon
// as it is on the screen, and the first key goes to its button: when the
// program starts, and when it is restored from its taskbar entry, after a
// minimised start or after the user minimised it. Here the window manager
// runs on a core that other work keeps busy and answers late, as on a
// loaded desktop, while the program runs at speed on a core of its own.
#include "busy_core.h"
#include "show_requests.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

enum class Before { Nothing, StartedMinimised, MinimisedByTheUser };

struct Appearance {
    const char* name;
    Before before; // what came before the main window appeared
};

class TheMainWindowIsActiveAtOnce : public ::testing::TestWithParam<Appearance> {};

} // namespace

TEST_P(TheMainWindowIsActiveAtOnce, WhileTheWindowManagerIsSlow)
{
    const std::vector<int> cores = AllowedCores();
    if (cores.size() < 2)
        GTEST_SKIP() << "the window manager and the program need a core each";
    Desktop desktop;
    XDisplay& x = desktop.X();
    MoveToCore(desktop.WindowManagerPid(), cores[0]);
    BusyCore busy(cores[0], 2);

    const Before before = GetParam().before;
    VelmarinRun::Launch launch;
    if (before == Before::StartedMinimised)
        launch = StartedWith(LauncherRequest::MinimisedWithoutActivation);
    launch.core = cores[1];
    VelmarinRun run(desktop, launch);
    if (before == Before::MinimisedByTheUser) {
        ASSERT_TRUE(run.WaitForActive(run.MainWindow()));
        ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
        x.RequestIconify(run.MainWindow());
    }
    if (before != Before::Nothing) {
        const XWindow entry = run.TaskbarEntry();
        ASSERT_TRUE(WaitUntil([&] { return x.WmState(entry) == XDisplay::iconicState; }, 10s)) << "the entry is not minimised";
        run.Settle();
        const std::optional<XWindow> shown = run.FindMainWindow();
        ASSERT_FALSE(shown && x.Viewable(*shown)) << "the main window is on the screen";
        x.RequestActivation(entry);
    }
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

INSTANTIATE_TEST_SUITE_P(StartUp, TheMainWindowIsActiveAtOnce,
                         ::testing::Values(Appearance{"Started", Before::Nothing},
                                           Appearance{"RestoredAfterAMinimisedStart", Before::StartedMinimised},
                                           Appearance{"RestoredAfterTheUserMinimisedIt", Before::MinimisedByTheUser}),
                         [](const auto& info) { return std::string(info.param.name); });
