// The page on a phone, held upright: a viewport narrower and lower than
// the desktop's windows, touched rather than clicked. The whole desktop
// is scaled down to fit, nothing cut off and nothing to scroll sideways;
// taps press the button; the wait dialog comes up centred, scaled alike.
#include "artefacts.h"
#include "page_checks.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr Viewport phone{390, 844, true};

bool WaitUntilScaled(PageRun& run, const QRectF& client, Layer layer)
{
    return WaitUntil([&] { return RecogniseScaled(run.Screenshot(client)) == layer; }, 10s, 30ms);
}

} // namespace

TEST(Phone, TheDesktopFitsAndTapsPressTheButton)
{
    PageRun run(VELMARIN_WEB_SITE, "index.html", phone);
    ASSERT_TRUE(run.WaitForState("running"));
    run.Settle();
    KeepImage(run.Screenshot(), "greeting");

    // The layout viewport is the phone's: nothing widened it.
    EXPECT_EQ(run.Evaluate("innerWidth").toInt(), phone.width);
    EXPECT_LE(run.Evaluate("document.documentElement.scrollWidth").toInt(),
              run.Evaluate("document.documentElement.clientWidth").toInt())
        << "the page scrolls sideways";
    const QRectF window = *run.Rect("#Form1");
    const QRectF client = *run.Rect(mainClient);
    EXPECT_GE(window.left(), -0.5);
    EXPECT_LE(window.right(), phone.width + 0.5) << "the main window is cut off";
    EXPECT_LE(window.bottom(), phone.height + 0.5) << "the main window is cut off";
    const double scale = client.width() / 721;
    EXPECT_LT(scale, 0.99) << "not scaled down";
    EXPECT_NEAR(client.height() / 541, scale, 0.01) << "scaled out of proportion";
    EXPECT_EQ(RecogniseScaled(run.Screenshot(client)), Layer::Greeting);

    // A sideways swipe moves nothing.
    run.Browser().Tab("Input.synthesizeScrollGesture", {{"x", 200}, {"y", 300}, {"xDistance", -250}, {"yDistance", 0},
                                                        {"gestureSourceType", "touch"}}, 20s);
    EXPECT_EQ(run.Evaluate("scrollX").toDouble(), 0) << "the page scrolled sideways";

    run.Tap(mainButton);
    ASSERT_TRUE(WaitUntilScaled(run, client, Layer::Choice));
    run.Tap(mainButton);
    ASSERT_TRUE(WaitUntilScaled(run, client, Layer::Naming));
    KeepImage(run.Screenshot(), "naming");
    run.Tap(mainButton);
    ASSERT_TRUE(run.WaitFor("document.querySelector('#Form2').open", 10s));
    run.Settle();
    KeepImage(run.Screenshot(), "wait-dialog");
    const QRectF dialog = *run.Rect("#Form2");
    const QRectF dialogArea = *run.Rect(dialogClient);
    EXPECT_NEAR(dialogArea.width() / 427, scale, 0.01) << "the dialog is not scaled as the desktop is";
    EXPECT_NEAR(dialogArea.height() / 117, scale, 0.01);
    const double width = run.Evaluate("innerWidth").toDouble(), height = run.Evaluate("innerHeight").toDouble();
    EXPECT_NEAR(dialog.left(), (width - dialog.width()) / 2, 1) << "not centred";
    EXPECT_NEAR(dialog.top(), (height - dialog.height()) / 2, 1) << "not centred";
    EXPECT_GE(dialog.left(), 0);
    EXPECT_LE(dialog.right(), width) << "the dialog is cut off";
    // Taps on the main window do nothing while it is up.
    run.Tap(mainButton);
    run.Settle();
    EXPECT_EQ(RecogniseScaled(run.Screenshot(client)), Layer::Naming);
    EXPECT_TRUE(run.Evaluate("document.querySelector('#Form2').open").toBool());
    ExpectNothingElse(run);
}
