#pragma once
#include "core/Bitmap.h"
#include "core/Bytes.h"

#include <vector>

// Reads an icon file: its directory and each of its images, uncompressed
// bitmaps of 1, 4, 8, 24 or 32 bits per pixel with their transparency
// mask, as PixelFormat::Argb32 (masked pixels fully transparent; a 32-bit
// image with an alpha channel keeps it). The toolkit reads the
// application's icon itself rather than through a backend's image
// plugins, which would be looked up and loaded at start-up for it. Throws
// EInvalidGraphic for anything malformed, cut short or of a kind it does
// not read.
std::vector<Bitmap> ReadIconFile(ByteView data);
