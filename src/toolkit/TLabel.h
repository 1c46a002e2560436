#pragma once
#include "AccessibleControl.h"
#include "core/Colors.h"
#include "TComponent.h"
#include "core/TFont.h"

#include <QWidget>

// One line of text on its own background. With AutoSize on, the label
// always takes the size of its text, keeping its left edge and its top.
//
// A screen reader reads the label's text only while it can be read on
// screen, and never the designer's stand-in (a caption that is the
// label's own name). Each new text is announced by the label's window
// once it has been painted readable.
class TLabel : public QWidget, public TComponent, public AccessibleControl {
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    TColor Color() const { return m_color; }
    // Repaints only the label's own rectangle.
    void SetColor(TColor color);

    void ReadProperty(const String& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;

    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    QString AccessibleText(QAccessible::Text kind) const override;
    bool HasAccessibleText() const override { return true; }
    // The window announces the text itself; read again as a loose label
    // of the window it would be spoken twice.
    QWidget* AccessibleLabelFor() const override { return window(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();
    bool Readable() const;
    void UpdateReadText();

    QString m_caption;
    QString m_readText;       // what a screen reader reads of the label
    bool m_unannounced = false; // m_readText is new and not announced yet
    TColor m_color = clBtnFace;
    TFont m_font;
    bool m_autoSize = true;
    bool m_transparent = false;
};
