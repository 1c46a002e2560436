#pragma once
// Where openbox, with its stock theme and title layout (icon, label,
// iconify, maximise, close), draws the buttons of a window's title bar.
#include "x_display.h"

#include <QPoint>

enum class FrameButton { Close, Maximise, Iconify };

QPoint FrameButtonCentre(XDisplay& x, XWindow window, FrameButton button);
