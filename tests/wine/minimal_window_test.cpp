// The Win32 minimal window under Wine, on a test desktop with openbox: its
// window, client area, icon and button as the user meets them, and every
// way of closing it ending the program with exit code 0.
#include "file_bytes.h"
#include "ico_reader.h"
#include "net_wm_icon.h"
#include "waiting.h"
#include "window_frame.h"
#include "wine_run.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string title = "Минимальное окно";
// The main window's client size and its button's place, at 96 pixels per
// inch (Wine's default density).
const QSize clientSize(721, 541);
const QRect button(12, 500, 105, 29);

class MinimalWindow : public ::testing::Test {
protected:
    // Waits for the window to be on the screen, active and answering, so
    // that input reaches it.
    XWindow Shown()
    {
        const XWindow window = run.WaitForWindow(title);
        EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == window; }, 10s)) << "never active";
        EXPECT_TRUE(x.Ping(window, 10s)) << "no answer to a ping";
        return window;
    }
    QPoint OnScreen(XWindow window, QPoint client) { return x.ClientRect(window).topLeft() + client; }

    Desktop desktop;
    XDisplay& x = desktop.X();
    WinePrefix prefix;
    WineRun run{desktop, prefix, {VELMARIN_WIN32_MINIMAL}};
};

} // namespace

TEST_F(MinimalWindow, OpensWithTheMainWindowsClientSizeAndTheIcon)
{
    const XWindow window = Shown();
    const QRect client = x.ClientRect(window);
    EXPECT_EQ(client.width(), clientSize.width());
    EXPECT_EQ(client.height(), clientSize.height());
    EXPECT_FALSE(x.FrameExtents(window).isNull()) << "openbox did not frame it";
    EXPECT_TRUE(QRect(QPoint(0, 0), x.ScreenSize()).contains(x.FrameRect(window)));

    // The icon resource MAINICON, as the taskbar shows it.
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    const QImage icon = NetWmIconOfSize(x.Cardinals(window, "_NET_WM_ICON"), file.image.side());
    ASSERT_FALSE(icon.isNull()) << "no " << file.image.side() << " pixel image in _NET_WM_ICON";
    int differing = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int px = 0; px < icon.width(); ++px) {
            const QRgb expected = file.image.isTransparent(px, y)
                                      ? 0u
                                      : (0xFF000000u | file.image.palette[file.image.indexAt(px, y)]);
            const QRgb shown = icon.pixel(px, y);
            if (qAlpha(shown) == 0 ? expected != 0 : shown != expected)
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "pixels of the icon differ from the file's";
    run.Process().Stop();
}

namespace {

enum class Way { Button, CloseBox, KeyboardClose, TaskbarClose };

const char* NameOf(Way way)
{
    static const char* const names[] = {"Button", "CloseBox", "KeyboardClose", "TaskbarClose"};
    return names[int(way)];
}

class MinimalWindowEnds : public MinimalWindow, public ::testing::WithParamInterface<Way> {};

} // namespace

TEST_P(MinimalWindowEnds, WithExitCodeZero)
{
    const XWindow window = Shown();
    switch (GetParam()) {
    case Way::Button:
        // A click just beside the button, or just above it, is no press.
        for (const QPoint beside : {QPoint(button.right() + 4, button.center().y()),
                                    QPoint(button.center().x(), button.top() - 4)}) {
            run.Mouse().Click(OnScreen(window, beside));
            x.Ping(window, 5s);
            std::this_thread::sleep_for(200ms);
            ASSERT_TRUE(run.Process().Running()) << "a click at " << beside.x() << "," << beside.y()
                                                  << " of the client area ended it";
        }
        run.Mouse().Click(OnScreen(window, button.center()));
        break;
    case Way::CloseBox: run.Mouse().Click(FrameButtonCentre(x, window, FrameButton::Close)); break;
    case Way::KeyboardClose: run.Keyboard().Key("alt+F4"); break;
    case Way::TaskbarClose: x.RequestClose(window); break;
    }
    EXPECT_EQ(run.WaitForExit(10s), 0) << run.Errors();
    EXPECT_FALSE(x.Viewable(window));
}

INSTANTIATE_TEST_SUITE_P(, MinimalWindowEnds,
                         ::testing::Values(Way::Button, Way::CloseBox, Way::KeyboardClose, Way::TaskbarClose),
                         [](const ::testing::TestParamInfo<Way>& info) { return NameOf(info.param); });
