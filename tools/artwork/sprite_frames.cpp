#include "sprite_frames.h"

#include "sprite_geometry.h"
#include "sprite_profile.h"

#include <algorithm>
#include <cmath>

namespace spinner {
namespace {

// Distance from p to the segment; beyond an end it is the distance to that
// end point, which rounds the bar's ends with the same falloff as its sides.
double distanceToSegment(Point p, const Segment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double along = ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / (dx * dx + dy * dy);
    const double t = std::clamp(along, 0.0, 1.0);
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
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
                    barColour(distanceToSegment({double(x), double(y)}, centreLines[frame]));
    return strip;
}

}  // namespace spinner
