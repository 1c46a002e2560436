#pragma once
#include <QImage>

// The background all four pictures share: the rectangular gradient of the
// scene description, as a 720 x 540 RGB image.
QImage drawBackground();
