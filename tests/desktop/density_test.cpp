// The windows on displays of other densities, as a desktop session sets
// them for its programs (Xft.dpi among the display's X resources), as a
// user's scale factor for Qt programs asks, and as Windows keeps it for
// the Windows build (the user's LogPixels, in the Wine prefix): the
// windows, the controls and their fonts grow by the height of "0" in the
// scaled window font over 13; the pictures and the spinner frames keep
// their own pixels. Each build has rows of its own, since the fonts that
// give the height of "0" are each platform's own.
#include "artefacts.h"
#include "program_under_test.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "wine_density.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// What the Linux build's windows come to. The fonts are Liberation Sans,
// which stands for the windows' face, at the window font's 11 pixels
// times the density over 96, rounded; the height of "0" is its ascent and
// descent together (0.905 and 0.212 of the font's pixels), rounded up:
//
//   dots per inch    font   "0"   scale   button font   label font
//   96, 100          11     13    1       13            16
//   120              14     16    16/13   16            20
//   144              17     19    19/13   19            23
//   192              22     25    25/13   25            31
//
// Each length is the designed one times the scale, rounded: the client
// area 721 x 541, the button at (12, 500) 105 x 29, the dialog's client
// area 427 x 117, the label at (8, 84).
//
// The fonts show in the ink of the texts, as measured: the caption
// "Далее..." is 48 x 12 pixels at 96 dots per inch, centred in the button,
// and 60 x 15, 71 x 17 and 94 x 23 in the fonts of 16, 19 and 25 pixels;
// message 1 is 279 x 15 at 96, 349 x 18, 400 x 23 and 540 x 30 in the
// fonts of 20, 23 and 31 pixels, its width as its font's over 16 within a
// pixel or two. It begins a pixel or two right of the label's corner (the
// first letter's bearing) and two to five below it (the room above a
// capital).
//
// What the Windows build's windows come to under Wine. The face is MS Sans
// Serif, the bitmap font Wine ships, in the set Wine picks for the
// density: at 96 dots per inch the cells of 13, 16 and 20 pixels (8, 10
// and 12 points), above it those of 16 and 20 (8 and 10 points at 120).
// A font gets the largest cell whose character height (the cell less its
// leading of 2, 3 or 4) is not above its own; the height of "0" is the
// cell's, ascent and descent:
//
//   dots per inch    font   "0"   scale   button font   label font
//   96               11     13    1       13 (cell 16)  16 (cell 20)
//   120              14     16    16/13   16 (cell 20)  20 (cell 20)
//   144              17     20    20/13   20 (cell 20)  25 (cell 20)
//
// The lengths follow the scale as on Linux: at 120 they are Linux's, at
// 144 the client area is 1109 x 832, the button at (18, 769) 162 x 45, the
// dialog's client area 657 x 180, the label at (12, 129). The texts keep
// the cell of 20 pixels at the larger densities, the largest there is.
//
// Their ink, as measured: the caption is 57 x 11 pixels in the cell of 16
// and 68 x 14 in that of 20, centred in the button within a pixel and a
// half; message 1 is 301 x 13 in the cell of 20 at every density, and
// begins two pixels right of the label's corner and four below it.
struct Case {
    const char* name;
    Build build;
    int dpi;                 // Xft.dpi or LogPixels; 0: none set
    const char* scaleFactor; // QT_SCALE_FACTOR, or none
    QSize client;
    QRect button;
    QSize dialog;
    QPoint label;
    QRect buttonInk; // the caption's dark pixels, in the client area
    QRect labelInk;  // message 1's yellow pixels, in the dialog's client area
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Dpi96", Build::Linux, 96, nullptr, {721, 541}, {12, 500, 105, 29}, {427, 117}, {8, 84},
     {40, 510, 48, 12}, {9, 86, 279, 15}},
    // The font stays at 11 pixels: 11 x 100 / 96 is 11.46.
    {"Dpi100", Build::Linux, 100, nullptr, {721, 541}, {12, 500, 105, 29}, {427, 117}, {8, 84},
     {40, 510, 48, 12}, {9, 86, 279, 15}},
    {"Dpi120", Build::Linux, 120, nullptr, {887, 666}, {15, 615, 129, 36}, {526, 144}, {10, 103},
     {49, 627, 60, 15}, {11, 107, 349, 18}},
    // 11 x 144 / 96 is 16.5, rounded away from zero.
    {"Dpi144", Build::Linux, 144, nullptr, {1054, 791}, {18, 731, 153, 42}, {624, 171}, {12, 123},
     {58, 746, 71, 17}, {14, 126, 400, 23}},
    {"Dpi192", Build::Linux, 192, nullptr, {1387, 1040}, {23, 962, 202, 56}, {821, 225}, {15, 162},
     {76, 981, 94, 23}, {17, 167, 540, 30}},
    // The user's factor for every Qt program makes the display one of 192
    // dots per inch to the rule; Qt itself scales nothing.
    {"ScaleFactor2", Build::Linux, 0, "2", {1387, 1040}, {23, 962, 202, 56}, {821, 225}, {15, 162},
     {76, 981, 94, 23}, {17, 167, 540, 30}},
    {"WineDpi96", Build::Windows, 96, nullptr, {721, 541}, {12, 500, 105, 29}, {427, 117}, {8, 84},
     {35, 509, 57, 11}, {10, 88, 301, 13}},
    {"WineDpi120", Build::Windows, 120, nullptr, {887, 666}, {15, 615, 129, 36}, {526, 144}, {10, 103},
     {45, 627, 68, 14}, {12, 107, 301, 13}},
    {"WineDpi144", Build::Windows, 144, nullptr, {1109, 832}, {18, 769, 162, 45}, {657, 180}, {12, 129},
     {64, 785, 68, 14}, {14, 133, 301, 13}},
};

bool Yellow(QRgb pixel) { return qRed(pixel) > 160 && qGreen(pixel) > 160 && qBlue(pixel) < 96; }

class Density : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(Density, LayoutAndFontsFollowTheRulePicturesDoNot)
{
    const Case& c = GetParam();
    ASSERT_EQ(c.build, BuildUnderTest()) << "a row of the other build's";
    // Room for the main window at twice its size.
    Desktop desktop({1920, 1200});
    XDisplay& x = desktop.X();
    std::optional<WineDensity> wineDensity;
    if (c.dpi && c.build == Build::Linux)
        x.SetResources("Xft.dpi:\t" + std::to_string(c.dpi) + "\n");
    if (c.dpi && c.build == Build::Windows)
        wineDensity.emplace(WinePrefix(), c.dpi);
    VelmarinRun::Launch launch;
    launch.inPrefixServer = wineDensity.has_value();
    if (c.scaleFactor)
        launch.environment["QT_SCALE_FACTOR"] = c.scaleFactor;
    VelmarinRun run(desktop, launch);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    KeepScreenshot(desktop, "greeting");

    const QSize client = run.ClientRect().size();
    EXPECT_EQ(client, c.client) << "main window's client area";
    // Wine's own frame grows with the density; the harness knows the
    // corner of the Windows build's window at 96 only.
    if (c.build == Build::Linux || c.dpi == 96)
        EXPECT_EQ(run.WindowCorner(), QPoint(0, 0));
    // All that differs from the unscaled picture on the window colour is
    // the button, where the rule puts it.
    const QImage shown = run.Client();
    const QRgb windowColour = shown.pixel(client.width() - 1, 0);
    const QRect button = DifferenceBox(shown, LayerAt(client, Layer::Greeting, windowColour), 40);
    EXPECT_EQ(button, c.button);
    // Its caption in the scaled font, inside the focus rectangle that
    // Windows' button draws three pixels in from its edge.
    const QRect buttonInk = InkBox(shown, c.button.adjusted(4, 4, -4, -4), Dark);
    EXPECT_EQ(buttonInk, c.buttonInk) << "the button's caption";

    // The keys wait a while for the main window to be the active one, as
    // a person's do; whether they reach the program the pictures show.
    run.WaitForActive(main);
    run.Keyboard().Key("Return");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Keyboard().Key("space");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Settle();
    EXPECT_EQ(DifferenceBox(run.Client(), LayerAt(client, Layer::Naming, windowColour), 40), button);

    run.Keyboard().Key("Return");
    const XWindow dialog = run.WaitForDialog();
    EXPECT_EQ(run.DialogClientRect(dialog).size(), c.dialog) << "dialog's client area";
    // The spinner cell: one of the four frames, pixel for pixel, at (1, 1).
    const auto frames = SpinnerFrames();
    ASSERT_EQ(frames.size(), 4u);
    // Message 1 in the label's scaled font, from the label's scaled place;
    // below the spinner cell, whose glow has yellows of its own. The
    // dialog's first frame is judged once it is wholly on the screen: a
    // grab on a busy machine can come between the spinner's paint and the
    // label's, or halfway through the label's.
    QImage dialogShown;
    bool spinnerShown = false;
    QRect labelInk;
    WaitUntil([&] {
        dialogShown = x.Grab(run.DialogClientRect(dialog));
        const QImage cell = dialogShown.copy(1, 1, 50, 50);
        spinnerShown = std::find(frames.begin(), frames.end(), cell) != frames.end();
        labelInk = InkBox(dialogShown, QRect(0, 52, dialogShown.width(), dialogShown.height() - 52), Yellow);
        return spinnerShown && labelInk == c.labelInk;
    }, 3s, 20ms);
    KeepScreenshot(desktop, "wait-dialog");
    EXPECT_TRUE(spinnerShown) << "no unscaled spinner frame at (1, 1)";
    EXPECT_EQ(labelInk, c.labelInk) << "message 1";
    EXPECT_TRUE(QRect(c.label, QSize(3, 6)).contains(labelInk.topLeft()))
        << "message 1 does not begin at the label's place";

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

INSTANTIATE_TEST_SUITE_P(, Density, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
