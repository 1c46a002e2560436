/*
 * Wraps a GDI font created from a form's TFont and measures text by selecting that font into the
 * screen's device context. A move hands the handle over and nulls the source, so only one
 * destructor deletes it.
 */
#include "DeviceFont.h"
#include "SystemColors.h"
#include "WideText.h"

DeviceFont::DeviceFont(const TFont& font, BYTE charset) : m_description(font)
{
    // Width 0 lets GDI choose the aspect. Only Bold changes the weight, and italic, underline and
    // strike-out stay off.
    m_font = CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         Wide(font.Name).c_str());
}

DeviceFont::DeviceFont(DeviceFont&& other) noexcept
    : m_description(std::move(other.m_description)), m_font(other.m_font)
{
    other.m_font = nullptr;
}

DeviceFont::~DeviceFont()
{
    if (m_font)
        DeleteObject(m_font);
}

COLORREF DeviceFont::Color() const { return ColorRefOf(m_description.Color); }

TSize DeviceFont::Extent(std::wstring_view text) const
{
    HDC screen = GetDC(nullptr);
    // Falls back to the stock GUI font if creation failed. The previous object is restored before
    // the context is released.
    const HGDIOBJ previous = SelectObject(screen, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    if (text.empty()) {
        // An empty line is as high as any other.
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        size.cy = metrics.tmHeight;
    } else {
        GetTextExtentPoint32W(screen, text.data(), int(text.size()), &size);
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {int(size.cx), int(size.cy)};
}
