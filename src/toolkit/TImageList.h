#pragma once
#include "Colors.h"
#include "TComponent.h"

#include <QImage>
#include <QList>
#include <QObject>

class TCanvas;

// Equal-sized images, each a colour image with a mask, drawn by index.
class TImageList : public QObject, public TComponent {
public:
    explicit TImageList(QObject* owner);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_frames.size()); }
    TColor BkColor() const { return m_bkColor; }

    // Reads the image-list stream: a 32-bit byte count of the colour
    // bitmap, a 32-bit image count, the colour bitmap as a BMP file, then
    // the mask as a 1-bit BMP file (bit 0 opaque). Both are cut into
    // Width x Height cells from left to right. Replaces the images; throws
    // EInvalidGraphic for a malformed stream and leaves the list as it was.
    void ReadStream(const QByteArray& stream);

    // Image index as drawn in the normal style: opaque pixels from the
    // colour image, the rest in the background colour.
    QImage Frame(int index) const;
    // Draws image index at (x, y) of the canvas; an index out of range
    // draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

    void ReadProperty(const QString& property, const FormValue& value,
                      PublishedHandlers& handlers) override;

private:
    int m_width = 16;
    int m_height = 16;
    TColor m_bkColor = clBlack;
    QList<QImage> m_frames;
};
