#pragma once
#include "ControlView.h"

class TButton;

// A push button: the page's own <button>, so that a click, a tap, Enter
// and Space each press it once, and a screen reader knows it as a button
// named by its caption.
class PushButton final : public ControlView {
public:
    PushButton(FormWindow& window, TButton& button);

    void CaptionChanged() override;
    void Pressed() override;

private:
    TButton& m_button;
};
