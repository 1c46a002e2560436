#include "ClientAreaWidget.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

ClientAreaWidget::ClientAreaWidget(QWidget* parent) : QWidget(parent)
{
    // The background is painted here, not by Qt, so that a color change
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

void ClientAreaWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's native window exists once it is shown; installing the
    // filter again only moves it to the front.
    if (QWindow* native = window()->windowHandle())
        native->installEventFilter(this);
}

bool ClientAreaWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        // Qt would put back what its backing store holds, the canvas's
        // drawings included. Marking the uncovered part dirty first makes
        // it paint that part from the area's own painting instead.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion uncovered = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        const QRegion mine = uncovered.translated(-mapTo(window(), QPoint(0, 0))) & rect();
        if (!mine.isEmpty())
            update(mine);
    }
    return QWidget::eventFilter(watched, event);
}
