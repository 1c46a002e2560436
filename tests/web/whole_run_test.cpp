// One whole run of the page, step by step to the end, in a desktop's
// browser window: what a user sees at each step, the keys and clicks that
// press the button, the wait dialog and its modality, the wait's timeline
// with its flashes, what a screen reader finds, and the traces left.
#include "accessibility.h"
#include "artefacts.h"
#include "page_checks.h"
#include "trick_words.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

bool ButtonFocused(PageRun& run)
{
    return run.Evaluate("document.activeElement === document.querySelector('" + mainButton + "')").toBool();
}

std::string ButtonCaption(PageRun& run)
{
    return run.Evaluate("document.querySelector('" + mainButton + "').textContent.trim()").toString().toStdString();
}

// What a screen reader finds at rest at a step: the button with its
// caption and the focus, and the picture named by its words.
void ExpectReadAs(PageRun& run, Layer layer, const std::string& caption)
{
    SCOPED_TRACE("read at the " + NameOf(layer));
    const auto nodes = AccessibleNodes(run.AccessibilityTree());
    const auto button = FindNode(nodes, run.NodeId(mainButton));
    ASSERT_TRUE(button.has_value()) << "the button is not in the accessibility tree";
    EXPECT_EQ(button->role, "button");
    EXPECT_EQ(button->name, caption);
    EXPECT_TRUE(button->focused);
    const auto images = NodesWithRole(nodes, "image");
    ASSERT_EQ(images.size(), 1u) << "one picture at a time";
    EXPECT_EQ(images[0].name, WordsOf(layer));
}

} // namespace

TEST(WholeRun, StepByStepToTheEnd)
{
    PageRun run(VELMARIN_WEB_SITE);
    ASSERT_TRUE(run.WaitForState("running")) << run.State().velmarin;

    // The tab titled as the taskbar entry, with the application's icon.
    EXPECT_EQ(run.Evaluate("document.title").toString().toStdString(), entryTitle);
    const std::string icon = run.Evaluate("document.querySelector('link[rel~=icon]').getAttribute('href')")
                                 .toString().toStdString();
    QFile shipped(QString::fromStdString(std::string(VELMARIN_WEB_SITE) + "/" + icon));
    QFile mainIcon(VELMARIN_ASSETS "/icon/mainicon.ico");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly) && mainIcon.open(QIODevice::ReadOnly)) << icon;
    EXPECT_EQ(shipped.readAll(), mainIcon.readAll()) << "the tab's icon is not MAINICON";

    // Greeting: the caption with the credit after seven spaces.
    const std::string caption = run.Evaluate("document.querySelector('#Form1 .caption').textContent")
                                    .toString().toStdString();
    EXPECT_EQ(caption.rfind("Velmarin.       ", 0), 0u) << caption;
    EXPECT_GT(caption.size(), 16u);
    EXPECT_NE(caption.substr(16, 1), " ") << "no credit after the seven spaces";
    run.Settle();
    KeepImage(run.Screenshot(), "greeting");
    ExpectMainWindowAtRest(run, Layer::Greeting);
    EXPECT_TRUE(ButtonFocused(run));
    EXPECT_EQ(ButtonCaption(run), "Далее...");
    ExpectReadAs(run, Layer::Greeting, "Далее...");
    const QImage greetingButton = run.MainClient().copy(buttonPlace);

    // Esc and a click on the picture do nothing; Enter then moves on by
    // exactly one step.
    const QPointF picture = run.Rect(mainClient)->topLeft() + QPointF(400, 200);
    run.Key("Escape");
    run.Click(picture);
    run.Settle();
    EXPECT_EQ(run.VisibleLayer(), Layer::Greeting);
    run.Key("Enter");
    ASSERT_TRUE(run.WaitForLayer(Layer::Choice));
    run.Settle();
    KeepImage(run.Screenshot(), "choice");
    ExpectMainWindowAtRest(run, Layer::Choice);
    EXPECT_EQ(run.MainClient().copy(buttonPlace), greetingButton) << "the caption changed before the reveal";
    ExpectReadAs(run, Layer::Choice, "Далее...");

    run.Key(" ");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Settle();
    ExpectMainWindowAtRest(run, Layer::Naming);
    ExpectReadAs(run, Layer::Naming, "Далее...");

    // The wait dialog, centred in the viewport by its outer size.
    run.Click(mainButton);
    ASSERT_TRUE(run.WaitFor("document.querySelector('#Form2').open", 10s));
    run.Settle();
    KeepImage(run.Screenshot(), "wait-dialog");
    const QRectF dialog = *run.Rect("#Form2");
    const QRectF client = *run.Rect(dialogClient);
    EXPECT_EQ(client.size(), QSizeF(427, 117));
    EXPECT_NEAR(dialog.left(), (1280 - dialog.width()) / 2, 1);
    EXPECT_NEAR(dialog.top(), (1024 - dialog.height()) / 2, 1);
    EXPECT_EQ(run.Evaluate("document.querySelector('#Form2 .caption').textContent.trim()").toString().toStdString(),
              waitTitle);
    EXPECT_EQ(run.Evaluate("document.querySelectorAll('#Form2 button').length").toInt(), 0)
        << "a box in the dialog's title bar";
    // The spinner: one of the four frames, pixel for pixel, at (1, 1), on
    // the dialog's black; black between it and the message line.
    const auto frames = SpinnerFrames();
    ASSERT_EQ(frames.size(), 4u);
    QImage shownClient;
    const bool spinnerShown = WaitUntil([&] {
        shownClient = run.Screenshot(client);
        return std::find(frames.begin(), frames.end(), shownClient.copy(1, 1, 50, 50)) != frames.end();
    }, 5s, 20ms);
    EXPECT_TRUE(spinnerShown) << "no spinner frame at (1, 1)";
    EXPECT_TRUE(Uniform(shownClient, QRect(0, 0, 427, 1), qRgb(0, 0, 0))) << "row 0 is not the dialog's black";
    EXPECT_TRUE(Uniform(shownClient, QRect(0, 0, 1, 84), qRgb(0, 0, 0))) << "column 0 is not the dialog's black";
    EXPECT_TRUE(Uniform(shownClient, QRect(52, 0, 375, 84), qRgb(0, 0, 0)))
        << "not black between the spinner and the message line";
    {
        const auto nodes = AccessibleNodes(run.AccessibilityTree());
        const auto modal = FindNode(nodes, "dialog", waitTitle);
        ASSERT_TRUE(modal.has_value()) << "no dialog named " << waitTitle;
        EXPECT_TRUE(modal->modal);
        bool live = false;
        for (const auto& node : nodes)
            live = live || (!node.live.empty() && node.live != "off");
        EXPECT_TRUE(live) << "the message line is not live";
    }

    // While it is up, the main window takes no click, no key and no
    // close, and the focus stays in the dialog.
    run.Click(mainButton);
    run.Click(picture);
    run.Key("Enter");
    run.Key(" ");
    run.Key("Escape");
    for (int i = 0; i < 3; ++i)
        run.Key("Tab");
    run.Key("Tab", true);
    run.Click(mainClose);
    run.Settle();
    KeepImage(run.Screenshot(), "wait-dialog-after-presses");
    EXPECT_TRUE(run.Evaluate("document.querySelector('#Form2').open").toBool()) << "the dialog went";
    EXPECT_EQ(run.State().velmarin, "running");
    EXPECT_EQ(*run.Rect("#Form2"), dialog);
    EXPECT_EQ(run.VisibleLayer(), Layer::Naming);
    EXPECT_EQ(ButtonCaption(run), "Далее...");
    EXPECT_FALSE(run.Evaluate("document.querySelector('#Form1').contains(document.activeElement)").toBool())
        << "the focus left the dialog";

    // The dialog closes itself; the reveal with the other caption, and
    // the button has the focus again.
    ASSERT_TRUE(run.WaitFor("!document.querySelector('#Form2').open", 30s));
    ASSERT_TRUE(run.WaitForLayer(Layer::Reveal));
    run.Settle();
    KeepImage(run.Screenshot(), "reveal");
    ExpectMainWindowAtRest(run, Layer::Reveal);
    EXPECT_NE(run.MainClient().copy(buttonPlace), greetingButton) << "the caption did not change";
    EXPECT_EQ(ButtonCaption(run), "Закрыть");
    EXPECT_TRUE(ButtonFocused(run));
    ExpectReadAs(run, Layer::Reveal, "Закрыть");
    EXPECT_EQ(run.State().velmarin, "running") << "a press made during the wait was replayed";

    const QJsonArray record = run.Record();
    KeepText(QJsonDocument(record).toJson().toStdString(), "record");
    ExpectTheWaitsOrder(ReadWaitTimeline(record));

    // The fourth press ends the program: the main window leaves the page,
    // which says plainly that the program has ended.
    run.Key("Enter");
    ASSERT_TRUE(run.WaitForState("ended"));
    EXPECT_EQ(run.State().exitCode, "0");
    EXPECT_FALSE(run.Rect("#Form1").has_value()) << "the main window is still in the page";
    EXPECT_FALSE(run.Evaluate("document.body.innerText.trim()").toString().isEmpty()) << "the page says nothing";
    KeepImage(run.Screenshot(), "ended");
    ExpectNothingElse(run);
}
