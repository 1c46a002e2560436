#pragma once
// A colour of the scene description as Qt paints it.
#include "scene_description.h"

#include <QColor>

inline QColor toQColor(scene::Rgb c) { return QColor(c.r, c.g, c.b); }
