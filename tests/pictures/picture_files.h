#pragma once
// Where the pictures under test are, and what their layout must be beyond
// the scene description: the spans of the text lines.
#include "scene_description.h"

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

// The columns a text line's letters darken, and the row they stand on.
struct LineSpan { int baseline, from, to; };
const std::vector<LineSpan>& expectedSpans(scene::PictureId id);

// True when nothing but background can reach the pixel: it lies outside
// every drawn element, widened to the 16 x 16 blocks the JPEG coding mixes
// and the chroma rows and columns its upsampling blends.
bool onlyBackgroundReaches(const scene::Picture& picture, int x, int y);

// A pixel's brightness, red, green and blue weighed as the eye does.
inline int luma(QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000; }

// The normalised distance from the picture's centre that sets the
// background colour.
double distanceFromCentre(int x, int y);

namespace scene {
// Names a picture in test messages instead of dumping its bytes.
inline void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.fileName; }
} // namespace scene
