#pragma once
#include "core/Bitmap.h"
#include "core/Colors.h"
#include "core/TComponent.h"

#include <vector>

class TCanvas;

// Equal-sized images, each a color image with a mask, drawn by index in
// the normal style: opaque pixels from the color image, the rest in the
// background color.
class TImageList : public TComponent {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_frames.size()); }
    TColor BkColor() const { return m_bkColor; }

    // Image index as it is drawn; an empty bitmap for an index out of range.
    const Bitmap& Frame(int index) const;
    // Draws image index at (x, y) of the canvas; an index out of range
    // draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

    void ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers) override;

private:
    int m_width = 16;
    int m_height = 16;
    TColor m_bkColor = clBlack;
    std::vector<Bitmap> m_frames;
};
