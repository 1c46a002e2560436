#include "FormClient.h"
#include "TCanvas.h"

#include <QPaintEvent>
#include <QPainter>

FormClient::FormClient(QWidget* parent) : QWidget(parent)
{
    // The background is painted here, not by Qt, so that a colour change
    // repaints the whole area exactly once.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormClient::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void FormClient::DrawUnretained(QPoint devicePosition, const QImage& image)
{
    if (!isVisible() || image.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QRect area(QPoint(int(devicePosition.x() / ratio), int(devicePosition.y() / ratio)),
                     (QSizeF(image.size()) / ratio).toSize() + QSize(2, 2));
    m_fresh.append({devicePosition, image});
    repaint(area); // paints and flushes now, while the drawing is fresh
    m_fresh.clear();
}

void FormClient::paintEvent(QPaintEvent* event)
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

void TCanvas::Draw(int x, int y, const QImage& image)
{
    m_client.DrawUnretained(QPoint(x, y), image);
}
