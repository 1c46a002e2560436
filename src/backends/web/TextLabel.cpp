/*
 * Shows a TLabel as a label on the page. The constructor creates the label in its window with the
 * label's CSS font, then draws its text and places it. Caption and colour changes both redraw the
 * text and may announce it. m_readText holds the last text given to the screen reader, so the same
 * caption is never announced twice in a row.
 */
#include "TextLabel.h"
#include "CssStyle.h"
#include "FormWindow.h"
#include "PageCalls.h"
#include "core/TLabel.h"

TextLabel::TextLabel(FormWindow& window, TLabel& label)
    : ControlView(window, label), m_label(label), m_font(CssFont(label.Font()))
{
    velmarin_label_create(window.Id(), m_id, m_font.c_str());
    // At creation a readable caption is only recorded, with no announce call here, so a later
    // change back to this same text stays silent.
    if (label.Readable() && label.Caption() != label.Name())
        m_readText = label.Caption();
    ShowText();
    Place();
}

// The page's pixels are the designed units: the text's size is what the
// page measures.
TSize TextLabel::TextExtent(const String& text) const
{
    return {velmarin_text_width(m_font.c_str(), text.c_str()), velmarin_text_height(m_font.c_str())};
}

void TextLabel::CaptionChanged()
{
    ShowText();
    UpdateReadText();
}

void TextLabel::ColorChanged()
{
    ShowText();
    UpdateReadText();
}

void TextLabel::ShowText() const
{
    // A transparent label gets the CSS keyword, so the window's background shows through it;
    // otherwise it gets the label's own colour.
    const String background = m_label.Transparent() ? String("transparent") : CssColor(m_label.Color());
    velmarin_label_text(m_id, m_label.Caption().c_str(), background.c_str(),
                        CssColor(m_label.Font().Color).c_str());
}

void TextLabel::UpdateReadText()
{
    // A colour change can make the same caption readable. In that case ColorChanged announces it
    // if it differs from the last text announced.
    if (!m_label.Readable() || m_label.Caption() == m_label.Name() || m_label.Caption() == m_readText)
        return;
    m_readText = m_label.Caption();
    velmarin_label_announce(m_id, m_readText.c_str());
}
