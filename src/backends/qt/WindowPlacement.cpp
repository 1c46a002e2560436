#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Before a window is first mapped its frame is unknown; another window of
// the program already on screen has the same decorations.
QMargins ExpectedFrame(const QWidget& window)
{
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->windowHandle()) {
            const QMargins margins = other->windowHandle()->frameMargins();
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}

} // namespace

QPoint WindowPlacement::PlaceFor(const QWidget& window, const QMargins& frame) const
{
    if (m_position == TPosition::poDesigned)
        return m_designed;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = m_position == TPosition::poDesktopCenter ? screen->virtualGeometry() : screen->geometry();
    const QSize outer = window.size().grownBy(frame);
    return QPoint(qMax(0, (area.width() - outer.width()) / 2) + area.x(),
                  qMax(0, (area.height() - outer.height()) / 2) + area.y());
}

void WindowPlacement::BeforeFirstShow(QWidget& window)
{
    if (m_placed)
        return;
    m_placed = true;
    window.winId(); // creates the native window, hidden, so that it can be placed
    m_expectedFrame = m_ownTitleBar ? QMargins() : ExpectedFrame(window);
    const QPoint place = PlaceFor(window, m_expectedFrame);
    // The place is that of the frame's top-left corner. With the frame
    // known, the client area goes inside it; otherwise the window manager
    // is asked to put the frame there.
    if (!m_expectedFrame.isNull() || m_ownTitleBar)
        window.windowHandle()->setPosition(place + QPoint(m_expectedFrame.left(), m_expectedFrame.top()));
    else
        window.windowHandle()->setFramePosition(place);
    m_checkFrame = m_position != TPosition::poDesigned;
}

void WindowPlacement::AfterShow(QWidget& window)
{
    // The frame comes a moment after the window is mapped, and no event
    // tells of it.
    if (m_checkFrame)
        QTimer::singleShot(60, &window, [this, &window] { RecenterForRealFrame(window); });
}

void WindowPlacement::RecenterForRealFrame(QWidget& window)
{
    if (!m_checkFrame || !window.windowHandle() || !window.isVisible())
        return;
    m_checkFrame = false;
    const QMargins frame = window.windowHandle()->frameMargins();
    if (!frame.isNull() && frame != m_expectedFrame)
        window.windowHandle()->setFramePosition(PlaceFor(window, frame));
}
