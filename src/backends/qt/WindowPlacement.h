#pragma once
#include "core/TForm.h"

#include <QMargins>
#include <QPoint>

class QWidget;

// Where a window goes when it is first shown: at its designed place, or
// centered on the desktop or the screen. A centered window is placed with the
// frame it is expected to get and centered once more when the window manager
// gives it another. A window that draws its own title bar expects none.
class WindowPlacement {
public:
    void SetPosition(TPosition position) { m_position = position; }
    void SetDesignedLeft(int left) { m_designed.setX(left); }
    void SetDesignedTop(int top) { m_designed.setY(top); }
    void SetOwnTitleBar(bool own) { m_ownTitleBar = own; }

    // Places the window, once, before it is first mapped.
    void BeforeFirstShow(QWidget& window);
    // Checks the frame a moment after each showing.
    void AfterShow(QWidget& window);

private:
    QPoint PlaceFor(const QWidget& window, const QMargins& frame) const;
    void RecenterForRealFrame(QWidget& window);

    TPosition m_position = TPosition::poDesigned;
    QPoint m_designed;
    bool m_ownTitleBar = false;
    bool m_placed = false;
    QMargins m_expectedFrame;
    bool m_checkFrame = false;
};
