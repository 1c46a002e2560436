/*
 * Builds a GDI header and a pixel pointer from a core Bitmap, then draws the pixels or copies them
 * into a DIB section. 32-bit and indexed pixels are used where they lie, with the bitmap's owner
 * held so they stay alive. 24-bit pixels are swapped into m_converted. m_bits stays null for an
 * empty bitmap or a format the switch does not list, which IsNull reports.
 */
#include "DeviceBitmap.h"

#include <cstring>

DeviceBitmap::DeviceBitmap(const Bitmap& bitmap)
{
    if (bitmap.IsNull() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    // Only the indexed format has 256 palette entries following the header.
    const std::size_t paletteSize = bitmap.Format() == PixelFormat::Indexed8 ? 256 : 0;
    // Zero-filled, so header fields not set below are zero and palette entries not filled are
    // black.
    m_info.assign(sizeof(BITMAPINFOHEADER) + paletteSize * sizeof(RGBQUAD), 0);
    auto& header = reinterpret_cast<BITMAPINFO*>(m_info.data())->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = bitmap.Width();
    header.biHeight = -bitmap.Height(); // top-down, as the bitmap's rows are
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    m_width = bitmap.Width();
    m_height = bitmap.Height();
    m_source = bitmap.Owner();
    // Stride times height, which is the byte count CreateSection copies.
    m_size = bitmap.Stride() * std::size_t(bitmap.Height());

    switch (bitmap.Format()) {
    case PixelFormat::Xrgb32:
    case PixelFormat::Argb32:
        // 0xAARRGGBB in the machine's order is blue, green, red, alpha:
        // GDI's 32-bit layout. Bitmap rows of 32-bit pixels have no padding.
        header.biBitCount = 32;
        m_inPlace = bitmap.Owner();
        m_bits = bitmap.Bits();
        break;
    case PixelFormat::Indexed8: {
        header.biBitCount = 8;
        header.biClrUsed = 256;
        RGBQUAD* colors = reinterpret_cast<BITMAPINFO*>(m_info.data())->bmiColors;
        const std::vector<std::uint32_t>& palette = bitmap.Palette();
        // Each entry's low byte is blue, then green, then red. With a shorter palette, the
        // remaining entries stay black.
        for (std::size_t i = 0; i < palette.size() && i < paletteSize; ++i) {
            colors[i].rgbBlue = BYTE(palette[i]);
            colors[i].rgbGreen = BYTE(palette[i] >> 8);
            colors[i].rgbRed = BYTE(palette[i] >> 16);
        }
        m_inPlace = bitmap.Owner();
        m_bits = bitmap.Bits(); // rows padded to whole words, as GDI pads them
        break;
    }
    case PixelFormat::Rgb24: {
        header.biBitCount = 24;
        // Both pad rows to whole 32-bit words; only the order differs.
        m_converted.resize(m_size);
        for (int y = 0; y < bitmap.Height(); ++y) {
            const std::uint8_t* from = bitmap.Row(y);
            // Rows keep the source stride, so the padding bytes left by resize stay zero.
            std::uint8_t* to = m_converted.data() + std::size_t(y) * bitmap.Stride();
            for (int x = 0; x < bitmap.Width(); ++x, from += 3, to += 3) {
                // Swaps the outer bytes: the source's red-first byte 0 becomes GDI's byte 2.
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
        }
        m_bits = m_converted.data();
        break;
    }
    }
}

void DeviceBitmap::Draw(HDC dc, int x, int y) const
{
    if (IsNull())
        return;
    // Passes every scan line from 0. The negative biHeight puts the first row at the top.
    SetDIBitsToDevice(dc, x, y, DWORD(m_width), DWORD(m_height), 0, 0, 0, UINT(m_height), m_bits, Info(),
                      DIB_RGB_COLORS);
}

HBITMAP DeviceBitmap::CreateSection() const
{
    if (IsNull())
        return nullptr;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    // If creation fails, the null section is returned and nothing is copied.
    if (section && bits)
        std::memcpy(bits, m_bits, m_size);
    return section;
}
