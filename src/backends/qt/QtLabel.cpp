/*
 * Draws a TLabel as a QWidget at the label's own coordinates and keeps the text a screen reader
 * reads. Change hooks repaint the widget and pass a readable caption to UpdateReadText.
 * UpdateReadText stores the text, tells Qt's accessibility the name changed, and marks it
 * unannounced. The next paint then queues one announcement through the window's Narration.
 */
#include "QtLabel.h"
#include "Narration.h"
#include "QtConvert.h"
#include "core/TLabel.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

QtLabel::QtLabel(TLabel& label, QWidget* clientArea) : QWidget(clientArea), m_label(label)
{
    setObjectName(ToQString(label.Name()));
    setAttribute(Qt::WA_OpaquePaintEvent, !label.Transparent());
    setFont(ToQFont(label.Font()));
    // A caption equal to the label's own name is never read, and m_readText stays empty.
    if (label.Readable() && label.Caption() != label.Name())
        m_readText = ToQString(label.Caption());
    BoundsChanged();
    setVisible(label.Visible());
}

void QtLabel::BoundsChanged()
{
    setGeometry(m_label.Left(), m_label.Top(), m_label.Width(), m_label.Height());
}

void QtLabel::VisibleChanged() { setVisible(m_label.Visible()); }

TSize QtLabel::TextExtent(const String& text) const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtLabel::CaptionChanged()
{
    update();
    UpdateReadText();
}

void QtLabel::ColorChanged()
{
    update();
    UpdateReadText();
}

void QtLabel::UpdateReadText()
{
    const QString caption = ToQString(m_label.Caption());
    // Returns for an unreadable label, the name as caption, or unchanged text, so the same text is
    // not announced twice.
    if (!m_label.Readable() || m_label.Caption() == m_label.Name() || caption == m_readText)
        return;
    m_readText = caption;
    m_unannounced = true;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString QtLabel::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_readText : QString();
}

void QtLabel::paintEvent(QPaintEvent*)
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
            // Several paints before the loop runs each queue a call, and only the first of them
            // announces.
            if (!m_unannounced)
                return;
            m_unannounced = false;
            if (Narration* narration = Narration::Of(*this))
                narration->Announce(m_readText);
        });
    }
}
