#pragma once
#include "core/Colors.h"
#include "QtConvert.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

// The client area of a window: it fills itself with the window's color,
// holds the window's controls and shows what its canvas draws, once. Any
// part of it that another window uncovers is painted anew, so what the
// canvas drew there is gone.
class ClientAreaWidget : public QWidget {
public:
    explicit ClientAreaWidget(QWidget* parent);

    void SetColor(TColor color);

    // Shows the image at a position in device pixels at once, without
    // keeping it: any later repaint of the area erases it.
    void DrawUnretained(QPoint devicePosition, const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drawing {
        QPoint devicePosition;
        QImage image;
    };

    TColor m_color = clBtnFace;
    QList<Drawing> m_fresh;
};
