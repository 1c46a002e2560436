#include "QtConvert.h"

#include <QApplication>
#include <QPalette>
#include <cstdlib>

QColor ToQColor(TColor color)
{
    switch (color) {
    case clBtnFace: return QApplication::palette().color(QPalette::Button);
    case clWindowText: return QApplication::palette().color(QPalette::WindowText);
    default: return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    }
}

QFont ToQFont(const TFont& font)
{
    // The face the name stands for on this system, asked for by its own
    // name: Qt then finds it at once, where for a name it does not have it
    // first asks fontconfig for a whole list of fallbacks (a few
    // milliseconds at start-up, per font).
    QFont qfont(QFont::substitute(ToQString(font.Name)));
    qfont.setPixelSize(qMax(1, std::abs(font.Height)));
    qfont.setBold(font.Bold);
    return qfont;
}

QImage ToQImage(const Bitmap& bitmap)
{
    QImage::Format format = QImage::Format_Invalid;
    switch (bitmap.Format()) {
    case PixelFormat::Rgb24: format = QImage::Format_RGB888; break;
    case PixelFormat::Xrgb32: format = QImage::Format_RGB32; break;
    case PixelFormat::Argb32: format = QImage::Format_ARGB32; break;
    default: return {};
    }
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()), format);
}
