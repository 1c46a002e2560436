#pragma once
#include <QSize>
#include <Qt>

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

// The frame a window asks the window manager for: its border style and the
// boxes on its title bar.
struct WindowFrame {
    TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
    bool SystemMenu = true;
    bool MinimizeBox = true;
    bool MaximizeBox = true;

    // The window flags that ask for exactly this frame.
    Qt::WindowFlags Flags() const;
    // The frame around the client area at 96 pixels per inch as the window
    // was designed: the resources give the outer size of a window, so the
    // client size is what is left inside it.
    QSize Designed() const;
};
