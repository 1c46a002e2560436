#pragma once
#include "core/Bitmap.h"
#include "core/Bytes.h"

#include <cstddef>

// Reads an uncompressed BMP file of 1, 24 or 32 bits per pixel from the
// start of data. Returns the image (1-bit files as PixelFormat::Indexed8
// holding palette indexes, the others as Xrgb32) and sets consumed to the
// file's size from its header. Throws EInvalidGraphic for anything
// malformed or cut short.
Bitmap ReadBmp(ByteView data, std::size_t& consumed);
