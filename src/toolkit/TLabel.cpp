/*
 * Draws one line of caption over its fill colour, or over what lies beneath when transparent, and
 * keeps a separate read text for the screen reader. Caption and colour changes both go through
 * UpdateReadText, which copies the caption into the read text only while it is readable and
 * differs from the object name, then marks it unannounced. The next paint then queues one
 * announcement through the window's narration.
 */
#include "TLabel.h"
#include "ControlProperties.h"
#include "Narration.h"
#include "QtConversion.h"
#include "core/FormValue.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    // The fill covers the whole rectangle, so Qt need not erase beneath it; the Transparent
    // property turns this off.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    AdjustSize();
    update();
    UpdateReadText();
}

// Text in the colour of its own background cannot be read.
bool TLabel::Readable() const { return m_transparent || m_color != m_font.Color; }

void TLabel::UpdateReadText()
{
    // An unreadable caption leaves the old read text in place; SetColor calls this again, so
    // restoring a readable colour picks up the current caption then.
    if (!Readable() || m_caption == objectName() || m_caption == m_readText)
        return;
    m_readText = m_caption;
    m_unannounced = true;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString TLabel::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_readText : QString();
}

void TLabel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    UpdateReadText();
}

void TLabel::AdjustSize()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font());
    // Width is the caption's advance and height one line; the position is not touched, so the left
    // edge and top stay put.
    resize(metrics.horizontalAdvance(m_caption), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(m_color));
    painter.setPen(ToQColor(m_font.Color));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    if (m_unannounced && Readable()) {
        // Told back in the event loop, once the paint has gone to the screen.
        QTimer::singleShot(0, this, [this] {
            // Several paints before the event loop runs each queue a call; this check lets only
            // the first one announce.
            if (!m_unannounced)
                return;
            m_unannounced = false;
            if (Narration* narration = Narration::Of(*this))
                narration->Announce(m_readText);
        });
    }
}

void TLabel::ReadProperty(const String& property, const FormValue& value, PublishedHandlers&)
{
    if (ReadControlProperty(*this, property, value) || m_font.Read(property, value))
        return;
    if (property == "Caption") {
        m_caption = ToQString(value.AsString(property));
    } else if (property == "Color") {
        m_color = ReadColor(property, value);
    } else if (property == "AutoSize") {
        m_autoSize = value.AsBoolean(property);
    } else if (property == "Transparent") {
        m_transparent = value.AsBoolean(property);
        setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
    } else if (property == "ParentColor" || property == "ParentFont") {
        value.AsBoolean(property); // the label keeps the colour and font it was given
    } else {
        UnknownProperty("TLabel", property, value);
    }
}

void TLabel::Loaded()
{
    setFont(ToQFont(m_font));
    // Unlike UpdateReadText, this sends no name-change event and leaves m_unannounced false, so
    // the caption loaded with the form is never announced.
    if (Readable() && m_caption != objectName())
        m_readText = m_caption;
    AdjustSize();
}
