#include "DisplayDensity.h"
#include "QtConvert.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

double g_userFactor = 1.0;

} // namespace

void DisplayDensity::TakeOverFromQt()
{
    bool valid = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
    if (valid && std::isfinite(factor) && factor > 0)
        g_userFactor = factor;
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

int DisplayDensity::PixelsPerInch(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? int(std::lround(screen->logicalDotsPerInchY() * g_userFactor)) : 0;
}

int DisplayDensity::ZeroHeight(const TFont& font)
{
    // The line's height, not the glyph's: the ascent and the descent of
    // the font together, each as the face gives them, rounded up once.
    return QFontMetrics(ToQFont(font)).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

Density DisplayDensity::For(const TForm& form, const QWidget& window)
{
    return Density::For(form, PixelsPerInch(window), &DisplayDensity::ZeroHeight);
}
