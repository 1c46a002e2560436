// Every way out of the page at every step that does not wait: the title
// bar's close box clicked at the greeting, the choice and the naming
// picture, in one browser, each run a reload of the page, which starts
// the program again. (The close box takes no focus: the button is the
// only control that does.) The close box during the wait
// and at the reveal is held_up_wait_test's, the fourth press
// whole_run_test's.
#include "artefacts.h"
#include "page_checks.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const Layer steps[] = {Layer::Greeting, Layer::Choice, Layer::Naming};

} // namespace

TEST(WaysOut, TheCloseBoxEndsTheProgramAtEveryStep)
{
    PageRun run(VELMARIN_WEB_SITE);
    bool first = true;
    for (const Layer step : steps) {
        SCOPED_TRACE("at the " + NameOf(step));
        if (!first)
            run.Reload();
        first = false;
        ASSERT_TRUE(run.WaitForState("running")) << "the page did not start again: " << run.State().velmarin;
        ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
        for (Layer shown = Layer::Greeting; shown != step; shown = Layer(int(shown) + 1)) {
            run.Key("Enter");
            ASSERT_TRUE(run.WaitForLayer(Layer(int(shown) + 1)));
        }
        run.Click(mainClose);
        ASSERT_TRUE(run.WaitForState("ended", 10s)) << run.State().velmarin;
        EXPECT_EQ(run.State().exitCode, "0");
        EXPECT_FALSE(run.Rect("#Form1").has_value()) << "the main window is still in the page";
        KeepImage(run.Screenshot(), "ended-at-" + NameOf(step));
    }
    ExpectNothingElse(run);
}
