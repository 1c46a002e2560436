// Fifty presses in well under a second, as an impatient user makes them:
// the trick goes through its steps once, the wait dialog comes up once,
// and the presses that land during the wait are lost, not replayed.
#include "artefacts.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

enum class Burst { MouseClicks, EnterTaps, EnterHeld };

// What the screen showed while the presses came and the wait ran.
struct Watch {
    std::vector<Layer> layers; // each change of the visible picture
    int dialogAppearances = 0;
    bool dialogUp = false;
    bool pictureChangedDuringWait = false;
    bool namingUnderDialog = false;

    void Look(VelmarinRun& run)
    {
        // The picture first, then the dialog: the wait ends with the
        // dialog unmapped before the reveal is painted, so a reveal read
        // here never comes with a dialog that is still up.
        const auto layer = run.VisibleLayer();
        const bool up = run.Dialog().has_value();
        if (up && !dialogUp)
            ++dialogAppearances;
        dialogUp = up;
        if (layer) {
            // The dialog can be mapped a moment before the main window's
            // repaint for the naming picture reaches the screen; once the
            // naming picture has shown under it, any other picture while
            // it is up is a press that got past the wait.
            if (up && *layer == Layer::Naming)
                namingUnderDialog = true;
            else if (up && namingUnderDialog)
                pictureChangedDuringWait = true;
            if (layers.empty() || layers.back() != *layer)
                layers.push_back(*layer);
        }
    }
};

std::string NameOf(Burst burst)
{
    static const char* const names[] = {"MouseClicks", "EnterTaps", "EnterHeld"};
    return names[int(burst)];
}

class FastPresses : public ::testing::TestWithParam<Burst> {};

} // namespace

TEST_P(FastPresses, AdvanceByTheStepTableAndAreNotReplayed)
{
    Desktop desktop;
    VelmarinRun run(desktop);
    run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    run.Settle();
    Watch watch;
    watch.Look(run);

    ChildProcess::Options xdotool;
    xdotool.environment = desktop.ChildEnvironment();
    std::unique_ptr<ChildProcess> presses;
    switch (GetParam()) {
    case Burst::MouseClicks:
        run.Mouse().MoveTo(run.OnScreen(buttonPlace.center()));
        presses = std::make_unique<ChildProcess>(
            std::vector<std::string>{"xdotool", "click", "--repeat", "50", "--delay", "12", "1"},
            xdotool);
        break;
    case Burst::EnterTaps:
        presses = std::make_unique<ChildProcess>(
            std::vector<std::string>{"xdotool", "key", "--repeat", "50", "--delay", "12", "Return"},
            xdotool);
        break;
    case Burst::EnterHeld:
        // The key held down for 850 ms: the first repeat after 100 ms,
        // then one every 15 ms, fifty-one presses in all.
        desktop.X().SetAutoRepeat(100, 15);
        run.Keyboard().KeyDown("Return");
        break;
    }
    const auto burstStart = std::chrono::steady_clock::now();
    const auto burstEnd = burstStart + 850ms;
    while (presses ? presses->Running() : std::chrono::steady_clock::now() < burstEnd)
        watch.Look(run);
    if (!presses)
        run.Keyboard().KeyUp("Return");
    ::testing::Test::RecordProperty(
        "burst_ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - burstStart).count()));
    KeepScreenshot(desktop, "after-the-presses");

    // The wait runs its whole length; then the presses it swallowed must
    // not come back.
    ASSERT_TRUE(WaitUntil([&] { watch.Look(run); return !watch.dialogUp && watch.dialogAppearances > 0; },
                          20s, 5ms));
    run.Settle();
    WaitUntil([&] { watch.Look(run); return false; }, 500ms, 5ms);
    KeepScreenshot(desktop, "after-the-wait");

    EXPECT_EQ(watch.dialogAppearances, 1);
    EXPECT_TRUE(watch.namingUnderDialog) << "the naming picture never showed under the dialog";
    EXPECT_FALSE(watch.pictureChangedDuringWait);
    // The pictures in the order of the steps, none skipped but the
    // choice, which can be gone again before it was ever on the screen.
    std::vector<Layer> expected{Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal};
    if (std::find(watch.layers.begin(), watch.layers.end(), Layer::Choice) == watch.layers.end())
        expected.erase(expected.begin() + 1);
    std::string seen;
    for (Layer layer : watch.layers)
        seen += NameOf(layer) + " ";
    EXPECT_EQ(watch.layers, expected) << seen;
    ASSERT_TRUE(run.Process().Running()) << "a press from the wait was replayed and ended the program";

    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(, FastPresses,
                         ::testing::Values(Burst::MouseClicks, Burst::EnterTaps, Burst::EnterHeld),
                         [](const ::testing::TestParamInfo<Burst>& info) { return NameOf(info.param); });
