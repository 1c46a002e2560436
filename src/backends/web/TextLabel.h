#pragma once
#include "ControlView.h"
#include "core/String.h"

class TLabel;

// A line of text on its own background. A screen reader hears its text
// once each time it changes to one that can be read (not the text in the
// colour of its background, not the designer's placeholder, the label's
// own name): the page's live region of the window says it.
class TextLabel final : public ControlView {
public:
    TextLabel(FormWindow& window, TLabel& label);

    TSize TextExtent(const String& text) const override;
    void CaptionChanged() override;
    void ColorChanged() override;

private:
    void ShowText() const;
    void UpdateReadText();

    TLabel& m_label;
    String m_font;
    String m_readText;
};
