#pragma once
#include "core/TForm.h"

#include <QWidget>

// The title bar of a fixed window without boxes, drawn by the window
// itself wherever the window system would put boxes on it. On Wayland Qt
// draws the title bars, always with a close, a minimize and a maximize
// box, whatever the window asks for. On X11 the window manager draws
// them, and some keep boxes that the window's hints take away: openbox
// all three, KWin the minimize box of a dialog. Such a window goes
// without the window system's title bar and shows this one instead: its
// caption on a plain bar, no boxes, and a press on it moves the window as
// the window system moves windows.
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
