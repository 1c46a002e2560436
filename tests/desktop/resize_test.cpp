// The main window resized by its frame, maximised and restored, at each
// step: scroll bars when the client area is smaller than the layers, the
// window colour beyond them when it is larger, and the button in its
// place throughout.
#include "artefacts.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "window_frame.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The share of the area's pixels that differ from the picture's. The
// pictures on the screen are decoded by the same library as the committed
// ones here, so where a picture shows, it shows exactly.
double ShareDifferent(const QImage& shown, const QImage& picture, const QRect& area)
{
    int different = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            different += !Uniform(shown, QRect(x, y, 1, 1), picture.pixel(x, y), 2);
    return double(different) / double(area.width() * area.height());
}

class Resizing : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        run.MainWindow();
        ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
        // The keys go to the active window.
        ASSERT_TRUE(run.WaitForActive(run.MainWindow()));
        const Layer layer = GetParam();
        if (layer != Layer::Greeting)
            run.Keyboard().Key("Return");
        if (layer == Layer::Naming || layer == Layer::Reveal)
            run.Keyboard().Key("Return");
        if (layer == Layer::Reveal) {
            run.Keyboard().Key("Return");
            x.SendDeleteWindow(run.WaitForDialog());
        }
        ASSERT_TRUE(run.WaitForLayer(layer));
        run.Settle();
        button = run.Client().copy(buttonPlace);
    }

    // Drags the frame's bottom-right corner until the client area has the
    // size.
    void DragTo(QSize client)
    {
        const QRect frame = x.FrameRect(run.MainWindow());
        const QPoint corner(frame.right() - 2, frame.bottom() - 2);
        run.Mouse().Drag(corner, corner + QPoint(client.width(), client.height())
                                     - QPoint(run.ClientRect().width(), run.ClientRect().height()));
        ASSERT_TRUE(WaitUntil([&] { return run.ClientRect().size() == client; }, 5s))
            << "the client area is " << run.ClientRect().width() << "x" << run.ClientRect().height();
        run.Settle();
    }

    // Larger than the layers: the picture at the top-left corner, the
    // button at its place, no scroll bars, and the window colour beyond.
    void ExpectRoomAround(const std::string& label)
    {
        KeepScreenshot(desktop, label);
        const QImage shown = run.Client();
        const QImage& picture = Pictures::Committed().Of(GetParam());
        EXPECT_EQ(DifferenceBox(shown.copy(0, 0, 720, 540), picture, 40), buttonPlace) << label;
        EXPECT_EQ(shown.copy(buttonPlace), button) << label;
        // The layers' last column and row, and everything right of and
        // below them, are the window colour.
        const QRgb windowColour = shown.pixel(720, 0);
        EXPECT_TRUE(Uniform(shown, QRect(720, 0, shown.width() - 720, shown.height()), windowColour)) << label;
        EXPECT_TRUE(Uniform(shown, QRect(0, 540, shown.width(), shown.height() - 540), windowColour)) << label;
        EXPECT_EQ(qRed(windowColour), qGreen(windowColour));
        EXPECT_EQ(qGreen(windowColour), qBlue(windowColour));
        EXPECT_GT(qRed(windowColour), 0xc0) << "the window colour is a light grey";
    }

    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun run{desktop};
    QImage button;
};

} // namespace

TEST_P(Resizing, ScrollBarsWindowColourAndTheButtonInPlace)
{
    const XWindow main = run.MainWindow();
    const QImage& picture = Pictures::Committed().Of(GetParam());

    // Smaller: scroll bars along the right and the bottom edge, the
    // picture unmoved at the corner and the button's upper part in view.
    DragTo({700, 530});
    KeepScreenshot(desktop, "smaller");
    QImage shown = run.Client();
    EXPECT_LT(ShareDifferent(shown, picture, QRect(0, 0, 660, 480)), 0.01);
    EXPECT_GT(ShareDifferent(shown, picture, QRect(692, 0, 8, 480)), 0.9) << "no vertical scroll bar";
    EXPECT_GT(ShareDifferent(shown, picture, QRect(0, 522, 660, 8)), 0.9) << "no horizontal scroll bar";
    EXPECT_EQ(shown.copy(12, 500, 105, 10), button.copy(0, 0, 105, 10)) << "the button moved";

    DragTo({900, 700});
    ExpectRoomAround("larger");

    run.Mouse().Click(FrameButtonCentre(x, main, FrameButton::Maximise));
    ASSERT_TRUE(WaitUntil([&] { return x.HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT")
                                       && x.HasState(main, "_NET_WM_STATE_MAXIMIZED_HORZ"); }, 5s));
    ASSERT_TRUE(WaitUntil([&] { return x.FrameRect(main).width() == desktop.ScreenSize().width(); }, 5s));
    run.Settle();
    ExpectRoomAround("maximised");

    run.Mouse().Click(FrameButtonCentre(x, main, FrameButton::Maximise));
    ASSERT_TRUE(WaitUntil([&] { return run.ClientRect().size() == QSize(900, 700); }, 5s));
    run.Settle();
    EXPECT_FALSE(x.HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_EQ(run.WindowCorner(), QPoint(0, 0));
    ExpectRoomAround("restored");

    DragTo({721, 541});
    KeepScreenshot(desktop, "designed-size");
    EXPECT_EQ(DifferenceBox(run.Client().copy(0, 0, 720, 540), picture, 40), buttonPlace)
        << "scroll bars at the designed size";
    EXPECT_TRUE(run.Process().Running());
    EXPECT_EQ(run.VisibleLayer(), GetParam()) << "resizing changed the step";
}

INSTANTIATE_TEST_SUITE_P(, Resizing,
                         ::testing::Values(Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal),
                         [](const ::testing::TestParamInfo<Layer>& info) { return NameOf(info.param); });
