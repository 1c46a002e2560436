#pragma once
#include "core/Bitmap.h"

#include <cstdint>
#include <vector>

// A bitmap's pixels as a canvas takes them (ImageData): four bytes a
// pixel, red, green, blue and alpha, rows unpadded; the same colours,
// none converted beyond that.
class CanvasPixels {
public:
    explicit CanvasPixels(const Bitmap& bitmap);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::uint8_t* Data() const { return m_rgba.data(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};
