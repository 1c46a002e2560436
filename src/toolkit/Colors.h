#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

// A colour as the form resources give it: 0x00BBGGRR, or one of the
// system colours, which follow the desktop's palette.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = std::int32_t(0x8000000F);
constexpr TColor clWindowText = std::int32_t(0x80000008);

QColor ToQColor(TColor color);

// The colour a resource names, such as "clYellow"; nothing for an unknown name.
std::optional<TColor> ColorFromIdent(const QString& ident);
