#pragma once
// A Wayland compositor nested in a test desktop's X server: its output is
// a window there, and the X server's keyboard and mouse are its seat, so
// xdotool on that X server is real input to its clients.
#include "child_process.h"

#include <QImage>
#include <QPoint>

class NestedCompositor {
public:
    virtual ~NestedCompositor() = default;
    // The environment for a client: nothing of a desktop session, this
    // compositor, its session bus, and the changes on top.
    virtual Environment ClientEnvironment(const Environment& changes = {}) const = 0;
    // The whole output as the compositor composed it.
    virtual QImage Screenshot() = 0;
    // Where a point of the output lies on the test desktop's screen.
    virtual QPoint OnHost(QPoint output) = 0;
};
