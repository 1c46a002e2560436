#pragma once
#include "ControlView.h"
#include "DeviceFont.h"

#include <memory>
#include <string>

class TLabel;

// A label, painted by its window: one line of text on the label's own
// colour, which fills its whole rectangle. A change of its colour
// repaints that rectangle alone, without erasing; a change of its caption
// repaints the old and the new rectangle, where the part the new one no
// longer covers shows the window's colour again.
class TextLabel final : public ControlView {
public:
    TextLabel(FormWindow& window, TLabel& label);

    RECT ClientRect() const override;
    void Paint(HDC dc) override;
    bool PaintsOpaque() const override;

    TSize TextExtent(const String& text) const override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void DensityChanged() override;

private:
    TLabel& m_label;
    std::unique_ptr<DeviceFont> m_font;
    RECT m_shown{}; // the rectangle as last painted or asked to be
};
