// A blind user's whole run with Debian's Orca: what Orca says at each
// step, checked against the scene description the pictures are drawn
// from. The button is pressed through the AT-SPI Action interface and
// with Space; flat review reads the picture on screen; the wait dialog's
// title and its three messages come once each, in order, each when it
// can be read.
#include "artefacts.h"
#include "at_spi_client.h"
#include "orca.h"
#include "trick_words.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Waits for Orca to say the text after utterance `from`; its number.
std::size_t Heard(Orca& orca, const std::string& text, std::size_t from,
                  std::chrono::milliseconds limit = 20s)
{
    const auto found = orca.WaitFor(text, from, limit);
    if (!found) {
        std::string said;
        for (const auto& utterance : orca.Spoken())
            said += "\n  '" + utterance.text + "'";
        ADD_FAILURE() << "Orca did not say '" << text << "'; it said:" << said;
        return orca.Spoken().size();
    }
    return *found;
}

// Flat review, as a user calls it up in Orca's desktop layout: the line
// above the button (keypad 7), which is the picture, then out of flat
// review again (keypad minus), so that the next review is of the next
// step.
void ExpectFlatReviewReads(Orca& orca, VelmarinRun& run, Layer layer)
{
    const std::size_t from = orca.Spoken().size();
    run.Keyboard().Key("KP_Home");
    Heard(orca, WordsOf(layer), from);
    run.Keyboard().Key("KP_Subtract");
    Heard(orca, "Leaving flat review.", from);
}

// What Orca said, one utterance a line, kept with the test's artefacts
// however the test ends.
struct KeepSpeech {
    Orca& orca;
    ~KeepSpeech()
    {
        std::string lines;
        for (const Orca::Utterance& utterance : orca.Spoken())
            lines += utterance.text + '\n';
        KeepText(lines, "speech");
    }
};

std::size_t Count(const std::vector<Orca::Utterance>& spoken, const std::string& text)
{
    return std::count_if(spoken.begin(), spoken.end(), [&](const Orca::Utterance& u) { return u.text == text; });
}

} // namespace

TEST(Orca, SpeaksEveryStepOfAWholeRun)
{
    Desktop desktop;
    AtSpiBus bus(desktop, false); // Orca says that assistive technology is on
    Orca orca(desktop);
    const KeepSpeech keep{orca};
    AtSpiClient client(bus, {});
    VelmarinRun run(desktop);
    const std::string caption = desktop.X().Title(run.MainWindow());

    // Start: the window, the focused button, and the greeting.
    std::size_t at = Heard(orca, caption + " frame.", 0);
    at = Heard(orca, "Далее... push button.", at);
    at = Heard(orca, WordsOf(Layer::Greeting), at);
    EXPECT_EQ(run.VisibleLayer(), Layer::Greeting);
    ExpectFlatReviewReads(orca, run, Layer::Greeting);

    // Press 1 through the Action interface, press 2 with Space: each time
    // the words of the picture that is now on screen.
    const Accessible application = client.Application("velmarin", 30s);
    ASSERT_TRUE(application) << "the program is not on the accessibility bus; it has " << client.ProgramsSeen();
    const Accessible button = application.Find([](const Accessible& o) { return o.Role() == "push button"; });
    ASSERT_TRUE(button);
    at = orca.Spoken().size();
    ASSERT_TRUE(button.DoAction("Press"));
    at = Heard(orca, WordsOf(Layer::Choice), at);
    EXPECT_EQ(run.VisibleLayer(), Layer::Choice) << "spoken before it was on screen";
    ExpectFlatReviewReads(orca, run, Layer::Choice);
    at = orca.Spoken().size();
    run.Keyboard().Key("space");
    at = Heard(orca, WordsOf(Layer::Naming), at);
    EXPECT_EQ(run.VisibleLayer(), Layer::Naming) << "spoken before it was on screen";

    // Press 3: the dialog's title, then each message once it can be read:
    // the second and the third not before their yellow flash is over.
    at = orca.Spoken().size();
    ASSERT_TRUE(button.DoAction("Press"));
    std::optional<XWindow> dialog;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = run.Dialog()).has_value(); }, 10s));
    const auto appeared = std::chrono::steady_clock::now();
    const QRect dialogClient = run.DialogClientRect(*dialog);
    at = Heard(orca, waitTitle + " dialog.", at);
    // The messages can be read from ticks 0, 71 and 101, about 0.1, 7.2
    // and 10.2 s after the dialog came: never said sooner, and, when Orca
    // keeps up, said while the dialog is not yellow. (A busy machine can
    // hold Orca back by seconds; then the screen has moved on.)
    const double readable[] = {0.1, 7.2, 10.2};
    std::vector<double> seconds;
    for (std::size_t i = 0; i < std::size(kDialogMessages); ++i) {
        at = Heard(orca, kDialogMessages[i], at);
        const QImage dialogNow = desktop.X().Grab(dialogClient);
        seconds.push_back(std::chrono::duration<double>(orca.Spoken()[at].heard - appeared).count());
        if (seconds[i] < readable[i] + 1.0)
            EXPECT_FALSE(Uniform(dialogNow, QRect(60, 10, 300, 60), qRgb(255, 255, 0), 8))
                << "'" << kDialogMessages[i] << "' said while the dialog is yellow";
    }
    EXPECT_GE(seconds[1], 7.0);
    EXPECT_GE(seconds[2], 9.9);
    ::testing::Test::RecordProperty("messages_heard_after_seconds", std::to_string(seconds[0]) + " "
                                    + std::to_string(seconds[1]) + " " + std::to_string(seconds[2]));

    // The reveal, once the dialog has gone: the window, the button with
    // its new caption, and the five cards.
    at = Heard(orca, caption + " frame.", at);
    at = Heard(orca, "Закрыть push button.", at);
    at = Heard(orca, WordsOf(Layer::Reveal), at);
    EXPECT_EQ(run.VisibleLayer(), Layer::Reveal);
    ExpectFlatReviewReads(orca, run, Layer::Reveal);
    run.Keyboard().Key("space");
    EXPECT_EQ(run.WaitForExit(), 0);

    // Each step's words once, besides the flat reviews asked for; each
    // message once; never the stand-in caption.
    const auto spoken = orca.Spoken();
    EXPECT_EQ(Count(spoken, WordsOf(Layer::Greeting)), 2u);
    EXPECT_EQ(Count(spoken, WordsOf(Layer::Choice)), 2u);
    EXPECT_EQ(Count(spoken, WordsOf(Layer::Naming)), 1u);
    EXPECT_EQ(Count(spoken, WordsOf(Layer::Reveal)), 2u);
    for (const std::string& message : kDialogMessages)
        EXPECT_EQ(Count(spoken, message), 1u) << message;
    EXPECT_EQ(Count(spoken, waitTitle + " dialog."), 1u);
    for (const auto& utterance : spoken)
        EXPECT_EQ(utterance.text.find("Label1"), std::string::npos) << utterance.text;
}
