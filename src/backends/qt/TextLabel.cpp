/*
 * Draws a TLabel as a QWidget whose place, size and font are the label's design values scaled by
 * the window's Density, and keeps what a screen reader reads of it. Change hooks repaint the
 * widget. A caption change also resizes an auto-sized label and passes the text to UpdateReadText,
 * which notifies Qt's accessibility and marks the text for announcement after the next paint.
 */
#include "TextLabel.h"
#include "Narration.h"
#include "QtConvert.h"
#include "core/TLabel.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

TextLabel::TextLabel(TLabel& label, const Density& density, QWidget* clientArea)
    : QWidget(clientArea), m_label(label), m_density(density)
{
    setObjectName(ToQString(label.Name()));
    setAttribute(Qt::WA_OpaquePaintEvent, !label.Transparent());
    // The font scaled for the window's density, so the text measured in BoundsChanged and
    // TextExtent matches what is painted.
    setFont(ToQFont(density.ControlFont(label.Font())));
    if (label.Readable() && label.Caption() != label.Name())
        m_readText = ToQString(label.Caption());
    BoundsChanged();
    setVisible(label.Visible());
}

void TextLabel::BoundsChanged()
{
    const QPoint place(m_density.Length(m_label.Left()), m_density.Length(m_label.Top()));
    // The text's own size, not its size in the designed units the label
    // keeps, which may be a pixel off once scaled back.
    if (m_label.AutoSize()) {
        const QFontMetrics metrics(font());
        const QString caption = ToQString(m_label.Caption());
        setGeometry(QRect(place, QSize(metrics.horizontalAdvance(caption), metrics.height())));
    } else {
        setGeometry(QRect(place, QSize(m_density.Length(m_label.Width()), m_density.Length(m_label.Height()))));
    }
}

void TextLabel::VisibleChanged() { setVisible(m_label.Visible()); }

TSize TextLabel::TextExtent(const String& text) const
{
    const QFontMetrics metrics(font());
    // Measured in the window's pixels and turned back into the designed units the label keeps.
    return {m_density.Designed(metrics.horizontalAdvance(ToQString(text))), m_density.Designed(metrics.height())};
}

void TextLabel::CaptionChanged()
{
    BoundsChanged(); // the text's size in the window's pixels
    update();
    UpdateReadText();
}

void TextLabel::ColorChanged()
{
    update();
    UpdateReadText();
}

void TextLabel::UpdateReadText()
{
    const QString caption = ToQString(m_label.Caption());
    if (!m_label.Readable() || m_label.Caption() == m_label.Name() || caption == m_readText)
        return;
    m_readText = caption;
    m_unannounced = true;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString TextLabel::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_readText : QString();
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_label.Transparent())
        painter.fillRect(rect(), ToQColor(m_label.Color()));
    painter.setPen(ToQColor(m_label.Font().Color));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(m_label.Caption()));
    if (m_unannounced && m_label.Readable()) {
        // Told back in the event loop, once the paint has gone to the screen.
        QTimer::singleShot(0, this, [this] {
            if (!m_unannounced)
                return;
            // Cleared before announcing, so later paints queue nothing until UpdateReadText sets
            // it again.
            m_unannounced = false;
            if (Narration* narration = Narration::Of(*this))
                narration->Announce(m_readText);
        });
    }
}
