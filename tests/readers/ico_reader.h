#pragma once
// A small ICO reader for the tests: the directory and the first image,
// which must be a 4-bit palette image with its AND mask, exactly as stored.
// Throws FormatError on anything else or anything malformed.
#include "byte_reader.h"

#include <array>

struct IcoEntry {
    std::uint8_t width, height, colourCount, reserved;
    std::uint16_t planes, bitCount;
    std::uint32_t bytesInRes, imageOffset;
};

struct IcoImage {
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;  // colour rows plus mask rows
    std::uint16_t planes, bitsPerPixel;
    std::uint32_t compression;
    std::array<std::uint32_t, 16> palette;  // 0xXXRRGGBB
    std::vector<std::uint8_t> index;        // per pixel, top row first
    std::vector<bool> transparent;          // AND mask bit per pixel, top row first
    int side() const { return width; }
    bool isTransparent(int x, int y) const { return transparent[std::size_t(y) * width + x]; }
    std::uint8_t indexAt(int x, int y) const { return index[std::size_t(y) * width + x]; }
};

struct Ico {
    std::uint16_t reserved, type;
    std::vector<IcoEntry> entries;
    IcoImage image;  // the first entry's image
};

Ico readIco(const Bytes& file);
