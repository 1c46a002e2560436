#pragma once
#include "ControlView.h"
#include "DeviceBitmap.h"

class TImage;

// A picture layer: an owner-drawn static child window, so that a hidden
// layer paints nothing and the button's window stays above it. Its window
// text is what the picture says, the name a screen reader gives it. The
// picture is drawn unscaled at the layer's top-left corner; what it does
// not cover shows the window's colour.
class ImageLayer final : public ControlView {
public:
    ImageLayer(FormWindow& window, TImage& image, int id);
    ~ImageLayer() override;

    HWND Handle() const override { return m_child; }
    void CreateChild() override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void VisibleChanged() override;

private:
    void MakeChild();

    TImage& m_image;
    int m_id;
    HWND m_child = nullptr;
    DeviceBitmap m_pixels; // the decoded picture as GDI draws it
    bool m_failed = false; // the picture could not be decoded while shown
};
