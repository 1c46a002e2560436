#pragma once
// The four screen pictures as committed, decoded by Qt's own reader, and
// which of them the main window shows: the tests tell the steps apart by
// what is on the screen, as the user does.
#include <QImage>
#include <array>
#include <optional>
#include <string>
#include <vector>

enum class Layer { Greeting, Choice, Naming, Reveal };
std::string NameOf(Layer layer);
std::string NameOf(const std::optional<Layer>& layer);

class Pictures {
public:
    static const Pictures& Committed();

    const QImage& Of(Layer layer) const { return m_pictures[int(layer)]; }
    // How far a client-area grab (screen pixels, its top-left corner the
    // client area's) is from a picture: the mean difference per channel,
    // 0 to 255, over the picture's upper part, which neither the button
    // nor the wait dialog ever covers.
    double Distance(const QImage& client, Layer layer) const;
    // The picture the grab shows, if it shows one clearly.
    std::optional<Layer> Recognise(const QImage& client) const;

private:
    Pictures();
    std::array<QImage, 4> m_pictures;
};

// A picture layer as it should look in a client area of that size: the
// picture in its own pixels at the top-left corner, the window colour
// everywhere else.
QImage LayerAt(QSize client, Layer layer, QRgb windowColour);

// The box around the pixels of the area that pick picks.
template <class Pick>
QRect InkBox(const QImage& image, const QRect& area, Pick pick)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pick(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
// The dark pixels of a caption's letters.
inline bool Dark(QRgb pixel) { return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 100; }

// The four spinner frames as committed: on the dialog's black, a frame
// shows exactly as its colour image.
std::vector<QImage> SpinnerFrames();

// The differences between two images of the same size, as a box around
// every pixel where any channel differs by more than the tolerance.
QRect DifferenceBox(const QImage& a, const QImage& b, int tolerance);
// True when every pixel of the area has the colour, within the tolerance.
bool Uniform(const QImage& image, const QRect& area, QRgb colour, int tolerance = 0);
// True when a title bar shows nothing but itself in the area: each row has
// the colour it has at the reference column, within a small tolerance, so
// a bar drawn as a gradient counts as plain and a box or a caption does not.
bool PlainBar(const QImage& bar, const QRect& area, int referenceColumn);
// True when the image shows an error box's icon, a red disc, on either
// platform's box.
bool ShowsRedDisc(const QImage& box);
