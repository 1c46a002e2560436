#pragma once
#include <windows.h>

// The density Windows gives a window of a program that lays itself out
// for each monitor (the manifest's per-monitor awareness): that of the
// monitor the window is on. The calls for it came with Windows 10 (1607)
// and are looked up where they are; without them every window has the
// screen's density and the system's frame.
class MonitorDensity {
public:
    // The window's pixels per inch; the screen's where Windows cannot say.
    static int Of(HWND window);
    // The screen's pixels per inch, as a program sees it before it has a
    // window.
    static int OfScreen();
    // The outer rectangle of a window whose client area is rect, with
    // the frame the style draws at that density.
    static void AddFrame(RECT& rect, DWORD style, DWORD exStyle, int pixelsPerInch);
};
