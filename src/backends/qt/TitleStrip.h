#pragma once
#include "core/TForm.h"

#include <QWidget>

// The title bar of a fixed window without boxes on Wayland. There Qt draws
// the title bars itself, always with a close, a minimise and a maximise
// box, whatever the window asks for; a close from such a box would reach
// the window as a close request. Such a window goes without Qt's title bar
// and shows this one instead: its caption on a plain bar, no boxes, and a
// press on it moves the window as the compositor moves windows.
class TitleStrip : public QWidget {
public:
    explicit TitleStrip(QWidget* window);

    // Whether a window with this frame needs the strip on the platform Qt
    // runs on.
    static bool Needed(TBorderStyle style, TBorderIcons icons);
    static constexpr int kHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
