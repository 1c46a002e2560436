// One whole run, step by step to the end, with what a user sees at each
// step: the main window's place and size, the button, the keys that press
// it, the wait dialog and what the main window does while it is up.
#include "artefacts.h"
#include "program_under_test.h"
#include "velmarin_run.h"
#include "window_frame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The Motif functions the program leaves the window manager; a set "all"
// bit means every function except those listed.
long MotifFunctions(XDisplay& x, XWindow window)
{
    constexpr long functionsGiven = 1, all = 1;
    const auto hints = x.Cardinals(window, "_MOTIF_WM_HINTS");
    if (hints.size() < 2 || !(hints[0] & functionsGiven))
        return ~0L;
    return (hints[1] & all) ? ~hints[1] : hints[1];
}

constexpr long mwmMinimise = 8, mwmMaximise = 16, mwmClose = 32;

// How wide the strokes of the dark text in an area are: the median length
// of the runs of dark pixels along its rows, each run a stroke crossed.
// The caption's bold face has stems of two pixels or more; a regular
// weight at the button's size, or a bold one drawn thin, crosses most of
// its strokes in one.
int MedianStrokeWidth(const QImage& image, const QRect& area)
{
    std::vector<int> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            const QRgb pixel = x <= area.right() ? image.pixel(x, y) : qRgb(255, 255, 255);
            if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 100) {
                ++run;
            } else if (run) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    if (runs.empty())
        return 0;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

void ExpectMainWindowAtRest(VelmarinRun& run, XDisplay& x, Layer layer)
{
    const XWindow main = run.MainWindow();
    EXPECT_EQ(run.WindowCorner(), QPoint(0, 0));
    EXPECT_EQ(run.ClientRect().size(), QSize(721, 541));
    EXPECT_EQ(run.VisibleLayer(), layer) << "shows " << NameOf(run.VisibleLayer());
    // The only thing over the picture is the button, at its place.
    const QImage client = run.Client();
    EXPECT_EQ(DifferenceBox(client.copy(0, 0, 720, 540), Pictures::Committed().Of(layer), 40), buttonPlace);
    // Its caption in bold, inside the focus rectangle that Windows' button
    // draws three pixels in from its edge.
    EXPECT_GE(MedianStrokeWidth(client, buttonPlace.adjusted(4, 4, -4, -4)), 2) << "the caption is not bold";
}

} // namespace

TEST(WholeRun, StepByStepToTheEnd)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();

    // Greeting: the window at the screen's corner, sizeable, with the
    // boxes of a main window, and the caption with the credit after it.
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    KeepScreenshot(desktop, "greeting");
    ExpectMainWindowAtRest(run, x, Layer::Greeting);
    const std::string caption = x.Title(main);
    EXPECT_EQ(caption.rfind("Velmarin.       ", 0), 0u) << caption;
    EXPECT_GT(caption.size(), 16u);
    EXPECT_NE(caption.substr(16, 1), " ") << "no credit after the seven spaces";
    const auto actions = x.AtomNames(main, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE",
                               "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_CLOSE"})
        EXPECT_TRUE(Contains(actions, action)) << action;
    const long functions = MotifFunctions(x, main);
    EXPECT_TRUE((functions & mwmMinimise) && (functions & mwmMaximise) && (functions & mwmClose));
    EXPECT_TRUE(run.WaitForActive(main));
    const QImage greetingButton = run.Client().copy(buttonPlace);

    // Esc and a click on the picture do nothing; Enter then moves on by
    // exactly one step, so neither of them counted as a press.
    run.Keyboard().Key("Escape");
    run.Mouse().Click(run.OnScreen({400, 200}));
    run.Settle();
    EXPECT_EQ(run.VisibleLayer(), Layer::Greeting);
    run.Keyboard().Key("Return");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Settle();
    KeepScreenshot(desktop, "choice");
    ExpectMainWindowAtRest(run, x, Layer::Choice);
    EXPECT_EQ(run.Client().copy(buttonPlace), greetingButton) << "the caption changed before the reveal";

    run.Keyboard().Key("space");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Settle();
    KeepScreenshot(desktop, "naming");
    ExpectMainWindowAtRest(run, x, Layer::Naming);

    // The wait dialog, centred on the screen by its outer size; what it
    // looks like and what the window manager lets the user do with it is
    // wait_dialog_frame_test's.
    run.Keyboard().Key("Return");
    const XWindow dialog = run.WaitForDialog();
    KeepScreenshot(desktop, "wait-dialog");
    EXPECT_EQ(x.Title(dialog), waitTitle);
    const QRect dialogClient = run.DialogClientRect(dialog);
    EXPECT_EQ(dialogClient.size(), QSize(427, 117));
    const QRect dialogFrame = x.FrameRect(dialog);
    EXPECT_NEAR(dialogFrame.left(), (desktop.ScreenSize().width() - dialogFrame.width()) / 2, 1);
    EXPECT_NEAR(dialogFrame.top(), (desktop.ScreenSize().height() - dialogFrame.height()) / 2, 1);
    // Black between the spinner and the message line.
    EXPECT_TRUE(Uniform(x.Grab(dialogClient), QRect(52, 0, 375, 84), qRgb(0, 0, 0)));
    // What the Linux build asks the window manager for. Wine makes its
    // own hints of the Windows dialog's styles (no system menu, no boxes),
    // which say less: Windows has no such requests to make.
    if (BuildUnderTest() == Build::Linux) {
        const long dialogFunctions = MotifFunctions(x, dialog);
        EXPECT_FALSE(dialogFunctions & mwmClose);
        EXPECT_FALSE(dialogFunctions & mwmMinimise);
        EXPECT_FALSE(dialogFunctions & mwmMaximise);
        EXPECT_TRUE(x.HasState(dialog, "_NET_WM_STATE_MODAL"));
    }
    const auto transientFor = x.TransientFor(dialog);
    ASSERT_TRUE(transientFor.has_value());
    EXPECT_EQ(*transientFor, main) << "the dialog belongs to the main window";
    EXPECT_TRUE(run.WaitForActive(dialog));

    // While it is up, the main window takes neither clicks nor keys nor
    // close requests, and the dialog stays above it.
    const QImage dialogShown = x.Grab(dialogFrame);
    run.Mouse().Click(run.OnScreen(buttonPlace.center()));
    run.Mouse().Click(run.OnScreen({400, 200}));
    run.Keyboard().Key("Return");
    run.Keyboard().Key("space");
    x.SendDeleteWindow(main);
    x.RequestClose(main);
    run.Mouse().Click(FrameButtonCentre(x, main, FrameButton::Close));
    run.Settle();
    KeepScreenshot(desktop, "wait-dialog-after-presses");
    EXPECT_TRUE(run.Process().Running());
    EXPECT_EQ(run.Dialog(), dialog);
    EXPECT_EQ(x.FrameRect(dialog), dialogFrame);
    EXPECT_EQ(run.VisibleLayer(), Layer::Naming);
    // The dialog's own title bar is as it was; the spinner turns
    // meanwhile. (The Windows build's title bar is the window manager's,
    // which shows which window it takes for the active one.)
    if (BuildUnderTest() == Build::Linux) {
        const QImage dialogNow = x.Grab(dialogFrame);
        EXPECT_EQ(dialogNow.copy(0, 0, dialogFrame.width(), dialogTitleBarHeight),
                  dialogShown.copy(0, 0, dialogFrame.width(), dialogTitleBarHeight));
    }

    // The dialog closes itself; the reveal shows with the other caption
    // and the button has the focus again.
    ASSERT_TRUE(run.WaitForDialogGone());
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepScreenshot(desktop, "reveal");
    ExpectMainWindowAtRest(run, x, Layer::Reveal);
    EXPECT_NE(run.Client().copy(buttonPlace), greetingButton) << "the caption did not change";
    EXPECT_TRUE(run.Process().Running()) << "a press made during the wait was replayed";
    EXPECT_TRUE(run.WaitForActive(main));
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);

    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
    // Nothing left in HOME, the XDG folders, TMPDIR or the working folder.
    EXPECT_TRUE(run.LeftBehind().empty()) << run.LeftBehind().front();
}
