/*
 * Holds assertions shared by the page tests, each reading the running page through PageRun and its
 * browser. The first checks the main window's layout and that its picture is untouched apart from
 * the button. The second checks that the page reached nothing beyond its own origin and left no
 * cookies, storage or page errors behind. The third checks the order and timing of the wait dialog
 * from a WaitTimeline. Failures are reported with gtest; a failed ASSERT leaves only the function
 * it is in.
 */
#include "page_checks.h"
#include "velmarin_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <gtest/gtest.h>

void ExpectMainWindowAtRest(PageRun& run, Layer layer)
{
    const auto window = run.Rect("#Form1");
    const auto client = run.Rect(mainClient);
    ASSERT_TRUE(window && client) << "no main window in the page";
    EXPECT_EQ(window->topLeft(), QPointF(0, 0));
    // The client area is one pixel wider and taller than the 720 x 540 picture. That leaves the
    // right and bottom strips checked below.
    EXPECT_EQ(client->size(), QSizeF(721, 541));
    const QImage shown = run.MainClient();
    EXPECT_EQ(Pictures::Committed().Recognise(shown), layer) << "shows " << NameOf(Pictures::Committed().Recognise(shown));
    // The picture exactly as the desktop decodes it; only the button over it.
    const QRect differences = DifferenceBox(shown.copy(0, 0, 720, 540), Pictures::Committed().Of(layer), 0);
    EXPECT_EQ(differences, buttonPlace) << "differs from the picture at x " << differences.left() << " to "
                                        << differences.right() << ", y " << differences.top() << " to "
                                        << differences.bottom();
    // The window colour is sampled at the top of the right strip, and both strips must match it.
    const QRgb windowColor = shown.pixel(720, 0);
    EXPECT_TRUE(Uniform(shown, QRect(720, 0, 1, 541), windowColor)) << "the right strip";
    EXPECT_TRUE(Uniform(shown, QRect(0, 540, 721, 1), windowColor)) << "the bottom strip";
    const auto button = run.Rect(mainButton);
    ASSERT_TRUE(button.has_value()) << "no button";
    // The button's rectangle is taken relative to the client area before it is compared with
    // buttonPlace.
    EXPECT_EQ(button->translated(-client->topLeft()), QRectF(buttonPlace));
}

void ExpectNothingElse(PageRun& run)
{
    const std::string origin = run.Server().Origin();
    const auto requests = run.Browser().TabEvents("Network.requestWillBeSent");
    EXPECT_FALSE(requests.empty()) << "the browser recorded no request at all";
    for (const auto& request : requests) {
        const std::string url = request.params["request"].toObject()["url"].toString().toStdString();
        // Only URLs starting with the page's origin are allowed, plus data: and blob: URLs, which
        // the browser resolves itself.
        EXPECT_TRUE(url.rfind(origin, 0) == 0 || url.rfind("data:", 0) == 0 || url.rfind("blob:", 0) == 0)
            << "a request beyond the page's host: " << url;
    }
    for (const auto& failed : run.Browser().TabEvents("Network.loadingFailed"))
        ADD_FAILURE() << "a request failed: " << failed.params["errorText"].toString().toStdString();
    // Every request the page's server answered must have been a 200, so asking for a file that is
    // not there fails here.
    for (const auto& served : run.Server().Served())
        EXPECT_EQ(served.status, 200) << served.method << " " << served.path << ": not a file of the page";

    EXPECT_TRUE(run.Browser().Tab("Network.getAllCookies")["cookies"].toArray().isEmpty()) << "a cookie";
    QString securityOrigin = QString::fromStdString(origin);
    // Origin() without its last character is used as the security origin for the storage queries
    // below.
    securityOrigin.chop(1);
    // Both local and session storage are checked.
    for (bool local : {true, false}) {
        const QJsonObject storage{{"securityOrigin", securityOrigin}, {"isLocalStorage", local}};
        EXPECT_TRUE(run.Browser().Tab("DOMStorage.getDOMStorageItems", {{"storageId", storage}})["entries"]
                        .toArray().isEmpty())
            << (local ? "local" : "session") << " storage written";
    }
    const QJsonObject usage = run.Browser().Tab("Storage.getUsageAndQuota", {{"origin", securityOrigin}});
    EXPECT_EQ(usage["usage"].toDouble(), 0) << "the origin stores "
                                             << QJsonDocument(usage["usageBreakdown"].toArray()).toJson().toStdString();
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(run.PageErrors().empty()) << run.PageErrors().front();
}

// Times are seconds on the timeline's own scale. heldAtLeast and heldAtMost widen the bounds for
// time the wait was held. With heldAtLeast 2, message 2 may not come before 9.05, and closing may
// not come before 13.05.
void ExpectTheWaitsOrder(const WaitTimeline& timeline, double heldAtLeast, double heldAtMost)
{
    ASSERT_TRUE(timeline.opened.has_value()) << "the dialog never came";
    ASSERT_TRUE(timeline.closed.has_value()) << "the dialog never closed";
    EXPECT_EQ(timeline.dialogAppearances, 1);
    EXPECT_TRUE(timeline.label1First) << "the dialog came up without \"Label1\"";
    // Each missing message stops the check here, so the dereferences below never meet an empty
    // optional.
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(timeline.messageAt[k].has_value()) << "message " << k + 1 << " never came";
    // Only messages 2 and 3 bring a flash, hence two entries.
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(timeline.flashes[k].yellow.has_value()) << "no yellow frame as message " << k + 2 << " came";
        EXPECT_TRUE(timeline.flashes[k].black.has_value()) << "not black again after flash " << k + 1;
    }
    // Ticks never come before their time; a busy machine makes them late,
    // and the schedule then moves on from there: the bound above only
    // tells a wait from one whose ticks have stopped or slowed to a crawl.
    EXPECT_GE(*timeline.messageAt[0], 0.09);
    EXPECT_GE(*timeline.messageAt[1], 7.05 + heldAtLeast);
    EXPECT_GE(*timeline.messageAt[2], 10.05 + heldAtLeast);
    EXPECT_GE(*timeline.closed, 11.05 + heldAtLeast);
    // A bound of twice the schedule's 11.10 still passes ticks that run up to half speed.
    EXPECT_LE(*timeline.closed, 2 * 11.10 + heldAtMost) << "the ticks slowed down";
    // Each told to a screen reader once it can be read, in their order.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(timeline.spokenAt[k].has_value()) << "message " << k + 1 << " never reached the live region";
        // A message may not be spoken before it is shown, and each one is spoken strictly after
        // the one before.
        EXPECT_GE(*timeline.spokenAt[k], *timeline.messageAt[k]);
        if (k)
            EXPECT_GT(*timeline.spokenAt[k], *timeline.spokenAt[k - 1]);
    }
    EXPECT_LT(*timeline.messageAt[0], *timeline.messageAt[1]);
    EXPECT_LT(*timeline.messageAt[1], *timeline.messageAt[2]);
    // Without the second black frame this ordering is skipped; its absence was already reported
    // above.
    if (timeline.flashes[1].black)
        EXPECT_LT(*timeline.flashes[1].black, *timeline.closed);
    ::testing::Test::RecordProperty("wait", timeline.Describe());
}
