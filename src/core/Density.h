#pragma once
#include "core/TFont.h"

#include <functional>

class TForm;

// How a window designed at one density is laid out on a display of
// another. The window's font first follows the ratio of the densities;
// if the height of "0" in that font then differs from the text height the
// window was designed with, the window's size, its controls' positions
// and sizes and their fonts follow that height over the designed one.
// On a display of the designed density, and for a window that is not
// Scaled, everything keeps its design. Pictures, image lists and what is
// drawn on the canvas are never scaled: their pixels are the display's.
//
// The core's windows and controls keep their designed lengths; a backend
// makes a window's density once, before it makes the window, and maps
// each length and font through it.
class Density {
public:
    Density() = default; // as designed

    // The height of "0" in a font as the display shows it: the height of
    // the line of text "0", ascent and descent, without leading; 0 when it
    // cannot be measured (the layout then keeps its design).
    using ZeroHeight = std::function<int(const TFont& font)>;

    // The density of form on a display of displayPixelsPerInch.
    static Density For(const TForm& form, int displayPixelsPerInch, const ZeroHeight& zeroHeight);

    // The window's own font on the display.
    const TFont& FormFont() const { return m_formFont; }
    // A position or size of the window or of a control, on the display.
    int Length(int designed) const;
    // A length measured on the display, in the units the window was
    // designed in.
    int Designed(int shown) const;
    // A control's own font on the display.
    TFont ControlFont(const TFont& designed) const;

    // The layout's factor: the measured height of "0" over the designed
    // text height, 1/1 when the layout keeps its design.
    int Numerator() const { return m_numerator; }
    int Denominator() const { return m_denominator; }
    bool ScalesLayout() const { return m_numerator != m_denominator; }

private:
    TFont m_formFont;
    int m_numerator = 1;
    int m_denominator = 1;
};

// value * numerator / denominator, rounded to the nearest whole number,
// halves away from zero (as the system's own scaling rounds); the value
// itself for a denominator of 0.
int ScaleRounded(int value, int numerator, int denominator);
