#pragma once
#include "ControlView.h"

class TImage;

// A picture layer: an element the screen reader knows as an image named
// by the picture's words, with the picture on a canvas of its own size at
// its top-left corner, in the picture's own pixels (putImageData, never
// scaled); where the picture does not reach, the window shows through.
// The pixels are put on the canvas when the layer is shown and let go
// when it is hidden, as the picture's are.
class ImageLayer final : public ControlView {
public:
    ImageLayer(FormWindow& window, TImage& image);

    void VisibleChanged() override;
    void WindowShown() override;

private:
    void Paint();

    TImage& m_image;
    bool m_painted = false;
    bool m_failed = false;
};
