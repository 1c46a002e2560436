#pragma once
#include "bmp_bytes.h"
#include "sprite_frames.h"

// The spinner strip as the two BMP files the wait dialog's image list is
// loaded from.

// 32 bits per pixel, uncompressed, bottom-up; the fourth byte of every
// pixel is 0 and carries nothing.
Bytes encodeColourBmp(const spinner::Strip& strip);

// 1 bit per pixel with the palette black, white: bit 0 marks an opaque
// pixel (any pixel not pure black), bit 1 a transparent one.
Bytes encodeMaskBmp(const spinner::Strip& strip);
