// Every way of ending the program at every step. Outside the wait each
// ends it at once with exit code 0 and shows no later step; during the
// wait the main window refuses every request, the dialog has no close box
// and the window manager, told that it cannot be closed, passes on no
// close from its keys or a taskbar, a close request that reaches the
// dialog all the same ends the wait early with the reveal, and a signal
// ends the program.
#include "artefacts.h"
#include "program_under_test.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "window_frame.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace std::chrono_literals;

enum class Step { Greeting, Choice, Naming, Waiting, Reveal };
enum class Way { Button, CloseBox, DeleteWindow, TaskbarClose, KeyboardClose, Sigterm, Sighup, Sigint };

struct Case {
    Step step;
    Way way;
};

const char* NameOf(Step step)
{
    static const char* const names[] = {"Greeting", "Choice", "Naming", "Waiting", "Reveal"};
    return names[int(step)];
}

const char* NameOf(Way way)
{
    static const char* const names[] = {"Button", "CloseBox", "DeleteWindow", "TaskbarClose",
                                        "KeyboardClose", "Sigterm", "Sighup", "Sigint"};
    return names[int(way)];
}

bool IsSignal(Way way) { return way == Way::Sigterm || way == Way::Sighup || way == Way::Sigint; }

// What the window manager does not pass on to a window it may not close.
// Wine frames the Windows build's dialog for the window manager as any
// other window, and passes every close request on to it.
bool RefusedForTheDialog(Way way)
{
    return BuildUnderTest() == Build::Linux
        && (way == Way::CloseBox || way == Way::KeyboardClose || way == Way::TaskbarClose);
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (Step step : {Step::Greeting, Step::Choice, Step::Naming, Step::Waiting, Step::Reveal})
        for (Way way : {Way::Button, Way::CloseBox, Way::DeleteWindow, Way::TaskbarClose,
                        Way::KeyboardClose, Way::Sigterm, Way::Sighup, Way::Sigint})
            if (way != Way::Button || step == Step::Reveal) // the button ends only the reveal
                cases.push_back({step, way});
    return cases;
}

Layer LayerOf(Step step)
{
    switch (step) {
    case Step::Greeting: return Layer::Greeting;
    case Step::Choice: return Layer::Choice;
    case Step::Naming:
    case Step::Waiting: return Layer::Naming;
    case Step::Reveal: return Layer::Reveal;
    }
    return Layer::Greeting;
}

// What the screen showed from a request until the program ended.
struct Ending {
    std::optional<int> exitCode;
    std::set<Layer> layersSeen;
    bool dialogSeen = false;
    std::set<std::string> otherWindows;
};

Ending WatchUntilExit(VelmarinRun& run, XDisplay& x)
{
    Ending ending;
    const XWindow main = run.MainWindow();
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        if ((ending.exitCode = run.Process().WaitForExit(0ms)))
            break;
        if (const auto layer = run.VisibleLayer())
            ending.layersSeen.insert(*layer);
        for (XWindow window : x.ClientList()) {
            if (window == main)
                continue;
            if (x.Title(window) == waitTitle)
                ending.dialogSeen = true;
            else if (x.WindowClass(window) == "velmarin")
                ending.otherWindows.insert(x.Title(window));
        }
        std::this_thread::sleep_for(5ms);
    }
    return ending;
}

class WaysOut : public ::testing::TestWithParam<Case> {
protected:
    void BringTo(Step step)
    {
        ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
        run.Settle();
        firstCaption = run.Client().copy(buttonPlace);
        const int presses = step == Step::Greeting ? 0 : step == Step::Choice ? 1 : step == Step::Naming ? 2 : 3;
        // As a person does, the keys wait a while for the window manager
        // to make the main window the active one: on a busy machine that
        // comes some time after it is mapped, and a key before it is lost.
        // Whether the keys then reach the program is what the steps below
        // check.
        const bool active = presses == 0 || run.WaitForActive(run.MainWindow());
        for (int i = 0; i < presses; ++i)
            run.Keyboard().Key("Return");
        if (step == Step::Waiting || step == Step::Reveal)
            dialog = run.WaitForDialog();
        if (step == Step::Reveal)
            x.SendDeleteWindow(*dialog);
        ASSERT_TRUE(run.WaitForLayer(LayerOf(step)))
            << (active ? "" : "the main window was not active when the keys were pressed; ")
            << "active: '" << (x.ActiveWindow() ? x.Title(*x.ActiveWindow()) : std::string("none"))
            << "'; windows: " << x.DescribeWindows();
        run.Settle();
        ASSERT_EQ(run.VisibleLayer(), LayerOf(step));
        ASSERT_EQ(run.Dialog().has_value(), step == Step::Waiting);
    }

    void Apply(Way way, XWindow target)
    {
        switch (way) {
        case Way::Button: run.Mouse().Click(run.OnScreen(buttonPlace.center())); break;
        case Way::CloseBox: run.Mouse().Click(CloseBoxPlace(target)); break;
        case Way::DeleteWindow: x.SendDeleteWindow(target); break;
        case Way::TaskbarClose: x.RequestClose(target); break;
        case Way::KeyboardClose:
            // The keys close the active window: pressed only once the
            // window manager has made the target that, which a busy
            // machine can hold back a while after a window is mapped.
            EXPECT_TRUE(run.WaitForActive(target)) << "the window to close did not become active";
            run.Keyboard().Key("alt+F4");
            break;
        case Way::Sigterm: run.Process().Signal(SIGTERM); break;
        case Way::Sighup: run.Process().Signal(SIGHUP); break;
        case Way::Sigint: run.Process().Signal(SIGINT); break;
        }
    }

    // Where the frame's close box is; on the dialog's own title bar, where
    // it would be.
    QPoint CloseBoxPlace(XWindow target)
    {
        if (dialog && target == *dialog) {
            const QRect window = x.ClientRect(target);
            return {window.right() - 10, window.top() + dialogTitleBarHeight / 2};
        }
        return FrameButtonCentre(x, target, FrameButton::Close);
    }

    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run{desktop};
    std::optional<XWindow> dialog;
    QImage firstCaption; // the button as it reads until the reveal
};

} // namespace

TEST_P(WaysOut, EndsAsPromised)
{
    const Case c = GetParam();
    const XWindow main = run.MainWindow();
    BringTo(c.step);
    if (HasFatalFailure())
        return;
    KeepScreenshot(desktop, std::string("before-") + NameOf(c.way));

    if (c.step == Step::Waiting && !IsSignal(c.way)) {
        if (c.way == Way::KeyboardClose) {
            // The keys go to the active window; a click on the main window
            // leaves the modal dialog active, so they reach the dialog.
            run.Mouse().Click(run.OnScreen({400, 200}));
        } else {
            Apply(c.way, main);
            run.Settle();
            EXPECT_TRUE(run.Process().Running());
            EXPECT_EQ(run.Dialog(), dialog) << "the main window took a close request during the wait";
            EXPECT_EQ(run.VisibleLayer(), Layer::Naming);
        }
        Apply(c.way, *dialog);
        if (RefusedForTheDialog(c.way)) {
            // Nothing to wait for but the window manager's and then the
            // program's turn: what either did with the request is done.
            EXPECT_TRUE(x.WindowManagerCaughtUp(5s));
            run.Settle();
            EXPECT_EQ(run.Dialog(), dialog) << "the dialog went";
            EXPECT_EQ(run.VisibleLayer(), Layer::Naming);
            // A close request that reaches the dialog all the same.
            x.SendDeleteWindow(*dialog);
        }
        EXPECT_TRUE(run.WaitForDialogGone());
        EXPECT_TRUE(run.WaitForLayer(Layer::Reveal, 5s)) << "the wait did not end early";
        run.Settle();
        KeepScreenshot(desktop, "after-the-dialog-closed");
        EXPECT_NE(run.Client().copy(buttonPlace), firstCaption) << "the caption did not change";
        EXPECT_TRUE(run.Process().Running()) << "the close request to the dialog ended the program";
        run.Keyboard().Key("Return");
        EXPECT_EQ(run.WaitForExit(5s), 0);
    } else {
        Apply(c.way, main);
        const Ending ending = WatchUntilExit(run, x);
        EXPECT_EQ(ending.exitCode, 0);
        if (c.step != Step::Waiting) {
            for (Layer layer : ending.layersSeen)
                EXPECT_EQ(layer, LayerOf(c.step)) << "a later step showed: " << ::NameOf(layer);
            EXPECT_FALSE(ending.dialogSeen);
        }
        for (const std::string& title : ending.otherWindows)
            ADD_FAILURE() << "a window appeared: " << title;
    }
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
    EXPECT_TRUE(run.LeftBehind().empty()) << run.LeftBehind().front();
}

INSTANTIATE_TEST_SUITE_P(, WaysOut, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(NameOf(info.param.step)) + "_" + NameOf(info.param.way);
                         });
