/*
 * Paints a light bar with the window's title centered and a darker line along its bottom,
 * repainting whenever the title changes. A left press starts the window system's own move.
 */
#include "TitleStrip.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TitleStrip::TitleStrip(QWidget* window) : QWidget(window)
{
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::NoFocus);
    connect(window, &QWidget::windowTitleChanged, this, qOverload<>(&QWidget::update));
}

bool TitleStrip::Needed(TBorderStyle style, TBorderIcons icons)
{
    // Only dialog or single frames without a system menu; any other frame keeps the window
    // system's title bar.
    const bool fixedWithoutBoxes =
        (style == TBorderStyle::bsDialog || style == TBorderStyle::bsSingle) && !icons.systemMenu;
    const QString platform = QGuiApplication::platformName();
    return fixedWithoutBoxes
        && (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("xcb"));
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xee, 0xee, 0xee));
    painter.setPen(QColor(0xd0, 0xd0, 0xd0));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, window()->windowTitle());
}

void TitleStrip::mousePressEvent(QMouseEvent* event)
{
    // With no native window handle yet, a press does nothing.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}
