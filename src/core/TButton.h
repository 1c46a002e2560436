#pragma once
#include "core/TControl.h"
#include "core/TFont.h"

// A push button. A mouse click, Space, or Enter while it has the keyboard
// focus each press it once and call OnClick.
class TButton : public TControl {
public:
    const String& Caption() const { return m_caption; }
    // Setting the text it already has changes nothing.
    void SetCaption(const String& caption);
    const TFont& Font() const { return m_font; }
    bool CanFocus() const override { return TabStop(); }

    TNotifyEvent OnClick;
    // What the window system calls for every press.
    void Click();

protected:
    bool ReadOwnProperty(const PropertyRead& read) override;
    const char* ClassName() const override { return "TButton"; }

private:
    String m_caption;
    TFont m_font;
};
