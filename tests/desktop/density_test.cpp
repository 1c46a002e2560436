// The density rule at scale factors 1.5 and 2, set only in the program's
// environment: the windows and the button grow with the factor, the
// pictures and the spinner frames keep their own pixels.
#include "artefacts.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <QImageReader>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

int Scaled(int length, double factor) { return int(std::lround(length * factor)); }

void ExpectNear(QSize actual, QSize expected, const char* what)
{
    EXPECT_NEAR(actual.width(), expected.width(), 1) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1) << what;
}

// The four spinner frames as committed: on the dialog's black, a frame
// shows exactly as its colour image.
std::vector<QImage> SpinnerFrames()
{
    const QString path = QStringLiteral(VELMARIN_ASSETS "/spinner/spinner-colour.bmp");
    QImage strip = QImageReader(path, "bmp").read();
    std::vector<QImage> frames;
    for (int i = 0; i < 4 && !strip.isNull(); ++i) {
        QImage frame(50, 50, QImage::Format_RGB32);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const QRgb pixel = strip.pixel(50 * i + x, y);
                frame.setPixel(x, y, qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            }
        frames.push_back(frame);
    }
    return frames;
}

// A picture layer as it should look at the factor: the picture in its own
// pixels at the top-left corner, the window colour everywhere else.
QImage LayerAt(QSize client, Layer layer, QRgb windowColour)
{
    QImage expected(client, QImage::Format_RGB32);
    expected.fill(windowColour);
    const QImage& picture = Pictures::Committed().Of(layer);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            expected.setPixel(x, y, picture.pixel(x, y));
    return expected;
}

class Density : public ::testing::TestWithParam<double> {};

} // namespace

TEST_P(Density, LayoutScalesPicturesDoNot)
{
    const double factor = GetParam();
    // Room for the main window at twice its size.
    Desktop desktop({1920, 1200});
    XDisplay& x = desktop.X();
    VelmarinRun::Launch launch;
    launch.environment["QT_SCALE_FACTOR"] = std::to_string(factor);
    VelmarinRun run(desktop, launch);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    KeepScreenshot(desktop, "greeting");

    const QSize client = run.ClientRect().size();
    ExpectNear(client, {Scaled(721, factor), Scaled(541, factor)}, "main window's client area");
    EXPECT_EQ(x.FrameRect(main).topLeft(), QPoint(0, 0));
    // All that differs from the unscaled picture on the window colour is
    // the button, at its place times the factor.
    const QImage shown = run.Client();
    const QRgb windowColour = shown.pixel(client.width() - 1, 0);
    const QRect button = DifferenceBox(shown, LayerAt(client, Layer::Greeting, windowColour), 40);
    EXPECT_NEAR(button.left(), Scaled(buttonPlace.left(), factor), 1);
    EXPECT_NEAR(button.top(), Scaled(buttonPlace.top(), factor), 1);
    ExpectNear(button.size(), {Scaled(buttonPlace.width(), factor), Scaled(buttonPlace.height(), factor)},
               "button");

    run.Keyboard().Key("Return");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Keyboard().Key("space");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Settle();
    EXPECT_EQ(DifferenceBox(run.Client(), LayerAt(client, Layer::Naming, windowColour), 40), button);

    run.Keyboard().Key("Return");
    const XWindow dialog = run.WaitForDialog();
    ExpectNear(run.DialogClientRect(dialog, factor).size(), {Scaled(427, factor), Scaled(117, factor)},
               "dialog's client area");
    // The spinner cell: one of the four frames, pixel for pixel, at (1, 1)
    // of the screen's pixels.
    const auto frames = SpinnerFrames();
    ASSERT_EQ(frames.size(), 4u);
    const bool spinnerShown = WaitUntil([&] {
        const QImage cell = x.Grab(run.DialogClientRect(dialog, factor)).copy(1, 1, 50, 50);
        return std::find(frames.begin(), frames.end(), cell) != frames.end();
    }, 3s, 20ms);
    KeepScreenshot(desktop, "wait-dialog");
    EXPECT_TRUE(spinnerShown) << "no unscaled spinner frame at (1, 1)";

    x.SendDeleteWindow(dialog);
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepScreenshot(desktop, "reveal");
    // The other caption fits the same button.
    EXPECT_EQ(DifferenceBox(run.Client(), LayerAt(client, Layer::Reveal, windowColour), 40), button);
    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(, Density, ::testing::Values(1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.5 ? std::string("ScaleFactor1_5") : std::string("ScaleFactor2");
                         });
