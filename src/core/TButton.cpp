#include "core/TButton.h"
#include "core/TApplication.h"

void TButton::SetCaption(const String& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (Peer())
        Peer()->CaptionChanged();
}

void TButton::Click() { CallHandler(OnClick, this); }

bool TButton::ReadOwnProperty(const PropertyRead& read)
{
    static const PropertyRow<TButton> properties[] = {
        {"Caption", [](TButton& b, const PropertyRead& r) { b.m_caption = r.Text(); }},
        {"OnClick", [](TButton& b, const PropertyRead& r) { b.OnClick = r.Handler(); }},
        // A button of the trick is neither a dialog's default nor its
        // cancel button, and closes no dialog.
        {"Default", IgnoreBoolean<TButton>},
        {"Cancel", IgnoreBoolean<TButton>},
        {"ModalResult", [](TButton&, const PropertyRead& r) { r.Integer(kModalResult); }},
        // The button keeps the font it is given.
        {"ParentFont", IgnoreBoolean<TButton>},
    };
    return ReadFromTable<TButton>(properties, *this, read) || m_font.Read(read.property, read.value);
}
