/*
 * Finds where a line of text landed by comparing each pixel's brightness with the brightness the
 * stop table predicts there. measureSpan scans the rows from cap height to baseline around the
 * tabulated span, skips pixels near the photograph or the balloon's sides, and keeps the leftmost
 * and rightmost dark pixel.
 */
#include "text_span.h"

#include <algorithm>
#include <cmath>

namespace scene {

double distanceFromCentre(int x, int y)
{
    // Each offset is scaled by half the picture's size and the larger one is kept, so points at
    // equal distance lie on rectangles of the picture's shape.
    return std::max(std::abs(x - (pictureWidth - 1) / 2.0) / (pictureWidth / 2.0),
                    std::abs(y - (pictureHeight - 1) / 2.0) / (pictureHeight / 2.0));
}

double tabulatedBackgroundLuma(double d)
{
    const auto stops = backgroundStops();
    size_t i = 0;
    // i stops at the second-to-last stop, so stops[i + 1] always exists, and t is clamped to 1
    // past the last stop.
    while (i + 2 < stops.size() && stops[i + 1].d <= d)
        ++i;
    const double t = std::clamp((d - stops[i].d) / (stops[i + 1].d - stops[i].d), 0.0, 1.0);
    const Rgb a = stops[i].colour, b = stops[i + 1].colour;
    const auto mix = [t](int from, int to) { return from + t * (to - from); };
    return (299 * mix(a.r, b.r) + 587 * mix(a.g, b.g) + 114 * mix(a.b, b.b)) / 1000;
}

std::optional<Span> measureSpan(const Picture& picture, const TextLine& line,
                                const std::function<int(int x, int y)>& lumaAt)
{
    const int searchMargin = 15;
    const Box& photo = picture.photograph.box;
    const auto nearOtherDrawing = [&](int x, int y) {
        // The photograph's zone reaches 3 px beyond its sides and top and has no lower limit.
        if (x >= photo.x - 3 && x <= photo.right() + 3 && y >= photo.y - 3)
            return true;
        if (picture.balloon) {
            const Box& b = picture.balloon->outline;
            return x <= b.x + 2 || x >= b.right() - 2;
        }
        return false;
    };

    // With baseline 100 and cap height 12, rows 89 to 100 are scanned.
    const int top = line.baseline - typeStyle(line.style).capHeight + 1;
    const int left = std::max(0, line.span.from - searchMargin);
    const int right = std::min(pictureWidth - 1, line.span.to + searchMargin);
    std::optional<Span> found;
    for (int y = std::max(0, top); y <= line.baseline && y < pictureHeight; ++y)
        for (int x = left; x <= right; ++x) {
            // Against a background of 200, a pixel counts as a letter's only at luma 160 or below.
            if (nearOtherDrawing(x, y)
                || lumaAt(x, y) > tabulatedBackgroundLuma(distanceFromCentre(x, y)) - letterContrast)
                continue;
            if (!found)
                found = Span{x, x};
            found->from = std::min(found->from, x);
            found->to = std::max(found->to, x);
        }
    return found;
}

} // namespace scene
