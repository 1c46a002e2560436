#pragma once
// A small BMP reader for the tests: uncompressed files at 1 or 32 bits per
// pixel with a 40-byte info header, exactly as stored, header fields
// included. Throws FormatError on anything else or anything malformed.
#include "byte_reader.h"

struct Bmp {
    std::uint32_t fileSize;    // as the file header states it
    std::uint32_t pixelOffset;
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;       // positive: rows stored bottom-up
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::uint32_t paletteUsed;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB plus the fourth byte on top
    std::uint32_t rowBytes;
    // One value per pixel, top row first: the raw little-endian 32-bit
    // pixel (0xXXRRGGBB) at 32 bits per pixel, the palette index at 1 bit.
    std::vector<std::uint32_t> values;

    std::uint32_t at(int x, int y) const { return values[std::size_t(y) * width + x]; }
};

Bmp readBmp(const Bytes& file);
