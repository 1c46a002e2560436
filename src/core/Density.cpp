/*
 * Maps a window's designed lengths and fonts onto a display. For scales the form's font by the
 * display's pixels per inch over the form's. If the measured height of "0" then differs from the
 * designed text height, it keeps measured over designed as the layout ratio. Length and
 * ControlFont apply that ratio through ScaleRounded, and Designed applies it inverted.
 */
#include "core/Density.h"
#include "core/TForm.h"

#include <cstdint>

int ScaleRounded(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return value;
    std::int64_t product = std::int64_t(value) * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    // Halves round away from zero: 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5 * 3 / 2 gives -8.
    return int(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

Density Density::For(const TForm& form, int displayPixelsPerInch, const ZeroHeight& zeroHeight)
{
    Density density;
    density.m_formFont = form.Font();
    // At the density it was designed for, a window keeps its design
    // whatever its font measures there.
    if (!form.Scaled() || form.PixelsPerInch() <= 0 || displayPixelsPerInch <= 0
        || displayPixelsPerInch == form.PixelsPerInch())
        return density;
    // For example, Height -11 going from 96 to 144 per inch is -16.5, which rounds to -17.
    density.m_formFont.Height =
        ScaleRounded(density.m_formFont.Height, displayPixelsPerInch, form.PixelsPerInch());
    const int measured = zeroHeight ? zeroHeight(density.m_formFont) : 0;
    if (form.TextHeight() > 0 && measured > 0 && measured != form.TextHeight()) {
        density.m_numerator = measured;
        density.m_denominator = form.TextHeight();
    }
    return density;
}

int Density::Length(int designed) const { return ScaleRounded(designed, m_numerator, m_denominator); }

int Density::Designed(int shown) const { return ScaleRounded(shown, m_denominator, m_numerator); }

TFont Density::ControlFont(const TFont& designed) const
{
    TFont font = designed;
    font.Height = Length(designed.Height);
    return font;
}
