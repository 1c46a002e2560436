// The presenter's words as pixels: each line stands on its baseline and
// darkens the columns it should.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The background's brightness at distance d, near enough to tell black
// letters from it.
int backgroundLuma(double d)
{
    const auto stops = scene::backgroundStops();
    size_t i = 0;
    while (i + 2 < stops.size() && stops[i + 1].d <= d)
        ++i;
    const double t = (d - stops[i].d) / (stops[i + 1].d - stops[i].d);
    const auto mix = [&](int a, int b) { return int(a + t * (b - a)); };
    const scene::Rgb a = stops[i].colour, b = stops[i + 1].colour;
    return luma(qRgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)));
}

struct LineCase {
    scene::Picture picture;
    size_t index;
};
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.picture.fileName << ", line " << c.index + 1;
}

class TextLine : public testing::TestWithParam<LineCase> {
protected:
    const QImage& image() { return decodedPicture(GetParam().picture); }
    const LineSpan& expected() { return expectedSpans(GetParam().picture.id).at(GetParam().index); }
    int capHeight()
    {
        return scene::typeStyle(GetParam().picture.lines[GetParam().index].style).capHeight;
    }

    // A letter's pixel: much darker than the background there. Drawings
    // near the line (the photograph, the balloon's outline) do not count.
    bool ink(int x, int y)
    {
        const scene::Picture& picture = GetParam().picture;
        const scene::Box& photo = picture.photograph.box;
        if (x >= photo.x - 3 && x <= photo.right() + 3 && y >= photo.y - 3)
            return false;
        if (picture.balloon) {
            const scene::Box& b = picture.balloon->outline;
            if (x <= b.x + 2 || x >= b.right() - 2)
                return false;
        }
        return luma(image().pixel(x, y)) < backgroundLuma(distanceFromCentre(x, y)) - 90;
    }
    // The window the line is looked for in: its expected span and a margin.
    int windowLeft() { return std::max(0, expected().from - 15); }
    int windowRight() { return std::min(719, expected().to + 15); }
    int inkInRow(int y)
    {
        int count = 0;
        for (int x = windowLeft(); x <= windowRight(); ++x)
            count += ink(x, y);
        return count;
    }
};

TEST_P(TextLine, StandsOnItsBaseline)
{
    // The baseline is the lowest row where most letters still have ink:
    // below it only descenders and commas go on.
    const int baseline = expected().baseline;
    int widest = 0;
    for (int y = baseline - capHeight() + 1; y <= baseline + 4; ++y)
        widest = std::max(widest, inkInRow(y));
    int lowest = -1;
    for (int y = baseline - capHeight() + 1; y <= baseline + 4; ++y)
        if (inkInRow(y) * 2 >= widest)
            lowest = y;
    EXPECT_EQ(lowest, baseline);
}

TEST_P(TextLine, DarkensTheColumnsOfItsSpanInItsPlace)
{
    const int baseline = expected().baseline;
    int from = 720, to = -1;
    for (int y = baseline - capHeight() + 1; y <= baseline; ++y)
        for (int x = windowLeft(); x <= windowRight(); ++x)
            if (ink(x, y)) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
    // Free faces stand in for the original ones: a line's width may differ
    // by 3 %, but it keeps its place, by its left edge or by its middle.
    const LineSpan& want = expected();
    const int width = to - from + 1, wantedWidth = want.to - want.from + 1;
    EXPECT_LE(std::abs(width - wantedWidth), 1 + wantedWidth * 3 / 100)
        << "spans x " << from << "-" << to << ", wanted " << want.from << "-" << want.to;
    if (scene::typeStyle(GetParam().picture.lines[GetParam().index].style).centreX >= 0)
        EXPECT_LE(std::abs((from + to) - (want.from + want.to)), 2 * 3)
            << "centred on x " << (from + to) / 2.0 << ", wanted " << (want.from + want.to) / 2.0;
    else
        EXPECT_LE(std::abs(from - want.from), 2) << "begins at x " << from;
}

TEST_P(TextLine, HeadingsAloneHaveAWhiteEdgeBelowAndRight)
{
    // The heading's white copy, 1 px right and 1 px lower, shows as pixels
    // much lighter than the background along the strokes' lower right.
    const int baseline = expected().baseline;
    int light = 0;
    for (int y = baseline - capHeight(); y <= baseline + 1; ++y)
        for (int x = windowLeft(); x <= windowRight(); ++x)
            light += luma(image().pixel(x, y)) > backgroundLuma(distanceFromCentre(x, y)) + 25;
    const int width = expected().to - expected().from + 1;
    if (scene::typeStyle(GetParam().picture.lines[GetParam().index].style).whiteCopy)
        EXPECT_GT(light, width / 2);
    else
        EXPECT_LE(light, width / 20);
}

std::vector<LineCase> allLines()
{
    std::vector<LineCase> cases;
    for (const scene::Picture& picture : scene::pictures())
        for (size_t i = 0; i < picture.lines.size(); ++i)
            cases.push_back({picture, i});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextLine, testing::ValuesIn(allLines()), [](const auto& test) {
    return pictureName(test.param.picture) + "_line" + std::to_string(test.param.index + 1);
});

TEST(TextLines, EachPictureHasTheExpectedNumberOfLines)
{
    for (const scene::Picture& picture : scene::pictures())
        EXPECT_EQ(picture.lines.size(), expectedSpans(picture.id).size()) << pictureName(picture);
}

} // namespace
