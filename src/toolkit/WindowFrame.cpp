#include "WindowFrame.h"

Qt::WindowFlags WindowFrame::Flags() const
{
    Qt::WindowFlags flags = BorderStyle == TBorderStyle::bsDialog ? Qt::Dialog : Qt::Window;
    if (BorderStyle == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Only what is asked for: the window manager leaves out every box
        // that is not named here, the close box included.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (SystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
            if (MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

QSize WindowFrame::Designed() const
{
    switch (BorderStyle) {
    case TBorderStyle::bsNone: return {0, 0};
    case TBorderStyle::bsSizeable: return {2 * 4, 2 * 4 + 19};
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsDialog: return {2 * 3, 2 * 3 + 19};
    }
    return {0, 0};
}
