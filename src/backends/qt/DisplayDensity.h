#pragma once
#include "core/Density.h"

class QWidget;
class TForm;

// The display's density as the windows' density rule takes it
// (core/Density), and the height of "0" it measures in a font.
//
// Qt's own scaling is off: it would magnify every window, its pictures
// too, by the density over 96 with no regard to the fonts, where the rule
// scales the layout by what the text measures and leaves the pictures in
// the screen's pixels. A device pixel is then a window pixel on X11.
class DisplayDensity {
public:
    // Before Qt starts: its scaling goes off. A scale factor the user gave
    // Qt for every program (QT_SCALE_FACTOR) is taken as a denser display,
    // so the rule magnifies the windows by it; per-screen factors
    // (QT_SCREEN_SCALE_FACTORS) are left out, as they would magnify the
    // pictures.
    static void TakeOverFromQt();

    // The density the window's screen has: its logical dots per inch
    // (X11's Xft.dpi, 96 where none is set) times the user's factor.
    static int PixelsPerInch(const QWidget& window);
    // The height of the line "0" in the font, as the screen shows it.
    static int ZeroHeight(const TFont& font);

    // The form's density on the window's screen.
    static Density For(const TForm& form, const QWidget& window);
};
