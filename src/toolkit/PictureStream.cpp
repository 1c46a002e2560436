/*
 * Unwraps a picture stream with this layout: a one-byte name length, then the class name, which
 * must be TJPEGImage. A little-endian 32-bit byte count follows, then exactly that many JPEG
 * bytes, which are handed to TJPEGImage::FromStream by offset.
 */
#include "PictureStream.h"
#include "Exception.h"

#include <QtEndian>

std::unique_ptr<TJPEGImage> ReadPictureStream(const QByteArray& stream)
{
    if (stream.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Picture stream is empty"));
    const int nameLength = quint8(stream.at(0));
    if (stream.size() < 1 + nameLength)
        throw EInvalidGraphic(QStringLiteral("Picture stream is cut short"));
    const QByteArray className = stream.mid(1, nameLength);
    // An unknown name is shown percent-encoded, with spaces kept, so odd bytes in it stay
    // readable.
    if (className != "TJPEGImage")
        throw EInvalidGraphic(QStringLiteral("Unknown picture class '%1'")
                                  .arg(QString::fromLatin1(className.toPercentEncoding(" "))));
    const qsizetype countAt = 1 + nameLength;
    if (stream.size() < countAt + 4)
        throw EInvalidGraphic(QStringLiteral("Picture stream is cut short"));
    const quint32 count = qFromLittleEndian<quint32>(stream.constData() + countAt);
    const qsizetype dataAt = countAt + 4;
    // The count must equal the rest of the stream exactly, so leftover bytes are refused as well.
    if (quint64(stream.size() - dataAt) != count)
        throw EInvalidGraphic(QStringLiteral("Picture stream holds %1 bytes of JPEG data, not %2")
                                  .arg(stream.size() - dataAt).arg(count));
    return TJPEGImage::FromStream(stream, dataAt); // shared, not copied
}
