// The presenter's words as pixels: each line stands on its baseline and
// darkens the columns it should.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The background's brightness at (x, y) as its table gives it: the stops,
// and a straight line between two of them.
double backgroundLuma(int x, int y)
{
    const double d = distanceFromCentre(x, y);
    const auto stops = scene::backgroundStops();
    size_t i = 0;
    while (i + 2 < stops.size() && stops[i + 1].d <= d)
        ++i;
    const double t = (d - stops[i].d) / (stops[i + 1].d - stops[i].d);
    const auto mix = [t](int a, int b) { return a + t * (b - a); };
    const scene::Rgb a = stops[i].colour, b = stops[i + 1].colour;
    return (299 * mix(a.r, b.r) + 587 * mix(a.g, b.g) + 114 * mix(a.b, b.b)) / 1000;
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
    const scene::TextLine& line() { return GetParam().picture.lines[GetParam().index]; }
    const scene::Span& expected() { return line().span; }
    int baseline() { return line().baseline; }
    int capHeight() { return scene::typeStyle(line().style).capHeight; }

    // A letter's pixel: at least contrast levels darker than the
    // background there. Drawings near the line (the photograph, the
    // balloon's outline) do not count.
    bool ink(int x, int y, int contrast = 90)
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
        return luma(image().pixel(x, y)) <= backgroundLuma(x, y) - contrast;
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
    const int baseline = this->baseline();
    int widest = 0;
    for (int y = baseline - capHeight() + 1; y <= baseline + 4; ++y)
        widest = std::max(widest, inkInRow(y));
    int lowest = -1;
    for (int y = baseline - capHeight() + 1; y <= baseline + 4; ++y)
        if (inkInRow(y) * 2 >= widest)
            lowest = y;
    EXPECT_EQ(lowest, baseline);
}

TEST_P(TextLine, DarkensTheColumnsOfItsSpan)
{
    // A column is the line's where a pixel from the cap height down to the
    // baseline is 40 levels darker than the background's table gives there.
    // Free faces stand in for the ones the spans were taken from, so each
    // end may lie 2 columns off, no more.
    int from = 720, to = -1;
    for (int y = baseline() - capHeight() + 1; y <= baseline(); ++y)
        for (int x = windowLeft(); x <= windowRight(); ++x)
            if (ink(x, y, 40)) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
    const scene::Span& want = expected();
    EXPECT_LE(std::abs(from - want.from), 2)
        << "spans x " << from << "-" << to << ", wanted " << want.from << "-" << want.to;
    EXPECT_LE(std::abs(to - want.to), 2)
        << "spans x " << from << "-" << to << ", wanted " << want.from << "-" << want.to;
}

TEST_P(TextLine, HeadingsAloneHaveAWhiteEdgeBelowAndRight)
{
    // The heading's white copy, 1 px right and 1 px lower, shows as pixels
    // much lighter than the background along the strokes' lower right.
    const int baseline = this->baseline();
    int light = 0;
    for (int y = baseline - capHeight(); y <= baseline + 1; ++y)
        for (int x = windowLeft(); x <= windowRight(); ++x)
            light += luma(image().pixel(x, y)) > backgroundLuma(x, y) + 25;
    const int width = expected().to - expected().from + 1;
    if (scene::typeStyle(line().style).whiteCopy)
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

} // namespace
