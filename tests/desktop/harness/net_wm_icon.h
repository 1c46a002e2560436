#pragma once
// The icon a program gives the window manager for a window, and so the
// taskbar entry: _NET_WM_ICON holds one or more images, each as width,
// height and then its pixels, one 0xAARRGGBB value each.
#include <QImage>
#include <vector>

// The image of that size in the property's value; a null image when it
// holds none (or the value is cut short).
QImage NetWmIconOfSize(const std::vector<long>& property, int size);
