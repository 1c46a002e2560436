/*
 * Decodes the four committed pictures once, on first use, into one shared RGB32 set. It tells
 * which picture a grab shows by the mean channel difference over a fixed upper area, sampling
 * every second pixel. The other functions test pixels in screen grabs, mostly by taking the
 * largest channel difference between a pixel and a reference colour and checking it against a
 * tolerance.
 */
#include "pictures.h"

#include <QImageReader>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// The upper part of every picture: the button starts at y 500, and the
// wait dialog, centred on the test screens, begins at y 400 of a main
// window below a title bar as high as KWin's.
const QRect comparedArea(0, 0, 720, 396);

// The largest of the three channel differences, with alpha ignored: (10,20,30) against (15,20,22)
// gives 8.
int ChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

std::string NameOf(Layer layer)
{
    switch (layer) {
    case Layer::Greeting: return "greeting";
    case Layer::Choice: return "choice";
    case Layer::Naming: return "naming";
    case Layer::Reveal: return "reveal";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

std::string NameOf(const std::optional<Layer>& layer) { return layer ? NameOf(*layer) : "no picture"; }

const Pictures& Pictures::Committed()
{
    // Built on the first call and shared for the rest of the run. If decoding fails, that first
    // call throws, and a later call tries again.
    static const Pictures pictures;
    return pictures;
}

Pictures::Pictures()
{
    for (Layer layer : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal}) {
        // The assets folder is fixed at build time; Naming, for example, reads pictures/naming.jpg
        // inside it.
        std::string path = VELMARIN_ASSETS "/pictures/";
        path += NameOf(layer);
        path += ".jpg";
        QImageReader reader(QString::fromStdString(path), "jpeg");
        QImage picture = reader.read();
        if (picture.isNull())
            throw std::runtime_error("cannot read " + path + ": " + reader.errorString().toStdString());
        // RGB32 lets Distance read the picture's scan lines directly as QRgb values.
        m_pictures[int(layer)] = picture.convertToFormat(QImage::Format_RGB32);
    }
}

double Pictures::Distance(const QImage& client, Layer layer) const
{
    const QImage& picture = Of(layer);
    // A grab smaller than the compared area gets the largest distance, 255, so Recognise finds no
    // picture in it.
    if (client.width() < comparedArea.right() + 1 || client.height() < comparedArea.bottom() + 1)
        return 255;
    long long sum = 0, count = 0;
    // Every second row and every second column: 198 rows of 360 samples, each sample adding three
    // channel differences to the sum.
    for (int y = comparedArea.top(); y <= comparedArea.bottom(); y += 2) {
        // The grab's scan lines are read as QRgb, so the grab has to be in a 32-bit format.
        const auto* shown = reinterpret_cast<const QRgb*>(client.constScanLine(y));
        const auto* expected = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = comparedArea.left(); x <= comparedArea.right(); x += 2) {
            sum += std::abs(qRed(shown[x]) - qRed(expected[x])) + std::abs(qGreen(shown[x]) - qGreen(expected[x]))
                 + std::abs(qBlue(shown[x]) - qBlue(expected[x]));
            count += 3;
        }
    }
    // A grab that is off by 2 in every channel gives 2.0, which is below Recognise's threshold.
    return double(sum) / double(count);
}

std::optional<Layer> Pictures::Recognise(const QImage& client) const
{
    // Two decoders of the same stream agree to a level or two; the
    // pictures themselves differ by far more.
    constexpr double sameBelow = 3.0;
    // The layers are tried in enum order and the first one below the threshold is returned.
    for (Layer layer : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal})
        if (Distance(client, layer) < sameBelow)
            return layer;
    return std::nullopt;
}

QRect DifferenceBox(const QImage& a, const QImage& b, int tolerance)
{
    QRect box;
    // Only the top-left area that both images share is compared, so a difference in size alone
    // adds nothing to the box. Both images are read as 32-bit pixels.
    const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
    for (int y = 0; y < height; ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (ChannelDifference(left[x], right[x]) > tolerance)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

bool Uniform(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    const QRect inside = area.intersected(image.rect());
    // An area that reaches outside the image counts as not uniform, rather than being checked only
    // in part.
    if (inside != area)
        return false;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ChannelDifference(row[x], colour) > tolerance)
                return false;
    }
    return true;
}

bool PlainBar(const QImage& bar, const QRect& area, int referenceColumn)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (!Uniform(bar, QRect(area.left(), y, area.width(), 1), bar.pixel(referenceColumn, y), 12))
            return false;
    return true;
}

bool ShowsRedDisc(const QImage& box)
{
    int red = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QRgb pixel = box.pixel(x, y);
            // A pixel counts as strongly red when it passes all three thresholds. More than 100
            // such pixels are needed, so a few stray red pixels are not taken for a disc.
            red += qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
        }
    return red > 100;
}

QImage LayerAt(QSize client, Layer layer, QRgb windowColour)
{
    QImage expected(client, QImage::Format_RGB32);
    // The image is filled first, so everything the picture does not reach shows the window colour.
    expected.fill(windowColour);
    const QImage& picture = Pictures::Committed().Of(layer);
    // The picture is clipped to the client size, so a smaller client shows only the picture's
    // top-left part.
    for (int y = 0; y < picture.height() && y < client.height(); ++y)
        for (int x = 0; x < picture.width() && x < client.width(); ++x)
            expected.setPixel(x, y, picture.pixel(x, y));
    return expected;
}

std::vector<QImage> SpinnerFrames()
{
    const QString path = QStringLiteral(VELMARIN_ASSETS "/spinner/spinner-colour.bmp");
    QImage strip = QImageReader(path, "bmp").read();
    std::vector<QImage> frames;
    // The strip holds the frames side by side, each 50 wide, so frame i starts at x 50·i. If the
    // strip fails to load, the result is no frames rather than an exception.
    for (int i = 0; i < 4 && !strip.isNull(); ++i) {
        QImage frame(50, 50, QImage::Format_RGB32);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const QRgb pixel = strip.pixel(50 * i + x, y);
                // qRgb sets alpha to 255, so the frames compare equal to opaque screen pixels
                // whatever alpha the bitmap carries.
                frame.setPixel(x, y, qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            }
        frames.push_back(frame);
    }
    return frames;
}

