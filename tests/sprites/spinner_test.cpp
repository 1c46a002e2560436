// The spinner strip as the wait dialog's image list gets it: two BMP files,
// four 50 x 50 frames side by side, each a glowing green bar along its
// centre line.
#include "asset_files.h"
#include "bmp_reader.h"
#include "sprite_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using spinner::cellSize;
using spinner::crossProfile;

const Bmp& colour()
{
    static const Bmp bmp = readBmp(readAsset("spinner/spinner-colour.bmp"));
    return bmp;
}

const Bmp& mask()
{
    static const Bmp bmp = readBmp(readAsset("spinner/spinner-mask.bmp"));
    return bmp;
}

struct Pixel {
    int red, green, blue, fourth;
};

Pixel colourAt(int frame, int x, int y)
{
    const std::uint32_t v = colour().at(frame * cellSize + x, y);
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF), int(v >> 24)};
}

bool opaqueAt(int frame, int x, int y) { return mask().at(frame * cellSize + x, y) == 0; }

double distanceToSegment(const spinner::Segment& s, int x, int y)
{
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double t = std::clamp(((x - s.from.x) * dx + (y - s.from.y) * dy) / (dx * dx + dy * dy),
                                0.0, 1.0);
    return std::hypot(x - s.from.x - t * dx, y - s.from.y - t * dy);
}

// Along the drawn centre line, bent as the drawing's table says, in 100
// straight pieces.
double distanceToCentreLine(int frame, int x, int y)
{
    constexpr int pieces = 100;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pieces; ++i) {
        const spinner::Segment piece{spinner::centreLinePoint(frame, double(i) / pieces),
                                     spinner::centreLinePoint(frame, double(i + 1) / pieces)};
        nearest = std::min(nearest, distanceToSegment(piece, x, y));
    }
    return nearest;
}

int profileAt(int distance)
{
    return crossProfile[std::min<std::size_t>(std::size_t(distance), crossProfile.size() - 1)];
}

// Direction of the bar's long axis on screen, in degrees counter-clockwise
// from the horizontal (-90, 90]: the principal axis of the green.
double barAngle(int frame)
{
    double sum = 0, mx = 0, my = 0;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const double g = colourAt(frame, x, y).green;
            sum += g, mx += g * x, my += g * y;
        }
    mx /= sum, my /= sum;
    double xx = 0, yy = 0, xy = 0;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const double g = colourAt(frame, x, y).green;
            xx += g * (x - mx) * (x - mx), yy += g * (y - my) * (y - my), xy += g * (x - mx) * (y - my);
        }
    // y grows downwards in the image, upwards on the screen's angle scale.
    return -0.5 * std::atan2(2 * xy, xx - yy) * 180 / std::numbers::pi;
}

double turn(double from, double to) { return std::fmod(to - from + 360.0, 180.0); }

// Each frame as the program's original strip shows it.
struct FrameCase {
    int frame;
    const char* bar;
    spinner::Segment originalLine; // the bar's centre line, which a new
    double offLine;                // drawing may leave by up to this many px
    double angle;                  // screen degrees, counter-clockwise from the horizontal
    int opaqueCount;
};

const FrameCase frames[] = {
    // The diagonals' original centre lines wander up to 1.5 px off their
    // segments.
    {0, "falling_diagonal", {{10, 8}, {42, 38}}, 1.5, -43, 1279},
    {1, "horizontal", {{8.5, 23.25}, {41.5, 22.75}}, 1.0, 1, 1038},
    {2, "rising_diagonal", {{8, 38}, {42, 10}}, 1.5, 40, 1264},
    {3, "vertical", {{24.8, 10}, {24.8, 40}}, 1.0, 90, 993},
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << "frame " << c.frame; }

class SpinnerFrame : public testing::TestWithParam<FrameCase> {};

TEST(SpinnerStrip, ColourFileIs32BitUncompressed200x50)
{
    const Bytes file = readAsset("spinner/spinner-colour.bmp");
    const Bmp& bmp = colour();
    EXPECT_EQ(file.size(), 40054u);  // the count that heads the image-list stream
    EXPECT_EQ(bmp.fileSize, 40054u);
    EXPECT_EQ(bmp.pixelOffset, 54u);
    EXPECT_EQ(bmp.headerSize, 40u);
    EXPECT_EQ(bmp.width, 200);
    EXPECT_EQ(bmp.height, 50);
    EXPECT_EQ(bmp.planes, 1);
    EXPECT_EQ(bmp.bitsPerPixel, 32);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.imageSize, 40000u);
    EXPECT_TRUE(bmp.palette.empty());
    EXPECT_EQ(bmp.width / cellSize, spinner::frameCount);  // the stream's image count, 4
    EXPECT_TRUE(std::all_of(bmp.values.begin(), bmp.values.end(),
                            [](std::uint32_t v) { return v >> 24 == 0; }))
        << "the fourth byte of every pixel is 0";
}

TEST(SpinnerStrip, MaskFileIs1BitBlackThenWhite200x50)
{
    const Bytes file = readAsset("spinner/spinner-mask.bmp");
    const Bmp& bmp = mask();
    EXPECT_EQ(file.size(), 1462u);
    EXPECT_EQ(bmp.fileSize, 1462u);
    EXPECT_EQ(bmp.pixelOffset, 62u);
    EXPECT_EQ(bmp.width, 200);
    EXPECT_EQ(bmp.height, 50);
    EXPECT_EQ(bmp.bitsPerPixel, 1);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.rowBytes, 28u);
    EXPECT_EQ(bmp.imageSize, 28u * 50);
    EXPECT_EQ(bmp.palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
}

TEST_P(SpinnerFrame, EveryPixelIsTheBarColourAtItsDistanceFromTheCentreLine)
{
    const int frame = GetParam().frame;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const Pixel p = colourAt(frame, x, y);
            const double d = distanceToCentreLine(frame, x, y);
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " at " << d << " px");
            ASSERT_EQ(p.red, 0);
            ASSERT_EQ(p.blue, std::lround(p.green * 15.0 / 208.0));
            // Between the profile's levels at the neighbouring whole
            // distances, give or take two levels.
            ASSERT_LE(p.green, profileAt(int(std::floor(d))) + 2);
            ASSERT_GE(p.green, profileAt(int(std::ceil(d))) - 2);
        }
}

TEST_P(SpinnerFrame, BarLiesWhereTheOriginalStripHasIt)
{
    const FrameCase& c = GetParam();
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const int green = colourAt(c.frame, x, y).green;
            const double d = distanceToSegment(c.originalLine, x, y);
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " at " << d << " px");
            // The profile's levels at the whole distances around d, the bar
            // moved up to offLine px towards or away from the pixel.
            ASSERT_LE(green, profileAt(int(std::floor(std::max(0.0, d - c.offLine)))) + 2);
            ASSERT_GE(green, profileAt(int(std::ceil(d + c.offLine))) - 2);
        }
}

TEST_P(SpinnerFrame, BrightestPixelsLieOnTheCentreLine)
{
    const int frame = GetParam().frame;
    int brightest = 0;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            brightest = std::max(brightest, colourAt(frame, x, y).green);
    EXPECT_GE(brightest, 205);
    EXPECT_LE(brightest, 209);
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            if (colourAt(frame, x, y).green == brightest) {
                ASSERT_LE(distanceToCentreLine(frame, x, y), 1.0) << x << "," << y;
            }
}

TEST_P(SpinnerFrame, MaskIsOpaqueExactlyWhereTheColourIsNotBlack)
{
    const FrameCase& c = GetParam();
    int opaque = 0;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const Pixel p = colourAt(c.frame, x, y);
            const bool black = p.red == 0 && p.green == 0 && p.blue == 0;
            ASSERT_EQ(opaqueAt(c.frame, x, y), !black) << x << "," << y;
            opaque += opaqueAt(c.frame, x, y);
        }
    // The faintest glow reaches as far out as in the original strip.
    EXPECT_NEAR(opaque, c.opaqueCount, 0.01 * c.opaqueCount);
}

TEST_P(SpinnerFrame, BarPointsTheWayOfItsFrame)
{
    const FrameCase& c = GetParam();
    const double angle = barAngle(c.frame);
    EXPECT_LT(std::min(turn(c.angle, angle), turn(angle, c.angle)), 3.0) << "measured " << angle;
}

TEST(SpinnerStrip, BarTurnsCounterClockwiseByAbout45DegreesAFrame)
{
    for (int frame = 0; frame < spinner::frameCount; ++frame) {
        const int next = (frame + 1) % spinner::frameCount;
        const double step = turn(barAngle(frame), barAngle(next));
        EXPECT_GT(step, 30.0) << frame << " to " << next;
        EXPECT_LT(step, 60.0) << frame << " to " << next;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SpinnerFrame, testing::ValuesIn(frames),
                         [](const auto& info) { return std::string(info.param.bar); });

}  // namespace
