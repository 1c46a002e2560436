#include "sprite_frames.h"

#include "sprite_geometry.h"
#include "sprite_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spinner {
namespace {

double distanceToSegment(Point p, const Segment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double along = ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / (dx * dx + dy * dy);
    const double t = std::clamp(along, 0.0, 1.0);
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
}

// Distance from p to the frame's centre line, followed in short straight
// pieces that stay within 0.002 px of a bent one. Beyond an end it is the
// distance to that end point, which rounds the bar's ends with the same
// falloff as its sides.
double distanceToCentreLine(Point p, int frame)
{
    constexpr int pieces = 32;
    double nearest = std::numeric_limits<double>::infinity();
    Point from = centreLinePoint(frame, 0.0);
    for (int i = 1; i <= pieces; ++i) {
        const Point to = centreLinePoint(frame, double(i) / pieces);
        nearest = std::min(nearest, distanceToSegment(p, {from, to}));
        from = to;
    }
    return nearest;
}

Rgb barColour(double distance)
{
    const long green = std::lround(profileGreen(distance));
    const long blue = std::lround(double(green) * blueNumerator / blueDenominator);
    return {0, static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

}  // namespace

Strip drawStrip()
{
    Strip strip{cellSize * frameCount, cellSize, {}};
    strip.pixels.resize(std::size_t(strip.width) * strip.height);
    for (int frame = 0; frame < frameCount; ++frame)
        for (int y = 0; y < cellSize; ++y)
            for (int x = 0; x < cellSize; ++x)
                strip.pixels[y * strip.width + frame * cellSize + x] =
                    barColour(distanceToCentreLine({double(x), double(y)}, frame));
    return strip;
}

}  // namespace spinner
