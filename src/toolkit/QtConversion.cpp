#include "QtConversion.h"

#include <QApplication>
#include <QPalette>
#include <memory>

QColor ToQColor(TColor color)
{
    switch (color) {
    case clBtnFace: return QApplication::palette().color(QPalette::Button);
    case clWindowText: return QApplication::palette().color(QPalette::WindowText);
    default: break;
    }
    const auto value = std::uint32_t(color);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont ToQFont(const TFont& font)
{
    // The face the name stands for on this system, asked for by its own
    // name: Qt then finds it at once, where for a name it does not have it
    // first asks fontconfig for a whole list of fallbacks (a few
    // milliseconds at start-up, per font).
    QFont result(QFont::substitute(ToQString(font.Name)));
    result.setPixelSize(qMax(1, std::abs(font.Height)));
    result.setBold(font.Bold);
    return result;
}

namespace {

QImage::Format ToQImageFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Rgb24: return QImage::Format_RGB888;
    case PixelFormat::Xrgb32: return QImage::Format_RGB32;
    case PixelFormat::Argb32: return QImage::Format_ARGB32;
    case PixelFormat::Indexed8: return QImage::Format_Indexed8;
    }
    return QImage::Format_Invalid;
}

} // namespace

QImage ToQImage(const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        return QImage();
    // The image holds a reference to the pixels, dropped when it goes.
    auto* owner = new std::shared_ptr<const void>(bitmap.Owner());
    QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()),
                 ToQImageFormat(bitmap.Format()),
                 [](void* held) { delete static_cast<std::shared_ptr<const void>*>(held); }, owner);
    if (image.isNull()) {
        delete owner;
        return image;
    }
    if (bitmap.Format() == PixelFormat::Indexed8) {
        QList<QRgb> table(bitmap.Palette().begin(), bitmap.Palette().end());
        image.setColorTable(table);
    }
    return image;
}
