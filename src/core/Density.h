#pragma once
#include "TFont.h"

#include <functional>

class TForm;

// How a window designed at one density is laid out on a display of
// another. The window's font first follows the ratio of the densities;
// if the height of "0" in that font then differs from the text height the
// window was designed with, the window's size, its controls' positions
// and sizes and their fonts follow that height over the designed one.
// Pictures and image lists are never scaled. A window that is not Scaled
// keeps its design.
class Density {
public:
    Density() = default; // as designed

    // The density of form on a display of displayPixelsPerInch; zeroHeight
    // measures the height of "0" in a font as the display shows it.
    static Density For(const TForm& form, int displayPixelsPerInch,
                       const std::function<int(const TFont&)>& zeroHeight);

    // The window's own font on the display.
    const TFont& FormFont() const { return m_formFont; }
    // A position or size of the window or of a control, on the display.
    int Length(int designed) const;
    // A length measured on the display, in the units the window was
    // designed in.
    int Designed(int shown) const;
    // A control's own font on the display.
    TFont ControlFont(const TFont& designed) const;
    bool ScalesLayout() const { return m_numerator != m_denominator; }

private:
    TFont m_formFont;
    int m_numerator = 1;
    int m_denominator = 1;
};

// value * numerator / denominator, rounded to the nearest whole number,
// halves away from zero (as the system's own scaling rounds).
int ScaleRounded(int value, int numerator, int denominator);
