#pragma once
// The spinner's shape, as data: where the bar lies in each of the four
// frames and how its glow falls off across it. The artwork tool draws the
// frames from this table and the tests measure the frames against it.
#include <array>
#include <cmath>

namespace spinner {

inline constexpr int cellSize = 50;  // each frame is a 50 x 50 cell
inline constexpr int frameCount = 4;

struct Point {
    double x;
    double y;
};

// The bar's centre line, in pixel positions of its cell (x to the right,
// y downwards, 0 at the top-left pixel). Frames follow one another so that
// the bar turns counter-clockwise by about 45 degrees a frame. The
// vertical bar stands at x 24.9: its faintest glow, which ends 10.88 px
// out, lights the 21 columns 15 to 35, as the original strip's bar does,
// and leaves columns 14 and 36, 10.9 and 11.1 px out, dark. At 24.8 it
// would light column 14 as well, all 31 rows of it.
struct Segment {
    Point from;
    Point to;
};

inline constexpr std::array<Segment, frameCount> centreLines{{
    {{10.0, 8.0}, {42.0, 38.0}},     // 0: falling diagonal
    {{8.5, 23.25}, {41.5, 22.75}},   // 1: horizontal, rising ~1 degree
    {{8.0, 38.0}, {42.0, 10.0}},     // 2: rising diagonal
    {{24.9, 10.0}, {24.9, 40.0}},    // 3: vertical
}};

// The diagonal bars are not quite straight: each bends gently, its ends
// off its segment to one side and its middle half as far off to the other,
// so the segment is the straight line that best fits it. The figures say
// how far off the ends lie, in px, positive to the right of the way from
// `from` to `to`. The falling diagonal's ends move 0.8 px away from the
// cell's top and right borders, which then cut off less of their glow.
inline constexpr std::array<double, frameCount> bends{0.8, 0.0, -0.3, 0.0};

// The point of a frame's centre line a fraction t of the way along it.
inline Point centreLinePoint(int frame, double t)
{
    const Segment& s = centreLines[frame];
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double length = std::hypot(dx, dy);
    const double off = bends[frame] * (1.0 - 6.0 * t * (1.0 - t));
    return {s.from.x + t * dx - dy / length * off, s.from.y + t * dy + dx / length * off};
}

// Green level at whole-pixel distances 0, 1, ... from the centre line; at
// the last distance and beyond the glow is gone. Red is always 0 and blue
// follows green, so this one row sets every colour of the strip.
inline constexpr std::array<int, 12> crossProfile{
    207, 205, 197, 177, 144, 103, 64, 34, 16, 7, 2, 0};

// The bar colour at full green: blue is green * 15 / 208.
inline constexpr int blueNumerator = 15;
inline constexpr int blueDenominator = 208;

}  // namespace spinner
