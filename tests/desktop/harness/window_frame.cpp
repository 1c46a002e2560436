#include "window_frame.h"

QPoint FrameButtonCentre(XDisplay& x, XWindow window, FrameButton button)
{
    // The buttons are 13 pixels square on a 16-pixel pitch, the close
    // button's centre 10 pixels in from the frame's right edge, all of
    // them centred in the title bar.
    const QRect frame = x.FrameRect(window);
    const int fromRight = 10 + 16 * int(button);
    return {frame.right() - fromRight, frame.top() + x.FrameExtents(window).top() / 2};
}
