#pragma once
#include "core/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>
#include <windows.h>

// A bitmap as GDI takes it: a top-down device-independent bitmap. The
// 32-bit and indexed layouts are GDI's own and are shown where they lie;
// 24-bit pictures, red first, are turned into GDI's blue-first order once.
class DeviceBitmap {
public:
    DeviceBitmap() = default;
    explicit DeviceBitmap(const Bitmap& bitmap);

    bool IsNull() const { return !m_bits; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Whether this was made from the very pixels of bitmap.
    bool Shows(const Bitmap& bitmap) const { return !bitmap.IsNull() && m_source.lock() == bitmap.Owner(); }

    // Draws the pixels unscaled with their top-left corner at (x, y).
    void Draw(HDC dc, int x, int y) const;
    // A DIB section of the same pixels, for the system's image lists; the
    // caller deletes it.
    HBITMAP CreateSection() const;

private:
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_info.data()); }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_info;      // the header and any palette
    std::weak_ptr<const void> m_source;    // the pixels this was made from
    std::shared_ptr<const void> m_inPlace; // kept alive while they are shown where they lie
    std::vector<std::uint8_t> m_converted;
    const void* m_bits = nullptr;
    std::size_t m_size = 0;
};
