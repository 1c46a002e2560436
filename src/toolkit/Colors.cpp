/*
 * Turns resource colours into Qt colours and turns resource colour names into colour values.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
    // System colours are taken from the application's current palette on every call instead of
    // being decoded.
    switch (color) {
    case clBtnFace: return QApplication::palette().color(QPalette::Button);
    case clWindowText: return QApplication::palette().color(QPalette::WindowText);
    default: break;
    }
    const auto value = std::uint32_t(color);
    // Other values are read as 0x00BBGGRR: clYellow, 0x00FFFF, gives red 255, green 255 and blue
    // 0, and the high byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::optional<TColor> ColorFromIdent(const QString& ident)
{
    static const struct { const char* name; TColor color; } named[] = {
        {"clBlack", clBlack},     {"clYellow", clYellow},
        {"clWhite", clWhite},     {"clBtnFace", clBtnFace},
        {"clWindowText", clWindowText},
    };
    // Names must match exactly, case included, and are tried in table order.
    for (const auto& entry : named)
        if (ident == QLatin1String(entry.name))
            return entry.color;
    return std::nullopt;
}
