#pragma once
// Little-endian field writers for the BMP and ICO headers.
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void appendU8(Bytes& out, unsigned value) { out.push_back(std::uint8_t(value)); }

inline void appendU16(Bytes& out, unsigned value)
{
    appendU8(out, value & 0xFF);
    appendU8(out, (value >> 8) & 0xFF);
}

inline void appendU32(Bytes& out, std::uint32_t value)
{
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

inline void appendI32(Bytes& out, std::int32_t value) { appendU32(out, std::uint32_t(value)); }

// The 40-byte bitmap header shared by BMP files and icon images.
inline void appendInfoHeader(Bytes& out, int width, int height, int bitsPerPixel,
                             std::uint32_t imageBytes, std::uint32_t paletteEntries)
{
    appendU32(out, 40);
    appendI32(out, width);
    appendI32(out, height);  // positive: rows stored bottom-up
    appendU16(out, 1);       // planes
    appendU16(out, bitsPerPixel);
    appendU32(out, 0);       // uncompressed
    appendU32(out, imageBytes);
    appendI32(out, 0);       // no preferred print resolution
    appendI32(out, 0);
    appendU32(out, paletteEntries);
    appendU32(out, 0);       // all palette entries matter
}
