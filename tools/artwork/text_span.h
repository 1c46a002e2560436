#pragma once
// Where a line of the presenter's words came out in a picture, measured the
// same way by the artwork tool, which checks what it has drawn, and by the
// tests, which check the pictures as the program decodes them.
#include "scene_description.h"

#include <functional>
#include <optional>

namespace scene {

// The normalised distance from the picture's centre that sets the
// background colour.
double distanceFromCentre(int x, int y);

// A brightness from 0 to 255, red, green and blue weighed as the eye does.
constexpr int luma(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// The background's brightness at distance d as its table gives it: the
// stops, and a straight line between two of them. The drawn gradient
// curves between the stops, by a level or two at most.
double tabulatedBackgroundLuma(double d);

// A pixel is a letter's where it is at least this much darker than the
// tabulated background: the anti-aliased fringe of a stroke counts from
// about a sixth of full coverage.
constexpr int letterContrast = 40;

// The columns the line's letters darken in a picture whose brightness at
// (x, y) lumaAt gives: every column with a letter's pixel in the rows from
// the cap height down to the baseline. It is looked for within 15 columns
// of the line's tabulated span, beside the photograph and inside the
// balloon's sides, which would otherwise count. Empty when no pixel there
// is a letter's.
std::optional<Span> measureSpan(const Picture& picture, const TextLine& line,
                                const std::function<int(int x, int y)>& lumaAt);

} // namespace scene
