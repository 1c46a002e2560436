#pragma once
#include "core/Bytes.h"
#include "core/TJPEGImage.h"

#include <memory>

// Reads a picture stream: the graphic class's name as a short string (a
// length byte and its characters), then the graphic's own data, which for
// a TJPEGImage is a 32-bit little-endian byte count and the JPEG stream,
// which the picture shares with the stream. Throws EInvalidGraphic for an
// unknown class or a stream that is cut short or too long.
std::unique_ptr<TJPEGImage> ReadPictureStream(const SharedBytes& stream);
