#pragma once
#include "core/Bitmap.h"
#include "core/Bytes.h"

#include <future>
#include <memory>

// A JPEG picture held as its stream. Only the headers are read when the
// picture is loaded; the pixels are decoded the first time they are asked
// for, or ahead of that on a thread of their own, and then kept until they
// are let go, so every repaint meanwhile reuses them.
class TJPEGImage {
public:
    // Reads the headers of the JPEG stream, which is all of data. The
    // picture shares data rather than copying it. Throws EInvalidGraphic
    // when they are not those of a JPEG picture.
    static std::unique_ptr<TJPEGImage> FromStream(SharedBytes data);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsDecoded() const { return !m_bitmap.IsNull(); }
    // A decoding ahead was started and its pixels not yet taken.
    bool IsDecodingAhead() const { return m_ahead.valid(); }

    // The picture at full size in 24-bit colour (PixelFormat::Rgb24),
    // decoded on first use. Throws EInvalidGraphic when the data is corrupt
    // or cut short; a later call tries again.
    const ::Bitmap& Bitmap();

    // Starts decoding on a thread of its own, for a picture that is soon
    // to be shown; Bitmap() takes the result, waiting for it if need be.
    // Where no thread can be had (a build without threads), Bitmap()
    // decodes as before.
    void DecodeAhead();
    // Lets the decoded pixels go; the stream stays, for Bitmap() to decode
    // again. Pixels a caller still shares stay alive with the caller.
    void ReleaseBitmap();

    // How many pictures this process has decoded so far.
    static int DecodeCount();

private:
    TJPEGImage(SharedBytes data, int width, int height);

    SharedBytes m_data; // the stream
    int m_width = 0;
    int m_height = 0;
    ::Bitmap m_bitmap;
    std::future<::Bitmap> m_ahead; // the decoding under way, if any
};
