// The wait dialog's frame under each window manager: its own title bar,
// with the caption and no box, where the main window's bar has the window
// manager's boxes; no frame from the window manager; nothing the window
// manager offers to do with it but move it; moving by its bar; and modal,
// so that a click on the main window leaves it active.
#include "artefacts.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

bool Granted(const std::vector<std::string>& actions, const std::string& action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// A title bar's two ends: where the boxes go on the right (openbox puts
// three 13-pixel boxes in the last 50 pixels, Breeze its close box in the
// last 30) and where the icon goes on the left.
QRect RightEnd(const QImage& bar) { return {bar.width() - 56, 2, 56, bar.height() - 4}; }
QRect LeftEnd(const QImage& bar) { return {0, 2, 24, bar.height() - 4}; }

class WaitDialogFrame : public ::testing::TestWithParam<WindowManager> {};

} // namespace

TEST_P(WaitDialogFrame, OwnTitleBarNoBoxNothingButMoving)
{
    Desktop desktop(GetParam());
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        run.Keyboard().Key("Return");
        ASSERT_TRUE(run.WaitForLayer(next));
    }
    run.Settle();
    run.Keyboard().Key("Return");
    const XWindow dialog = run.WaitForDialog();
    ASSERT_TRUE(run.WaitForActive(dialog));
    KeepScreenshot(desktop, "wait-dialog");

    const QRect window = x.ClientRect(dialog);
    EXPECT_EQ(x.FrameRect(dialog), window) << "the window manager framed the dialog";
    EXPECT_EQ(run.DialogClientRect(dialog).size(), QSize(427, 117));
    EXPECT_NEAR(window.left(), (desktop.ScreenSize().width() - window.width()) / 2, 1);
    EXPECT_NEAR(window.top(), (desktop.ScreenSize().height() - window.height()) / 2, 1);
    const auto actions = x.AtomNames(dialog, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN",
                               "_NET_WM_ACTION_SHADE"})
        EXPECT_FALSE(Granted(actions, action)) << action;
    EXPECT_TRUE(Granted(actions, "_NET_WM_ACTION_MOVE"));

    // The title bars side by side: boxes at the right end of the main
    // window's and its icon at the left end; at both ends of the dialog's
    // nothing but the bar, and its caption in the middle.
    const QRect mainFrame = x.FrameRect(main);
    const QImage mainBar = x.Grab(QRect(mainFrame.topLeft(), QSize(mainFrame.width(), x.FrameExtents(main).top())));
    const QImage dialogBar = x.Grab(QRect(window.topLeft(), QSize(window.width(), dialogTitleBarHeight)));
    KeepImage(mainBar, "main-title-bar");
    KeepImage(dialogBar, "wait-dialog-title-bar");
    ASSERT_GE(mainBar.height(), 12) << "no title bar on the main window";
    EXPECT_FALSE(PlainBar(mainBar, RightEnd(mainBar), mainBar.width() - 100)) << "no boxes on the main window";
    EXPECT_FALSE(PlainBar(mainBar, LeftEnd(mainBar), 40)) << "no icon on the main window";
    EXPECT_TRUE(PlainBar(dialogBar, RightEnd(dialogBar), dialogBar.width() - 100)) << "a box on the dialog";
    EXPECT_TRUE(PlainBar(dialogBar, LeftEnd(dialogBar), 40)) << "something at the left end of the dialog's bar";
    EXPECT_FALSE(PlainBar(dialogBar, QRect(dialogBar.width() / 2 - 40, 2, 80, dialogBar.height() - 4), 40))
        << "no caption on the dialog's bar";

    // The main window takes no press while the dialog is up, whichever
    // window the window manager activates for a click on it (openbox the
    // dialog, KWin the main window), and the dialog stays above it.
    run.Mouse().Click(run.OnScreen(buttonPlace.center()));
    run.Keyboard().Key("Return");
    run.Settle();
    KeepScreenshot(desktop, "after-presses-on-the-main-window");
    EXPECT_EQ(run.VisibleLayer(), Layer::Naming);
    EXPECT_EQ(run.Dialog(), dialog);
    EXPECT_EQ(x.Grab(QRect(window.topLeft(), QSize(window.width(), dialogTitleBarHeight))), dialogBar)
        << "the dialog's title bar changed, or the main window came over it";

    // Dragged by its title bar, the dialog follows the pointer. The window
    // manager takes the move over from the program a moment after the
    // press, and the pointer's way before that is not the window's: on a
    // busy machine the window may come less far, never farther, nor
    // elsewhere.
    const QPoint grip(window.left() + 60, window.top() + dialogTitleBarHeight / 2);
    const QPoint way(-150, -100);
    run.Mouse().Press(grip);
    run.Settle();
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
        run.Mouse().MoveTo(grip + way * i / steps);
    run.Mouse().Release(grip + way);
    QPoint moved;
    EXPECT_TRUE(WaitUntil([&] {
        moved = x.ClientRect(dialog).topLeft() - window.topLeft();
        return moved.x() <= way.x() / 2 && moved.y() <= way.y() / 2;
    }, 2s)) << "the dialog moved by " << moved.x() << ", " << moved.y();
    EXPECT_GE(moved.x(), way.x());
    EXPECT_GE(moved.y(), way.y());

    x.SendDeleteWindow(dialog);
    ASSERT_TRUE(run.WaitForDialogGone());
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    EXPECT_TRUE(run.WaitForActive(main));
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(, WaitDialogFrame, ::testing::Values(WindowManager::Openbox, WindowManager::KWin),
                         [](const ::testing::TestParamInfo<WindowManager>& info) {
                             return std::string(info.param == WindowManager::KWin ? "KWin" : "Openbox");
                         });

// mutter as a GNOME session has it, modal dialogs attached to their
// windows: the dialog all the same centred on the desktop, unframed, with
// no command but moving, active, and modal. (mutter composites the
// screen, and a grab of it does not show the dialog: no pixels here.)
TEST(WaitDialogUnderMutter, CentredOnTheDesktopThoughModalDialogsAreAttached)
{
    Desktop desktop(WindowManager::Mutter);
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForActive(main));
    for (int press = 0; press < 3; ++press) {
        run.Settle();
        run.Keyboard().Key("Return");
    }
    const XWindow dialog = run.WaitForDialog();
    ASSERT_TRUE(run.WaitForActive(dialog));
    const QRect window = x.ClientRect(dialog);
    EXPECT_EQ(x.FrameRect(dialog), window) << "the window manager framed the dialog";
    EXPECT_NEAR(window.left(), (desktop.ScreenSize().width() - window.width()) / 2, 1);
    EXPECT_NEAR(window.top(), (desktop.ScreenSize().height() - window.height()) / 2, 1);
    const auto actions = x.AtomNames(dialog, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"})
        EXPECT_FALSE(Granted(actions, action)) << action;
    EXPECT_TRUE(x.HasState(dialog, "_NET_WM_STATE_MODAL"));
    // A click on the main window leaves the activation with the dialog,
    // which stays above it. mutter hands the activation to the window
    // clicked, and the program gives it back to the dialog once it hears
    // of that: on a busy machine after its answer to a ping, so the test
    // waits for the activation as a person does.
    run.Mouse().Click(run.OnScreen({400, 200}));
    run.Settle();
    EXPECT_TRUE(run.WaitForActive(dialog)) << "the click left the activation with the main window";
    const auto stacking = x.Cardinals(x.Root(), "_NET_CLIENT_LIST_STACKING");
    EXPECT_EQ(std::vector<long>(stacking.end() - std::min<std::size_t>(2, stacking.size()), stacking.end()),
              (std::vector<long>{long(main), long(dialog)}))
        << "the dialog is not right above the main window";

    x.SendDeleteWindow(dialog);
    ASSERT_TRUE(run.WaitForDialogGone());
    EXPECT_TRUE(run.WaitForActive(main));
    run.Settle();
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0) << "Enter did not press the button after the wait";
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}
