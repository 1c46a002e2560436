// Faults in the built-in data, each a test build of the page: one found
// while the windows are created shows the error box, captioned with the
// application title, with the error's text and its full stop, and ends
// the program with exit code 1 once the box is dismissed; a picture that
// fails only when its layer is first painted shows the box, and the trick
// goes on. One browser loads each build in turn.
#include "artefacts.h"
#include "page_checks.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct BrokenBuild {
    const char* name;
    const char* title; // the program file's name by the title rule
};

const BrokenBuild brokenAtStart[] = {
    {"velmarin-broken-form", "velmarin-broken-form"},
    {"velmarin-broken-picture", "Velmarin-broken-picture"},
    {"velmarin-broken-image-list", "velmarin-broken-image-list"},
};

const std::string box = "[role=alertdialog]";

std::string Text(PageRun& run, const std::string& selector)
{
    return run.Evaluate("document.querySelector('" + selector + "')?.textContent.trim() ?? ''")
        .toString().toStdString();
}

// The box as a user meets it: on the page, captioned with the title, its
// text a sentence, the red disc of an error, and its OK button with the
// focus.
void ExpectTheBox(PageRun& run, const std::string& title)
{
    ASSERT_TRUE(run.WaitFor("document.querySelector('" + box + "')", 20s)) << "no error box";
    run.Settle();
    EXPECT_EQ(Text(run, box + " .caption"), title);
    const std::string text = Text(run, box + " .text");
    EXPECT_GT(text.size(), 1u);
    EXPECT_EQ(text.substr(text.size() - 1), ".") << text;
    const auto where = run.Rect(box);
    ASSERT_TRUE(where.has_value());
    const QImage shown = run.Screenshot(*where);
    KeepImage(shown, "error-box");
    EXPECT_TRUE(ShowsRedDisc(shown)) << "no error icon";
    EXPECT_TRUE(run.Evaluate("document.activeElement === document.querySelector('" + box + " .ok')").toBool())
        << "the OK button has not the focus";
    EXPECT_EQ(run.Evaluate("document.title").toString().toStdString(), title);
}

} // namespace

TEST(StartupErrors, ShowTheBoxAndEndWithCode1)
{
    std::unique_ptr<PageRun> run;
    for (const BrokenBuild& build : brokenAtStart) {
        SCOPED_TRACE(build.name);
        const std::string page = std::string("variants/") + build.name + "/index.html";
        if (!run)
            run = std::make_unique<PageRun>(VELMARIN_WEB_TREE, page);
        else
            run->Browser().Tab("Page.navigate", {{"url", QString::fromStdString(run->Server().Origin() + page)}});
        ExpectTheBox(*run, build.title);
        EXPECT_FALSE(run->Rect("#Form1").has_value()) << "the main window came up";
        EXPECT_NE(run->State().velmarin, "ended") << "ended before the box was dismissed";
        run->Key("Enter");
        ASSERT_TRUE(run->WaitForState("ended", 10s)) << run->State().velmarin;
        EXPECT_EQ(run->State().exitCode, "1");
        EXPECT_FALSE(run->Rect(box).has_value()) << "the box is still there";
        EXPECT_FALSE(run->Rect("#Form1").has_value()) << "the main window came up";
    }
    ExpectNothingElse(*run);
}

TEST(StartupErrors, APictureThatFailsWhenFirstPaintedShowsTheBoxAndTheTrickGoesOn)
{
    PageRun run(VELMARIN_WEB_TREE, "variants/velmarin-corrupt-picture/index.html");
    ASSERT_TRUE(run.WaitForState("running"));
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    EXPECT_FALSE(run.Rect(box).has_value()) << "the box came before the picture was shown";
    // The choice layer is painted for the first time.
    run.Key("Enter");
    ExpectTheBox(run, "velmarin-corrupt-picture");
    run.Click(box + " .ok");
    ASSERT_TRUE(run.WaitFor("!document.querySelector('" + box + "')", 10s));
    run.Settle();
    EXPECT_EQ(run.State().velmarin, "running");
    // The damaged layer stays empty, and the button goes on.
    EXPECT_FALSE(run.VisibleLayer().has_value());
    run.Key(" ");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    EXPECT_FALSE(run.Rect(box).has_value()) << "the box came again";
    run.Click(mainClose);
    ASSERT_TRUE(run.WaitForState("ended", 10s));
    EXPECT_EQ(run.State().exitCode, "0");
}
