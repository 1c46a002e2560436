/*
 * Copies a bitmap's pixels into an unpadded RGBA byte buffer, converting each row by the bitmap's
 * format; a null bitmap leaves the size 0×0 and the buffer empty.
 */
#include "CanvasPixels.h"

CanvasPixels::CanvasPixels(const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        return;
    m_width = bitmap.Width();
    m_height = bitmap.Height();
    // The sizes are multiplied as std::size_t so the byte count cannot overflow int.
    m_rgba.resize(std::size_t(m_width) * std::size_t(m_height) * 4);
    std::uint8_t* out = m_rgba.data();
    for (int y = 0; y < m_height; ++y) {
        switch (bitmap.Format()) {
        case PixelFormat::Rgb24: {
            const std::uint8_t* row = bitmap.Row(y);
            for (int x = 0; x < m_width; ++x, row += 3, out += 4) {
                out[0] = row[0];
                out[1] = row[1];
                out[2] = row[2];
                out[3] = 0xFF;
            }
            break;
        }
        // The 32-bit pixel holds alpha, red, green and blue from the top byte down. For example,
        // Argb32 0x80FF0000 gives bytes FF 00 00 80. Xrgb32 ignores the top byte and is always
        // opaque.
        case PixelFormat::Xrgb32:
        case PixelFormat::Argb32: {
            const bool opaque = bitmap.Format() == PixelFormat::Xrgb32;
            const std::uint32_t* row = bitmap.Row32(y);
            for (int x = 0; x < m_width; ++x, out += 4) {
                const std::uint32_t pixel = row[x];
                out[0] = std::uint8_t(pixel >> 16);
                out[1] = std::uint8_t(pixel >> 8);
                out[2] = std::uint8_t(pixel);
                out[3] = opaque ? 0xFF : std::uint8_t(pixel >> 24);
            }
            break;
        }
        // Each pixel is looked up by Pixel() as a 32-bit value, and its alpha comes from its top
        // byte.
        case PixelFormat::Indexed8:
            for (int x = 0; x < m_width; ++x, out += 4) {
                const std::uint32_t pixel = bitmap.Pixel(x, y);
                out[0] = std::uint8_t(pixel >> 16);
                out[1] = std::uint8_t(pixel >> 8);
                out[2] = std::uint8_t(pixel);
                out[3] = std::uint8_t(pixel >> 24);
            }
            break;
        }
    }
}
