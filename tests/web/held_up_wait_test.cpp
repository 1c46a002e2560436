// The page held up during the wait, as a browser freezes a tab in the
// background: the ticks that fell due meanwhile are not replayed in a
// burst when it goes on; the script counts the ticks it handled, so every
// later event comes later by the time held, and the dialog still closes
// after its last tick. The main window's close box is dead during the
// wait and ends the program at the reveal.
#include "artefacts.h"
#include "page_checks.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

} // namespace

TEST(HeldUpWait, KeepsTheScheduleAndTheCloseBoxIsDeadTillItEnds)
{
    PageRun run(VELMARIN_WEB_SITE);
    ASSERT_TRUE(run.WaitForState("running"));
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Key("Enter");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Key("Enter");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Key("Enter");
    ASSERT_TRUE(run.WaitFor("document.querySelector('#Form2').open", 10s));

    // The close box takes no click while the dialog is up.
    run.Click(mainClose);
    run.Settle();
    EXPECT_EQ(run.State().velmarin, "running");

    // Three seconds into the wait, well before the first flash, the page
    // is frozen for three seconds: no task of it runs, no timer fires.
    const std::string since = "performance.now() - JSON.parse(velmarinTestRecord()).find(e => e.dialogOpen).t";
    ASSERT_TRUE(run.WaitFor(since + " >= 3000", 10s));
    const auto frozen = std::chrono::steady_clock::now();
    run.Freeze();
    std::this_thread::sleep_for(3s); // the time the page is held: what is tested, not a wait for an event
    run.Thaw();
    const double held = std::chrono::duration<double>(std::chrono::steady_clock::now() - frozen).count();
    ::testing::Test::RecordProperty("held_seconds", std::to_string(held));

    const bool closed = run.WaitFor("!document.querySelector('#Form2').open", 30s);
    const QJsonArray record = run.Record();
    KeepText(QJsonDocument(record).toJson().toStdString(), "record");
    ASSERT_TRUE(closed) << "the dialog did not close";
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    // The ticks due while frozen all come later, none made up: by the
    // three seconds slept less the part of a tick the schedule may round
    // away, at least, and by what the two commands took besides, at most.
    ExpectTheWaitsOrder(ReadWaitTimeline(record), 3.0 - 0.2, held);

    EXPECT_EQ(run.State().velmarin, "running") << "the click on the close box was replayed";
    run.Click(mainClose);
    ASSERT_TRUE(run.WaitForState("ended", 10s));
    EXPECT_EQ(run.State().exitCode, "0");
}
