#include "ClientAreaWidget.h"

#include <QPaintEvent>
#include <QPainter>

ClientAreaWidget::ClientAreaWidget(QWidget* parent) : QWidget(parent)
{
    // The background is painted here, not by Qt, so that a colour change
    // repaints the whole area exactly once.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientAreaWidget::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ClientAreaWidget::DrawUnretained(QPoint devicePosition, const QImage& image)
{
    if (!isVisible() || image.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    // The area in window coordinates. Its corner is rounded down and its
    // size to the nearest whole, so at a fractional device pixel ratio the
    // image's last device pixels can reach up to two window pixels past
    // that size; the area takes them in.
    const QRect area(QPoint(int(devicePosition.x() / ratio), int(devicePosition.y() / ratio)),
                     (QSizeF(image.size()) / ratio).toSize() + QSize(2, 2));
    m_fresh.append({devicePosition, image});
    repaint(area); // paints and flushes now, while the drawing is fresh
    m_fresh.clear();
}

void ClientAreaWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(m_color));
    const qreal ratio = devicePixelRatioF();
    for (const Drawing& drawing : m_fresh) {
        QImage image = drawing.image;
        image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(drawing.devicePosition) / ratio, image);
    }
}
