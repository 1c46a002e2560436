#pragma once
#include <cstdint>
#include <string_view>

class FormValue;

// A color as the form resources give it: 0x00BBGGRR, or one of the
// system colors, which follow the desktop's palette (each backend knows
// what they are there).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = std::int32_t(0x8000000F);
constexpr TColor clWindowText = std::int32_t(0x80000008);

// A color a resource names, such as clYellow. Throws EReadError for a
// name that is not a color.
TColor ReadColor(std::string_view property, const FormValue& value);
