/*
 * Paints the shared 720 x 540 background. Each RGB channel gets its own monotone cubic curve
 * through the gradient stops. Each pixel's colour is those curves evaluated at its rectangular
 * distance from the centre.
 */
#include "scene_background.h"
#include "scene_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Monotone cubic (Fritsch-Carlson) interpolation through the stops of one
// channel: smooth, so no bands or kinks show, and it never overshoots
// between stops, so blue does not clip above 255.
class MonotoneCurve {
public:
    MonotoneCurve(std::vector<double> xs, std::vector<double> ys)
        : m_x(std::move(xs)), m_y(std::move(ys)), m_slope(m_x.size())
    {
        // Needs at least two stops, with strictly increasing d.
        const size_t n = m_x.size();
        std::vector<double> secant(n - 1);
        for (size_t i = 0; i + 1 < n; ++i)
            secant[i] = (m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]);
        m_slope[0] = secant[0];
        m_slope[n - 1] = secant[n - 2];
        for (size_t i = 1; i + 1 < n; ++i)
            m_slope[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) / 2;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (secant[i] == 0) {
                m_slope[i] = m_slope[i + 1] = 0;
                continue;
            }
            const double a = m_slope[i] / secant[i], b = m_slope[i + 1] / secant[i];
            const double h = std::hypot(a, b);
            // If the slope ratios lie outside the circle of radius 3, both are scaled back onto
            // it, which keeps the piece monotone. For example, a = 4 and b = 0 give h = 4, so the
            // slope becomes 3 times the secant.
            if (h > 3) {
                m_slope[i] = 3 * a / h * secant[i];
                m_slope[i + 1] = 3 * b / h * secant[i];
            }
        }
    }

    double operator()(double x) const
    {
        x = std::clamp(x, m_x.front(), m_x.back());
        size_t i = std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin();
        // For x at the last stop, upper_bound returns size(); the clamp selects the last interval,
        // so t = 1.
        i = std::clamp<size_t>(i, 1, m_x.size() - 1) - 1;
        const double h = m_x[i + 1] - m_x[i], t = (x - m_x[i]) / h;
        const double t2 = t * t, t3 = t2 * t;
        // Cubic Hermite basis: the stop values plus slopes scaled by the interval width.
        return (2 * t3 - 3 * t2 + 1) * m_y[i] + (t3 - 2 * t2 + t) * h * m_slope[i]
             + (-2 * t3 + 3 * t2) * m_y[i + 1] + (t3 - t2) * h * m_slope[i + 1];
    }

private:
    std::vector<double> m_x, m_y, m_slope;
};

MonotoneCurve channelCurve(int scene::Rgb::*channel)
{
    std::vector<double> xs, ys;
    for (const scene::GradientStop& stop : scene::backgroundStops()) {
        xs.push_back(stop.d);
        ys.push_back(stop.colour.*channel);
    }
    return MonotoneCurve(xs, ys);
}

} // namespace

QImage drawBackground()
{
    const int w = scene::pictureWidth, h = scene::pictureHeight;
    const std::array curves{channelCurve(&scene::Rgb::r), channelCurve(&scene::Rgb::g),
                            channelCurve(&scene::Rgb::b)};
    QImage image(w, h, QImage::Format_RGB32);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The edges give d = 1 and the centre gives d near 0; x = 0 gives 359.5 / 360 ≈
            // 0.9986.
            const double d = std::max(std::abs(x - cx) / (w / 2.0), std::abs(y - cy) / (h / 2.0));
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(static_cast<int>(std::lround(curves[k](d))), 0, 255);
            row[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return image;
}
