/*
 * Centres a form's window by its outer rectangle, on the virtual desktop or the primary screen,
 * unless its position is the designed one.
 */
#include "WindowPlacement.h"

#include <algorithm>

void WindowPlacement::PlaceFirstTime(HWND window, TPosition position)
{
    if (position == TPosition::poDesigned)
        return;
    RECT outer;
    GetWindowRect(window, &outer);
    const bool desktop = position == TPosition::poDesktopCenter;
    const int areaWidth = GetSystemMetrics(desktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
    const int areaHeight = GetSystemMetrics(desktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
    // A window wider than the area is kept at the edge: 1200 wide on a 1024 screen gives max(0,
    // -88) = 0.
    const int left = std::max(0, (areaWidth - int(outer.right - outer.left)) / 2);
    const int top = std::max(0, (areaHeight - int(outer.bottom - outer.top)) / 2);
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
