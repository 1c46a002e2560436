#pragma once
#include "core/Colors.h"
#include "core/TControl.h"
#include "core/TFont.h"

// One line of text on its own background. With AutoSize on, the label
// always takes the size of its text, keeping its left edge and its top.
// A change of its caption or color repaints only its own rectangle (and,
// when it shrinks, what it no longer covers).
class TLabel : public TControl {
public:
    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    const TFont& Font() const { return m_font; }
    bool Transparent() const { return m_transparent; }
    bool AutoSize() const { return m_autoSize; }
    // Text in the color of its own background cannot be read.
    bool Readable() const { return m_transparent || m_color != m_font.Color; }

protected:
    bool ReadOwnProperty(const PropertyRead& read) override;
    const char* ClassName() const override { return "TLabel"; }
    void PeerAttached() override { AdjustSize(); }

private:
    void AdjustSize();

    String m_caption;
    TColor m_color = clBtnFace;
    TFont m_font;
    bool m_autoSize = true;
    bool m_transparent = false;
};
