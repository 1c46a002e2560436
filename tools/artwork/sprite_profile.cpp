#include "sprite_profile.h"

#include "sprite_geometry.h"

#include <cmath>

namespace spinner {
namespace {

constexpr int lastKnot = static_cast<int>(crossProfile.size()) - 1;

// The glow has not quite gone at the last knot: 0.3 of a level, which
// still rounds to black. Falling there at the last chord's rate, level 1,
// the faintest glow, reaches 10.88 px from the centre line. Run down to 0
// at the knot, it would end at 10.73 to 10.79 px and every bar would lose
// faint pixels along both sides. Past the knot the glow is cut.
constexpr double glowAtLastKnot = 0.3;

double level(int knot) { return knot == lastKnot ? glowAtLastKnot : crossProfile[knot]; }

// Slope at a knot for a monotone cubic: the harmonic mean of the
// neighbouring chords, 0 at a turn. The profile is flat on the centre line,
// since it is the same on both sides.
double slopeAt(int knot)
{
    if (knot == 0)
        return 0.0;
    const double before = level(knot) - level(knot - 1);
    if (knot == lastKnot)
        return before;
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
        return crossProfile[lastKnot];
    const int knot = static_cast<int>(std::floor(distance));
    const double t = distance - knot;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * level(knot) + (t3 - 2 * t2 + t) * slopeAt(knot) +
           (-2 * t3 + 3 * t2) * level(knot + 1) + (t3 - t2) * slopeAt(knot + 1);
}

}  // namespace spinner
