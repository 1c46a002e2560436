// Every way out of the page at every step that does not wait: the title
// bar's close box at the greeting, the choice and the naming picture, by
// a click and by the keyboard, in one browser, each run a reload of the
// page, which starts the program again. The close box during the wait
// and at the reveal is held_up_wait_test's, the fourth press
// whole_run_test's.
#include "artefacts.h"
#include "page_checks.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

enum class Closing { Click, Keyboard };

struct WayOut {
    Layer step;
    Closing closing;
};

const WayOut ways[] = {{Layer::Greeting, Closing::Click}, {Layer::Choice, Closing::Click},
                       {Layer::Naming, Closing::Click},   {Layer::Greeting, Closing::Keyboard},
                       {Layer::Naming, Closing::Keyboard}};

} // namespace

TEST(WaysOut, TheCloseBoxEndsTheProgramAtEveryStep)
{
    PageRun run(VELMARIN_WEB_SITE);
    bool first = true;
    for (const WayOut& way : ways) {
        SCOPED_TRACE(NameOf(way.step) + (way.closing == Closing::Click ? ", clicked" : ", by the keyboard"));
        if (!first)
            run.Reload();
        first = false;
        ASSERT_TRUE(run.WaitForState("running")) << "the page did not start again: " << run.State().velmarin;
        ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
        for (Layer step = Layer::Greeting; step != way.step; step = Layer(int(step) + 1)) {
            run.Key("Enter");
            ASSERT_TRUE(run.WaitForLayer(Layer(int(step) + 1)));
        }
        if (way.closing == Closing::Click) {
            run.Click(mainClose);
        } else {
            // The close box is a real button: the focus reaches it by the
            // keyboard, and Enter presses it.
            ASSERT_TRUE(run.Evaluate("document.querySelector('" + mainClose + "').tabIndex >= 0").toBool())
                << "the close box cannot take the focus";
            run.Key("Tab", true);
            ASSERT_TRUE(run.Evaluate("document.activeElement === document.querySelector('" + mainClose + "')")
                            .toBool())
                << "Shift+Tab from the button does not reach the close box";
            run.Key("Enter");
        }
        ASSERT_TRUE(run.WaitForState("ended", 10s)) << run.State().velmarin;
        EXPECT_EQ(run.State().exitCode, "0");
        EXPECT_FALSE(run.Rect("#Form1").has_value()) << "the main window is still in the page";
        KeepImage(run.Screenshot(), "ended-at-" + NameOf(way.step));
    }
    ExpectNothingElse(run);
}
