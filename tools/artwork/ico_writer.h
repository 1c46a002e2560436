#pragma once
#include "bmp_bytes.h"

#include <array>

// A 32 x 32 icon image in the standard 16-colour palette: a palette index
// and a transparency bit per pixel, rows top to bottom.
struct Icon16 {
    static constexpr int size = 32;
    std::array<std::uint8_t, size * size> index{};
    std::array<bool, size * size> transparent{};
};

// An ICO file holding exactly this one image, 4 bits per pixel, 1 plane:
// a 40-byte header (height doubled for colour part and mask), the 16-entry
// palette, the colour indexes and the AND mask, 744 bytes in all.
Bytes encodeIco(const Icon16& icon);
