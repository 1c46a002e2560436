#include "TextLabel.h"
#include "FormWindow.h"
#include "SystemColors.h"
#include "core/TLabel.h"
#include "WideText.h"

TextLabel::TextLabel(FormWindow& window, TLabel& label)
    : ControlView(window, label), m_label(label),
      m_font(std::make_unique<DeviceFont>(DeviceFont::ForText(window.Layout().ControlFont(label.Font()))))
{
    m_shown = ClientRect();
}

RECT TextLabel::ClientRect() const
{
    RECT rect = ControlView::ClientRect();
    // A label that sizes itself takes its text's size on the display,
    // which the control keeps in the units it was designed in.
    if (m_label.AutoSize()) {
        const TSize extent = m_font->Extent(Wide(m_label.Caption()));
        rect.right = rect.left + extent.width;
        rect.bottom = rect.top + extent.height;
    }
    return rect;
}

TSize TextLabel::TextExtent(const String& text) const
{
    const TSize extent = m_font->Extent(Wide(text));
    const Density& density = m_window.Layout();
    return {density.Designed(extent.width), density.Designed(extent.height)};
}

bool TextLabel::PaintsOpaque() const { return m_label.Visible() && !m_label.Transparent(); }

void TextLabel::Paint(HDC dc)
{
    if (!m_label.Visible())
        return;
    const RECT rect = ClientRect();
    const HGDIOBJ previous = SelectObject(dc, m_font->Handle());
    SetTextColor(dc, m_font->Color());
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    UINT options = 0;
    if (m_label.Transparent()) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, ColorRefOf(m_label.Color()));
        options = ETO_OPAQUE;
    }
    const std::wstring text = Wide(m_label.Caption());
    ExtTextOutW(dc, rect.left, rect.top, options, &rect, text.data(), UINT(text.size()), nullptr);
    SelectObject(dc, previous);
    m_shown = rect;
}

void TextLabel::BoundsChanged()
{
    // What the label no longer covers is erased to the window's colour;
    // its new rectangle it fills itself.
    m_window.Invalidate(m_shown, true);
    m_shown = ClientRect();
    m_window.Invalidate(m_shown, false);
    m_window.ExtentChanged();
}

void TextLabel::VisibleChanged()
{
    m_window.Invalidate(m_shown, true);
    m_shown = ClientRect();
    m_window.Invalidate(m_shown, true);
    m_window.ExtentChanged();
}

// The control has resized itself to the new text already, if it sizes
// itself; a label that does not keeps its rectangle and repaints it.
void TextLabel::CaptionChanged() { m_window.Invalidate(ClientRect(), false); }

void TextLabel::ColorChanged() { m_window.Invalidate(ClientRect(), false); }

void TextLabel::DensityChanged()
{
    m_font = std::make_unique<DeviceFont>(DeviceFont::ForText(m_window.Layout().ControlFont(m_label.Font())));
    BoundsChanged();
}
