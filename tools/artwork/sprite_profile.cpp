#include "sprite_profile.h"

#include "sprite_geometry.h"

#include <cmath>

namespace spinner {
namespace {

constexpr int lastKnot = static_cast<int>(crossProfile.size()) - 1;

double level(int knot) { return crossProfile[knot]; }

// Slope at a knot for a monotone cubic: the harmonic mean of the
// neighbouring chords, 0 at a turn. The profile is flat on the centre line,
// since it is the same on both sides. At the last knot the glow runs into
// black as steeply as it leaves the level before, so the faint fringe of
// level 1 reaches 10.79 px. Slowing to the last chord's rate would end it
// at 10.73 px and easing out well before, making the bar thinner than its
// profile; beyond 10.8 px it would light the vertical bar's whole column
// at that distance.
double slopeAt(int knot)
{
    if (knot == 0)
        return 0.0;
    if (knot == lastKnot)
        return slopeAt(knot - 1);
    const double before = level(knot) - level(knot - 1);
    const double after = level(knot + 1) - level(knot);
    if (before * after <= 0.0)
        return 0.0;
    return 2.0 * before * after / (before + after);
}

}  // namespace

double profileGreen(double distance)
{
    if (distance <= 0.0)
        return level(0);
    if (distance >= lastKnot)
        return level(lastKnot);
    const int knot = static_cast<int>(std::floor(distance));
    const double t = distance - knot;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * level(knot) + (t3 - 2 * t2 + t) * slopeAt(knot) +
           (-2 * t3 + 3 * t2) * level(knot + 1) + (t3 - t2) * slopeAt(knot + 1);
}

}  // namespace spinner
