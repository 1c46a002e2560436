// Forty-five presses in quick succession, clicks, Enter and Space in turn,
// as an impatient user makes them: the trick goes through its steps once,
// the wait dialog comes up once, and the presses that land during the
// wait are lost, not replayed.
#include "artefacts.h"
#include "page_checks.h"
#include "trick_words.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

} // namespace

TEST(FastPresses, AdvanceByTheStepTableAndAreNotReplayed)
{
    PageRun run(VELMARIN_WEB_SITE);
    ASSERT_TRUE(run.WaitForState("running"));
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    const QPointF button = run.Centre(mainButton);
    const auto start = std::chrono::steady_clock::now();
    // Each press is answered by the browser before the next goes; on a
    // busy machine that takes longer, and the burst stops in time for
    // the wait to outlast it.
    for (int i = 0; i < 15 && std::chrono::steady_clock::now() - start < 5s; ++i) {
        run.Click(button);
        run.Key("Enter");
        run.Key(" ");
    }
    ::testing::Test::RecordProperty(
        "burst_ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count()));
    ASSERT_TRUE(run.WaitFor("!document.querySelector('#Form2').open && "
                            "JSON.parse(velmarinTestRecord()).some(e => e.dialogOpen)", 30s));
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepImage(run.Screenshot(), "after-the-wait");
    EXPECT_EQ(run.State().velmarin, "running") << "a press from the wait was replayed and ended the program";

    // The pictures in the order of the steps, each shown once (the choice
    // may be gone before a frame showed it), none changed under the dialog.
    const QJsonArray record = run.Record();
    KeepText(QJsonDocument(record).toJson().toStdString(), "record");
    std::vector<std::string> shown;
    bool changedDuringWait = false;
    std::string pictureAtOpen;
    for (const auto& value : record) {
        const QJsonObject entry = value.toObject();
        const std::string picture = entry["picture"].toString().toStdString();
        if (entry["dialogOpen"].toBool()) {
            if (pictureAtOpen.empty())
                pictureAtOpen = picture;
            changedDuringWait = changedDuringWait || picture != pictureAtOpen;
        }
        if (!picture.empty() && (shown.empty() || shown.back() != picture))
            shown.push_back(picture);
    }
    std::vector<std::string> expected{WordsOf(Layer::Greeting), WordsOf(Layer::Choice), WordsOf(Layer::Naming),
                                      WordsOf(Layer::Reveal)};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(pictureAtOpen, WordsOf(Layer::Naming));
    EXPECT_FALSE(changedDuringWait) << "a picture changed under the dialog";
    EXPECT_EQ(ReadWaitTimeline(record).dialogAppearances, 1);

    run.Key("Enter");
    ASSERT_TRUE(run.WaitForState("ended", 10s));
    EXPECT_EQ(run.State().exitCode, "0");
}
