// The program on its Win32 backend under Wine, on a test desktop with
// openbox, as the user meets it: the main window's client area and
// pictures, the taskbar entry titled with the program file's name, the
// steps through the wait dialog to the end, and the ways out.
#include "net_wm_icon.h"
#include "pictures.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "window_frame.h"
#include "wine_run.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// At 96 pixels per inch, Wine's default density.
const QSize mainClient(721, 541);
// The wait dialog's client area and its frame under Wine's default
// metrics: a 3-pixel dialog border all round and a 19-pixel caption.
const QSize dialogClient(427, 117);
const QMargins dialogFrame(3, 3 + 19, 3, 3);

class TrickUnderWine : public ::testing::Test {
protected:
    // The main window, once it is on the screen, active and answering, so
    // that input reaches it. Its caption begins with the program's name.
    XWindow MainWindow()
    {
        std::optional<XWindow> found;
        WaitUntil([&] {
            for (XWindow window : x.ClientList())
                if (x.Title(window).starts_with("Velmarin.") && x.Viewable(window))
                    return (found = window).has_value();
            return false;
        }, 30s, 20ms);
        if (!found)
            throw std::runtime_error("no main window: " + x.DescribeWindows() + " " + run.Errors());
        EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == *found; }, 10s)) << "never active";
        EXPECT_TRUE(x.Ping(*found, 10s)) << "no answer to a ping";
        return *found;
    }
    QPoint OnScreen(XWindow window, QPoint client) { return x.ClientRect(window).topLeft() + client; }
    QImage Client(XWindow window) { return x.Grab(x.ClientRect(window)); }
    bool WaitForLayer(XWindow window, Layer layer)
    {
        return WaitUntil([&] { return Pictures::Committed().Recognise(Client(window)) == layer; }, 10s, 50ms);
    }
    void Press(XWindow window) { run.Mouse().Click(OnScreen(window, buttonPlace.center())); }

    Desktop desktop;
    XDisplay& x = desktop.X();
    WinePrefix prefix;
    WineRun run{desktop, prefix, {VELMARIN_WINE_PROGRAM}};
};

} // namespace

TEST_F(TrickUnderWine, OpensAtTheGreetingWithOneTaskbarEntryTitledAfterTheProgramFile)
{
    const XWindow window = MainWindow();
    EXPECT_EQ(x.ClientRect(window).size(), mainClient);
    ASSERT_TRUE(WaitForLayer(window, Layer::Greeting)) << NameOf(Pictures::Committed().Recognise(Client(window)));

    // The picture's 720 x 540 pixels leave the layer's last column and
    // last row to the window's colour.
    const QImage client = Client(window);
    const QRgb windowColour = client.pixel(720, 0);
    int strip = 0;
    for (int y = 0; y <= 540; ++y)
        strip += client.pixel(720, y) == windowColour;
    for (int px = 0; px <= 720; ++px)
        strip += client.pixel(px, 540) == windowColour;
    EXPECT_EQ(strip, 541 + 721) << "the strip along the right and the bottom edge is not the window's colour";

    // The taskbar's entry is the application's: titled with the title rule
    // and carrying the icon, a yellow question mark of 142 pixels. The main
    // window, whose title bar shows its caption, has no entry of its own.
    const XWindow entry = run.WaitForWindow(entryTitle);
    EXPECT_FALSE(x.HasState(entry, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(x.HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"));
    const QImage icon = NetWmIconOfSize(x.Cardinals(entry, "_NET_WM_ICON"), 32);
    ASSERT_FALSE(icon.isNull()) << "the entry has no 32 pixel icon";
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int px = 0; px < 32; ++px)
            yellow += icon.pixel(px, y) == 0xFFFFFF00u;
    EXPECT_EQ(yellow, 142);
    run.Process().Stop();
}

TEST_F(TrickUnderWine, StepsThroughTheWaitDialogAndEndsWithExitCodeZero)
{
    const XWindow window = MainWindow();
    ASSERT_TRUE(WaitForLayer(window, Layer::Greeting));
    // The button has the focus: Enter and Space press it.
    run.Keyboard().Key("Return");
    ASSERT_TRUE(WaitForLayer(window, Layer::Choice));
    run.Keyboard().Key("space");
    ASSERT_TRUE(WaitForLayer(window, Layer::Naming));
    Press(window);

    // The dialog, centred on the desktop with its outer size.
    const XWindow dialog = run.WaitForWindow(waitTitle, 10s);
    const QRect outer = x.ClientRect(dialog).marginsAdded(dialogFrame);
    const QSize screen = x.ScreenSize();
    EXPECT_EQ(x.ClientRect(dialog).size(), dialogClient);
    EXPECT_EQ(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));

    // While it is up, the main window's close box does nothing.
    run.Mouse().Click(FrameButtonCentre(x, window, FrameButton::Close));
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(run.Process().Running());
    EXPECT_TRUE(x.Viewable(dialog)) << "the main window's close box ended the wait";

    // It closes itself after its script, about 11 seconds after it came.
    EXPECT_TRUE(WaitUntil([&] { return !x.Viewable(dialog); }, 20s)) << "the dialog stayed";
    ASSERT_TRUE(WaitForLayer(window, Layer::Reveal));
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == window; }, 5s)) << "the main window did not get the activation back";
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(10s), 0) << run.Errors();
}

namespace {

enum class CloseRequest { CloseBox, KeyboardClose, TaskbarClose };

const char* NameOfRequest(CloseRequest request)
{
    static const char* const names[] = {"CloseBox", "KeyboardClose", "TaskbarClose"};
    return names[int(request)];
}

class TrickUnderWineEnds : public TrickUnderWine, public ::testing::WithParamInterface<CloseRequest> {};

} // namespace

// Every close request at the greeting ends the program at once.
TEST_P(TrickUnderWineEnds, AtTheGreetingWithExitCodeZero)
{
    const XWindow window = MainWindow();
    ASSERT_TRUE(WaitForLayer(window, Layer::Greeting));
    switch (GetParam()) {
    case CloseRequest::CloseBox: run.Mouse().Click(FrameButtonCentre(x, window, FrameButton::Close)); break;
    case CloseRequest::KeyboardClose: run.Keyboard().Key("alt+F4"); break;
    case CloseRequest::TaskbarClose: x.RequestClose(run.WaitForWindow(entryTitle)); break;
    }
    EXPECT_EQ(run.WaitForExit(10s), 0) << run.Errors();
}

INSTANTIATE_TEST_SUITE_P(, TrickUnderWineEnds, ::testing::Values(CloseRequest::CloseBox, CloseRequest::KeyboardClose,
                                           CloseRequest::TaskbarClose),
                         [](const ::testing::TestParamInfo<CloseRequest>& info) { return NameOfRequest(info.param); });
