/*
 * Holds a JPEG stream with its width and height; FromStream raises EInvalidGraphic for any input,
 * and Bitmap hands out the object's own member by reference.
 */
#include "TJPEGImage.h"
#include "Exception.h"

// Placeholder until the libjpeg decoder lands.
std::unique_ptr<TJPEGImage> TJPEGImage::FromStream(const QByteArray&)
{
    throw EInvalidGraphic(QStringLiteral("JPEG decoding is not built yet"));
}

// The stream is moved in, not copied.
TJPEGImage::TJPEGImage(QByteArray jpeg, int width, int height)
    : m_stream(std::move(jpeg)), m_width(width), m_height(height) {}

const QImage& TJPEGImage::Bitmap() { return m_bitmap; }

int TJPEGImage::DecodeCount() { return 0; }
