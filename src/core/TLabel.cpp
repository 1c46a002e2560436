/*
 * Keeps a label's caption, color and flags and tells its peer of each change. With AutoSize on it
 * sizes the label to its text through the peer. Reading a resource sets the fields directly,
 * without resizing or notifying.
 */
#include "core/TLabel.h"

void TLabel::SetCaption(const String& caption)
{
    // An unchanged caption returns before any resize or peer notice.
    if (caption == m_caption)
        return;
    m_caption = caption;
    // The resize comes before CaptionChanged, so the peer is told only once the new bounds are
    // set.
    AdjustSize();
    if (Peer())
        Peer()->CaptionChanged();
}

void TLabel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    if (Peer())
        Peer()->ColorChanged();
}

void TLabel::AdjustSize()
{
    if (!m_autoSize || !Peer())
        return;
    // Only the size changes and Left and Top stay, so the label grows to the right and down.
    const TSize extent = Peer()->TextExtent(m_caption);
    SetBounds(Left(), Top(), extent.width, extent.height);
}

bool TLabel::ReadOwnProperty(const PropertyRead& read)
{
    static const PropertyRow<TLabel> properties[] = {
        {"Caption", [](TLabel& l, const PropertyRead& r) { l.m_caption = r.Text(); }},
        {"Color", [](TLabel& l, const PropertyRead& r) { l.m_color = ReadColor(r.property, r.value); }},
        {"AutoSize", [](TLabel& l, const PropertyRead& r) { l.m_autoSize = r.Boolean(); }},
        {"Transparent", [](TLabel& l, const PropertyRead& r) { l.m_transparent = r.Boolean(); }},
        // The label keeps the color and the font it was given.
        {"ParentColor", IgnoreBoolean<TLabel>},
        {"ParentFont", IgnoreBoolean<TLabel>},
    };
    // The font is offered the property only when ReadFromTable returns false for it.
    return ReadFromTable<TLabel>(properties, *this, read) || m_font.Read(read.property, read.value);
}
