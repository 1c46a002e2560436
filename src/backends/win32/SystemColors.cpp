#include "SystemColors.h"

namespace {
// A system colour is its index into the desktop's palette with the top bit set.
constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

bool IsSystemColor(TColor color) { return (std::uint32_t(color) & kSystemColorFlag) != 0; }
int SystemColorIndex(TColor color) { return int(std::uint32_t(color) & 0xFFu); }
} // namespace

COLORREF ColorRefOf(TColor color)
{
    if (IsSystemColor(color))
        return GetSysColor(SystemColorIndex(color));
    return COLORREF(std::uint32_t(color) & 0x00FFFFFFu);
}

SolidBrush::SolidBrush(TColor color)
{
    if (IsSystemColor(color))
        m_brush = GetSysColorBrush(SystemColorIndex(color));
    if (!m_brush) {
        m_brush = CreateSolidBrush(ColorRefOf(color));
        m_owned = true;
    }
}

SolidBrush::~SolidBrush()
{
    if (m_owned && m_brush)
        DeleteObject(m_brush);
}
