#pragma once
// The tests' own reader of an icon file's palette images, so the icon the
// window manager gets is checked against the file, not against Qt's
// reading of it. Throws std::runtime_error on anything malformed.
#include <QImage>
#include <string>

// The image of the given size, with alpha 0 wherever the AND mask marks a
// pixel transparent and 255 elsewhere.
QImage ReadIcoImage(const std::string& path, int size);
