#pragma once
#include <windows.h>

class FormWindow;

// The scroll bars of a window that scrolls its client area
// automatically: shown for the difference when the client area is
// smaller than what the visible controls cover, gone when it is not; the
// client area and its child windows scrolled as they are moved.
class ClientScroller {
public:
    explicit ClientScroller(FormWindow& window) : m_window(window) {}

    // How far the client area is scrolled, in pixels.
    POINT Position() const { return m_position; }
    // The window's size or what its controls cover changed.
    void Update();
    // A request of a scroll bar's (WM_HSCROLL, WM_VSCROLL).
    void Scroll(int bar, WORD request);

private:
    void ScrollTo(int x, int y);

    FormWindow& m_window;
    POINT m_position{0, 0};
    bool m_updating = false;
};
