/*
 * Allocates a bitmap's pixel buffer, reads single pixels in any layout, and compares bitmaps row
 * by row; the buffer is held as shared 32-bit words, so copies share the pixels.
 */
#include "core/Bitmap.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

// Both 32-bit layouts take four bytes a pixel.
int BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Rgb24: return 3;
    case PixelFormat::Indexed8: return 1;
    case PixelFormat::Xrgb32:
    case PixelFormat::Argb32: break;
    }
    return 4;
}

} // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0)
        return;
    // Each row rounds up to whole words: a 5-pixel Rgb24 row of 15 bytes gets a stride of (15 + 3)
    // / 4 * 4 = 16.
    const std::size_t stride = (std::size_t(width) * BytesPerPixel(format) + 3) / 4 * 4;
    // Sizes whose total would overflow size_t are refused, and the bitmap stays null.
    if (std::size_t(height) > std::numeric_limits<std::size_t>::max() / stride)
        return;
    // The fields are set only after the allocation succeeds, so a failure leaves IsNull true and
    // the width and height at 0.
    std::uint32_t* words = new (std::nothrow) std::uint32_t[stride / 4 * std::size_t(height)];
    if (!words)
        return;
    m_words.reset(words);
    m_width = width;
    m_height = height;
    m_stride = stride;
    m_format = format;
}

std::uint32_t Bitmap::Pixel(int x, int y) const
{
    switch (m_format) {
    case PixelFormat::Rgb24: {
        const std::uint8_t* pixel = Row(y) + 3 * x;
        // The three bytes are red, green and blue, and alpha is always opaque.
        return 0xFF000000u | std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
    }
    case PixelFormat::Xrgb32: return Row32(y)[x] | 0xFF000000u;
    case PixelFormat::Argb32: return Row32(y)[x];
    case PixelFormat::Indexed8: {
        const std::uint8_t index = Row(y)[x];
        return index < m_palette.size() ? m_palette[index] : 0;
    }
    }
    return 0;
}

bool operator==(const Bitmap& a, const Bitmap& b)
{
    // Two null bitmaps are equal, and a null one never equals one with pixels.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    if (a.m_width != b.m_width || a.m_height != b.m_height || a.m_format != b.m_format
        || a.m_palette != b.m_palette)
        return false;
    // Only each row's pixel bytes are compared, so the unset padding never matters.
    const std::size_t rowBytes = std::size_t(a.m_width) * BytesPerPixel(a.m_format);
    for (int y = 0; y < a.m_height; ++y)
        if (std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0)
            return false;
    return true;
}
