#pragma once
#include "TComponent.h"
#include "core/Bitmap.h"
#include "core/Bytes.h"
#include "core/Colors.h"

#include <QImage>
#include <QObject>
#include <vector>

class TCanvas;

// Equal-sized images, each a colour image with a mask, drawn by index.
class TImageList : public QObject, public TComponent {
public:
    explicit TImageList(QObject* owner);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_frames.size()); }
    TColor BkColor() const { return m_bkColor; }

    // Reads the image-list stream (see core/ImageListStream.h) into
    // Width x Height images drawn on the background colour. Replaces the
    // images; throws EInvalidGraphic for a malformed stream and leaves the
    // list as it was.
    void ReadStream(ByteView stream);

    // Image index as drawn in the normal style: opaque pixels from the
    // colour image, the rest in the background colour.
    QImage Frame(int index) const;
    // Draws image index at (x, y) of the canvas; an index out of range
    // draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

    void ReadProperty(const String& property, const FormValue& value,
                      PublishedHandlers& handlers) override;

private:
    int m_width = 16;
    int m_height = 16;
    TColor m_bkColor = clBlack;
    std::vector<Bitmap> m_frames;
};
