#pragma once
// A plain buffer of pixels, in one of the few layouts the readers make.
// Copies share the pixels, so handing a decoded picture around costs
// nothing; a bitmap is written only while it is made, before it is
// shared. A backend shows the pixels where they are (Qt wraps them in a
// QImage), without converting them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class PixelFormat {
    Rgb24,    // three bytes a pixel, red, green, blue: a decoded JPEG picture
    Xrgb32,   // a 32-bit 0xFFRRGGBB a pixel, in the machine's byte order
    Argb32,   // a 32-bit 0xAARRGGBB a pixel, not premultiplied
    Indexed8, // a byte a pixel, an index into the palette
};

class Bitmap {
public:
    Bitmap() = default; // the null bitmap
    // Rows are padded to whole 32-bit words; the pixels are left unset.
    // Null when the memory cannot be had.
    Bitmap(int width, int height, PixelFormat format);

    bool IsNull() const { return !m_words; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The bytes from one row to the next.
    std::size_t Stride() const { return m_stride; }
    PixelFormat Format() const { return m_format; }

    const std::uint8_t* Bits() const { return reinterpret_cast<const std::uint8_t*>(m_words.get()); }
    std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(m_words.get()); }
    const std::uint8_t* Row(int y) const { return Bits() + std::size_t(y) * m_stride; }
    std::uint8_t* Row(int y) { return Bits() + std::size_t(y) * m_stride; }
    // A row of a 32-bit bitmap, as its pixels.
    const std::uint32_t* Row32(int y) const { return m_words.get() + std::size_t(y) * m_stride / 4; }
    std::uint32_t* Row32(int y) { return m_words.get() + std::size_t(y) * m_stride / 4; }

    // An indexed bitmap's colors, 0xAARRGGBB.
    const std::vector<std::uint32_t>& Palette() const { return m_palette; }
    void SetPalette(std::vector<std::uint32_t> palette) { m_palette = std::move(palette); }

    // The pixel at (x, y) as 0xAARRGGBB, whatever the layout (an index out
    // of the palette reads as 0); for checks, not for loops over a picture.
    std::uint32_t Pixel(int x, int y) const;

    // What keeps the pixels alive, for a backend that shows them in place.
    std::shared_ptr<const void> Owner() const { return m_words; }

    // The same size, layout, palette and pixels (not the row padding).
    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    int m_width = 0;
    int m_height = 0;
    std::size_t m_stride = 0;
    PixelFormat m_format = PixelFormat::Xrgb32;
    // Words, so that a 32-bit row is read as the numbers it holds.
    std::shared_ptr<std::uint32_t[]> m_words;
    std::vector<std::uint32_t> m_palette;
};
