/*
 * Turns colours into "#rrggbb" text and fonts into CSS font shorthand.
 */
#include "CssStyle.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A set top bit marks a system colour, and its low byte is the palette index.
constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

// Windows' default palette, by system colour index.
std::uint32_t SystemRgb(int index)
{
    switch (index) {
    case 5: return 0xFFFFFF;  // window
    case 8: return 0x000000;  // window text
    case 15: return 0xF0F0F0; // button face
    case 18: return 0x000000; // button text
    default: return 0xF0F0F0;
    }
}
} // namespace

String CssColor(TColor color)
{
    const auto value = std::uint32_t(color);
    std::uint32_t rgb = 0;
    // A plain colour is stored 0x00BBGGRR and its bytes are swapped: 0x000000FF becomes 0xFF0000,
    // written "#ff0000".
    if (value & kSystemColorFlag)
        rgb = SystemRgb(int(value & 0xFFu));
    else
        rgb = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF); // 0x00BBGGRR
    // The text holds '#', six hex digits and the terminator, which is enough since rgb never
    // exceeds 0xFFFFFF.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb));
    return text;
}

String CssFont(const TFont& font)
{
    // The absolute height is used, so a negative height gives the same pixel size.
    return Concat(font.Bold ? "bold " : "", std::abs(font.Height), "px \"", font.Name,
                  "\", \"Liberation Sans\", Arial, sans-serif");
}
