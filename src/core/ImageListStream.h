#pragma once
#include "core/Bitmap.h"
#include "core/Bytes.h"

#include <cstdint>
#include <vector>

// Reads an image list's stream: a 32-bit byte count of the color bitmap,
// a 32-bit image count, the color bitmap as a BMP file, then the mask as
// a 1-bit BMP file (bit 0 opaque). Both are cut into cells of cellWidth x
// cellHeight pixels from left to right, and each image comes out as it is
// drawn in the normal style: PixelFormat::Xrgb32, the color image where
// the mask is opaque and background (0xRRGGBB, which the backend gives
// for the list's BkColor) elsewhere. Throws EInvalidGraphic for a
// malformed stream.
std::vector<Bitmap> ReadImageListStream(ByteView stream, int cellWidth, int cellHeight, std::uint32_t background);
