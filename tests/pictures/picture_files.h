#pragma once
// Where the pictures under test are, decoded as the program decodes them.
#include "scene_description.h"
#include "text_span.h"

#include <QByteArray>
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

// The folder laid out like assets/ (pictures/*.jpg inside) that the tests
// check, from the environment variable VELMARIN_ASSETS.
QString assetsFolder();

QByteArray pictureStream(const scene::Picture& picture);

// The picture decoded by the program's own decoder, once per process.
const QImage& decodedPicture(const scene::Picture& picture);

std::string pictureName(const scene::Picture& picture);

// True when nothing but background can reach the pixel: it lies outside
// every drawn element, widened to the 16 x 16 blocks the JPEG coding mixes
// and the chroma rows and columns its upsampling blends.
bool onlyBackgroundReaches(const scene::Picture& picture, int x, int y);

// A pixel's brightness, red, green and blue weighed as the eye does.
inline int luma(QRgb p) { return scene::luma(qRed(p), qGreen(p), qBlue(p)); }

using scene::distanceFromCentre;

namespace scene {
// Names a picture in test messages instead of dumping its bytes.
inline void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.fileName; }
} // namespace scene
