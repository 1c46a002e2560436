// The common background, as the program's decoder shows it.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// What JPEG coding at quality 75 may change in a smooth area, per channel.
constexpr int tolerance = 4;

struct Colour { int r, g, b; };

Colour at(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

int difference(Colour a, Colour b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int difference(Colour a, scene::Rgb b) { return difference(a, Colour{b.r, b.g, b.b}); }

std::string describe(int x, int y, Colour c)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(c.r)
         + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
}

// How far a colour lies outside the range the two table rows around d span:
// whatever smooth curve runs between two rows, it stays near that range.
int outsideBracket(Colour c, double d)
{
    const auto stops = scene::backgroundStops();
    size_t i = 0;
    while (i + 2 < stops.size() && stops[i + 1].d <= d)
        ++i;
    const scene::Rgb lo = stops[i].colour, hi = stops[i + 1].colour;
    const auto outside = [](int v, int a, int b) {
        return std::max({0, std::min(a, b) - v, v - std::max(a, b)});
    };
    return std::max({outside(c.r, lo.r, hi.r), outside(c.g, lo.g, hi.g), outside(c.b, lo.b, hi.b)});
}

class Background : public testing::TestWithParam<scene::Picture> {
protected:
    const QImage& image() { return decodedPicture(GetParam()); }
    bool plain(int x, int y) { return onlyBackgroundReaches(GetParam(), x, y); }
};

TEST_P(Background, CentreIsSaturatedLightBlueAndBorderVeryPalePink)
{
    const QImage& picture = image();
    ASSERT_EQ(picture.size(), QSize(720, 540));
    for (auto [x, y] : {std::pair{359, 269}, {360, 269}, {359, 270}, {360, 270}}) {
        ASSERT_TRUE(plain(x, y));
        EXPECT_LE(difference(at(picture, x, y), scene::Rgb{95, 159, 255}), tolerance)
            << describe(x, y, at(picture, x, y));
    }
    int border = 0;
    for (int x = 0; x < 720; ++x)
        for (int y = 0; y < 540; ++y) {
            if ((x != 0 && x != 719 && y != 0 && y != 539) || !plain(x, y))
                continue;
            ++border;
            EXPECT_LE(difference(at(picture, x, y), scene::Rgb{253, 235, 250}), tolerance)
                << describe(x, y, at(picture, x, y));
        }
    EXPECT_EQ(border, 2 * 720 + 2 * 538) << "the whole border shows background";
}

// On the rings where d takes the values of the colour table, the colour is
// the table's, whichever the direction from the centre.
TEST_P(Background, RingsOfTheTableShowItsColours)
{
    const QImage& picture = image();
    for (const scene::GradientStop& stop : scene::backgroundStops()) {
        if (stop.d == 0 || stop.d == 1)
            continue;
        int samples = 0;
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 720; ++x) {
                if (std::abs(distanceFromCentre(x, y) - stop.d) > 0.0015 || !plain(x, y))
                    continue;
                ++samples;
                EXPECT_LE(difference(at(picture, x, y), stop.colour), tolerance)
                    << "ring d = " << stop.d << ": " << describe(x, y, at(picture, x, y));
            }
        EXPECT_GT(samples, 40) << "too little of ring d = " << stop.d << " is free to check";
    }
}

TEST_P(Background, BetweenTheRingsTheColourStaysBetweenTheirColours)
{
    const QImage& picture = image();
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 720; ++x)
            if (plain(x, y)) {
                ASSERT_LE(outsideBracket(at(picture, x, y), distanceFromCentre(x, y)), tolerance)
                    << describe(x, y, at(picture, x, y));
            }
}

TEST_P(Background, EqualDistanceGivesEqualColourInEveryDirection)
{
    const QImage& picture = image();
    // Walk each ring in 256 directions; every sample must match the others.
    for (double d = 0.05; d < 1; d += 0.05) {
        std::vector<Colour> samples;
        for (int k = 0; k < 256; ++k) {
            // The first pixel at distance d or more in this direction.
            const double angle = 2 * M_PI * k / 256;
            int x = 360, y = 270;
            for (double t = 0; distanceFromCentre(x, y) < d; t += 0.25) {
                x = int(std::lround(359.5 + t * std::cos(angle)));
                y = int(std::lround(269.5 + t * std::sin(angle)));
            }
            if (!plain(x, y))
                continue;
            samples.push_back(at(picture, x, y));
        }
        ASSERT_GE(samples.size(), 8u) << "ring d = " << d;
        for (const Colour& c : samples)
            EXPECT_LE(difference(c, samples.front()), 2 * tolerance) << "ring d = " << d;
    }
}

TEST_P(Background, IsSymmetricAboutBothCentreLines)
{
    const QImage& picture = image();
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 360; ++x) {
            if (!plain(x, y))
                continue;
            for (auto [mx, my] : {std::pair{719 - x, y}, {x, 539 - y}, {719 - x, 539 - y}})
                if (plain(mx, my)) {
                    ASSERT_LE(difference(at(picture, x, y), at(picture, mx, my)), 2 * tolerance)
                        << describe(x, y, at(picture, x, y)) << ", "
                        << describe(mx, my, at(picture, mx, my));
                }
        }
}

TEST_P(Background, ChangesSmoothlyWithoutBands)
{
    // Along the centre lines from the middle outwards, neighbouring pixels
    // differ by little more than the JPEG coding's noise: no steps that
    // would show as bands.
    const QImage& picture = image();
    const auto walk = [&](int x0, int y0, int dx, int dy) {
        for (int x = x0, y = y0; x + dx >= 0 && x + dx < 720 && y + dy >= 0 && y + dy < 540;
             x += dx, y += dy)
            if (plain(x, y) && plain(x + dx, y + dy)) {
                ASSERT_LE(difference(at(picture, x, y), at(picture, x + dx, y + dy)), 5)
                    << describe(x, y, at(picture, x, y));
            }
    };
    walk(360, 269, 1, 0);
    walk(359, 269, -1, 0);
    walk(359, 270, 0, 1);
    walk(359, 269, 0, -1);
}

TEST_P(Background, NothingButBackgroundBelowRow494)
{
    // The main window's button covers part of this strip; it hides nothing.
    // Where a 16 x 16 coding block also holds the bottom rows of a
    // photograph above, the photograph's sharp edge rings into the block's
    // last rows: those few pixels may stray further.
    const QImage& picture = image();
    for (int y = 495; y < 540; ++y)
        for (int x = 0; x < 720; ++x)
            ASSERT_LE(outsideBracket(at(picture, x, y), distanceFromCentre(x, y)),
                      plain(x, y) ? tolerance : 6 * tolerance)
                << describe(x, y, at(picture, x, y));
}

INSTANTIATE_TEST_SUITE_P(Pictures, Background, testing::ValuesIn(scene::pictures().begin(),
                                                                 scene::pictures().end()),
                         [](const auto& test) { return pictureName(test.param); });

} // namespace
