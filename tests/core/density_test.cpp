// The density rule on its own, with a display whose "0" heights a table
// gives: when it measures, which font it measures, and what the window
// and its controls become.
#include "core/Density.h"
#include "core/TForm.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// A window as the trick's resources describe it: designed at 96 pixels per
// inch with an 11-pixel font whose "0" was 13 pixels high there.
std::unique_ptr<TForm> Window(const char* extra = "", int fontHeight = -11, int pixelsPerInch = 96,
                              int textHeight = 13)
{
    auto form = std::make_unique<TForm>("Probe", "TProbe");
    const String text = Concat("object Probe: TProbe\n  Font.Height = ", fontHeight, "\n  PixelsPerInch = ",
                               pixelsPerInch, "\n  TextHeight = ", textHeight, "\n", extra, "end\n");
    form->LoadFromText(AsBytes(text));
    return form;
}

// The display's "0" height for each font height it is asked about; the
// fonts it was asked about are kept.
struct Display {
    std::map<int, int> zeroHeights;
    std::vector<int> asked;
    Density::ZeroHeight Measure()
    {
        return [this](const TFont& font) {
            asked.push_back(font.Height);
            const auto found = zeroHeights.find(font.Height);
            return found == zeroHeights.end() ? 0 : found->second;
        };
    }
};

// The heights of "0" in the face that stands for the windows' face on
// Linux, at the font heights the trick's windows come to.
const std::map<int, int> kLinuxZeroHeights = {{-11, 13}, {-14, 16}, {-17, 19}, {-22, 25}};

struct Case {
    int pixelsPerInch;
    std::optional<int> askedHeight; // the font measured, if any
    int numerator, denominator;
    int clientWidth, clientHeight; // 721 x 541 designed
    int buttonFontHeight;          // -13 designed
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.pixelsPerInch << " pixels per inch"; }

class DensityAtDisplay : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(DensityAtDisplay, ScalesTheLayoutByTheHeightOfZeroInTheScaledFont)
{
    const Case& c = GetParam();
    const auto form = Window();
    Display display{kLinuxZeroHeights};
    const Density density = Density::For(*form, c.pixelsPerInch, display.Measure());
    if (c.askedHeight) {
        EXPECT_EQ(display.asked, std::vector<int>{*c.askedHeight}) << "the window's font at the display's density";
        EXPECT_EQ(density.FormFont().Height, *c.askedHeight);
    } else {
        EXPECT_TRUE(display.asked.empty()) << "nothing is measured at the designed density";
        EXPECT_EQ(density.FormFont().Height, -11);
    }
    EXPECT_EQ(density.Numerator(), c.numerator);
    EXPECT_EQ(density.Denominator(), c.denominator);
    EXPECT_EQ(density.Length(721), c.clientWidth);
    EXPECT_EQ(density.Length(541), c.clientHeight);
    EXPECT_EQ(density.ControlFont({"MS Sans Serif", -13, clWindowText, true}).Height, c.buttonFontHeight);
    EXPECT_TRUE(density.ControlFont({"MS Sans Serif", -13, clWindowText, true}).Bold);
    EXPECT_EQ(density.Designed(c.clientWidth), 721) << "a measured length back in designed units";
}

INSTANTIATE_TEST_SUITE_P(, DensityAtDisplay, ::testing::Values(
    Case{96, std::nullopt, 1, 1, 721, 541, -13},
    // 11.46 pixels: still an 11-pixel font, whose "0" is 13 high.
    Case{100, -11, 1, 1, 721, 541, -13},
    Case{120, -14, 16, 13, 887, 666, -16},
    // 16.5 pixels round away from zero.
    Case{144, -17, 19, 13, 1054, 791, -19},
    Case{192, -22, 25, 13, 1387, 1040, -25}),
    [](const ::testing::TestParamInfo<Case>& info) { return Concat("Dpi", info.param.pixelsPerInch); });

TEST(DensityRule, KeepsTheDesignWhereTheRuleDoesNotApply)
{
    Display display{kLinuxZeroHeights};
    // A window that is not Scaled keeps its font and its layout.
    const Density unscaled = Density::For(*Window("  Scaled = False\n"), 120, display.Measure());
    EXPECT_TRUE(display.asked.empty());
    EXPECT_EQ(unscaled.FormFont().Height, -11);
    EXPECT_FALSE(unscaled.ScalesLayout());

    // A height that cannot be measured leaves the layout as designed; the
    // font still follows the densities.
    const Density unmeasured = Density::For(*Window(), 120, [](const TFont&) { return 0; });
    EXPECT_EQ(unmeasured.FormFont().Height, -14);
    EXPECT_FALSE(unmeasured.ScalesLayout());
    EXPECT_EQ(unmeasured.Length(500), 500);

    // A display that knows no density is taken for the designed one.
    EXPECT_FALSE(Density::For(*Window(), 0, display.Measure()).ScalesLayout());
    EXPECT_TRUE(display.asked.empty());
}

TEST(DensityRule, FollowsTheDesignedDensityAndTextHeightTheWindowGives)
{
    // Designed at 120 with a 14-pixel font whose "0" was 16 high there,
    // and shown at 96: the font comes to 11 pixels, whose "0" is 13 high,
    // and the window shrinks by 13/16 to the size it has when designed at 96.
    Display display{kLinuxZeroHeights};
    const Density density = Density::For(*Window("", -14, 120, 16), 96, display.Measure());
    EXPECT_EQ(display.asked, std::vector<int>{-11});
    EXPECT_EQ(density.Numerator(), 13);
    EXPECT_EQ(density.Denominator(), 16);
    EXPECT_EQ(density.Length(887), 721);
    EXPECT_EQ(density.ControlFont({"MS Sans Serif", -16, clWindowText, true}).Height, -13);

    // Shown at 120 where it was designed: nothing changes.
    EXPECT_FALSE(Density::For(*Window("", -14, 120, 16), 120, display.Measure()).ScalesLayout());
    EXPECT_EQ(display.asked.size(), 1u);
}

TEST(DensityRule, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ScaleRounded(1, 1, 2), 1);
    EXPECT_EQ(ScaleRounded(-1, 1, 2), -1);
    EXPECT_EQ(ScaleRounded(3, 2, 4), 2);
    EXPECT_EQ(ScaleRounded(-11, 100, 96), -11);
    EXPECT_EQ(ScaleRounded(-11, 144, 96), -17);
    EXPECT_EQ(ScaleRounded(7, 3, -2), -11);
    EXPECT_EQ(ScaleRounded(5, 7, 0), 5);
    EXPECT_EQ(ScaleRounded(2'000'000'000, 3, 3), 2'000'000'000) << "no overflow on the way";
}
