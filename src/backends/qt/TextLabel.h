#pragma once
#include "ScreenReaderFacts.h"
#include "core/Density.h"
#include "core/Platform.h"

#include <QWidget>

class TLabel;

// A label on Qt: its rectangle filled with its color, unless transparent,
// and its text on one line at the top left; its place and font as the
// window's density makes them, its size, when it sizes itself, that of
// its text in that font.
//
// A screen reader reads the label's text only while it can be read on
// screen, and never the designer's stand-in (a caption that is the
// label's own name). Each new text is announced by the label's window
// once it has been painted readable.
class TextLabel : public QWidget, public ControlPeer, public ScreenReaderFacts {
public:
    TextLabel(TLabel& label, const Density& density, QWidget* clientArea);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    TSize TextExtent(const String& text) const override;

    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    QString AccessibleText(QAccessible::Text kind) const override;
    bool HasAccessibleText() const override { return true; }
    // The window announces the text itself; read again as a loose label
    // of the window it would be spoken twice.
    QWidget* AccessibleLabelFor() const override { return window(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateReadText();

    TLabel& m_label;
    Density m_density;
    QString m_readText;         // what a screen reader reads of the label
    bool m_unannounced = false; // m_readText is new and not announced yet
};
