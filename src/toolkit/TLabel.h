#pragma once
#include "Colors.h"
#include "TComponent.h"
#include "TFont.h"

#include <QWidget>

// One line of text on its own background. With AutoSize on, the label
// always takes the size of its text, keeping its left edge and its top.
class TLabel : public QWidget, public TComponent {
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return m_caption; }
    // A screen reader is told of a new caption as soon as it is readable.
    void SetCaption(const QString& caption);
    TColor Color() const { return m_color; }
    // Repaints only the label's own rectangle.
    void SetColor(TColor color);

    void ReadProperty(const QString& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();
    void AnnounceIfReadable();

    QString m_caption;
    TColor m_color = clBtnFace;
    TFont m_font;
    bool m_autoSize = true;
    bool m_transparent = false;
};
