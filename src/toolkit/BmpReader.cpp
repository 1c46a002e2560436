/*
 * Decodes one uncompressed BMP from the front of a buffer and then copies its rows into a QImage.
 * Each header field is checked against the buffer first, and every failure goes through Bad, which
 * throws.
 */
#include "BmpReader.h"
#include "Exception.h"

#include <QtEndian>
#include <limits>

namespace {

// Enough for any strip of frames; larger sizes are taken as corruption.
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;

[[noreturn]] void Bad(const char* what)
{
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid: %1").arg(QLatin1String(what)));
}

// Reads a little-endian value at a byte offset, and callers check beforehand that the buffer
// reaches that far.
template <class T>
T Read(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<T>(data.constData() + at);
}

} // namespace

QImage ReadBmp(const QByteArray& data, qsizetype& consumed)
{
    constexpr qsizetype fileHeader = 14, infoHeader = 40;
    // The 54 bytes checked here cover every fixed-offset read below, the last of which ends at
    // byte 50.
    if (data.size() < fileHeader + infoHeader)
        Bad("the header is cut short");
    if (data.at(0) != 'B' || data.at(1) != 'M')
        Bad("the signature is missing");
    const quint32 fileSize = Read<quint32>(data, 2);
    const quint32 pixelsAt = Read<quint32>(data, 10);
    const quint32 headerSize = Read<quint32>(data, 14);
    const qint32 width = Read<qint32>(data, 18);
    const qint32 rawHeight = Read<qint32>(data, 22);
    const quint16 planes = Read<quint16>(data, 26);
    const quint16 bits = Read<quint16>(data, 28);
    const quint32 compression = Read<quint32>(data, 30);
    const quint32 paletteSize = Read<quint32>(data, 46);

    if (fileSize > quint64(data.size()) || fileSize < fileHeader + infoHeader)
        Bad("the file size does not fit the data");
    // The info header must fit inside the file after the 14-byte file header, and its size also
    // places the palette.
    if (headerSize < infoHeader || headerSize > fileSize - fileHeader)
        Bad("the info header has a wrong size");
    if (planes != 1 || compression != 0 || (bits != 1 && bits != 24 && bits != 32))
        Bad("only uncompressed 1-, 24- and 32-bit images are read");
    // The most negative height is refused because negating it would not fit in 32 bits; a negative
    // height means the rows run top-down.
    if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<qint32>::min())
        Bad("the size is not positive");
    const bool bottomUp = rawHeight > 0;
    const qint64 height = bottomUp ? rawHeight : -qint64(rawHeight);
    if (qint64(width) * height > kMaxPixels)
        Bad("the image is too large");

    // Rows are padded to whole 4-byte words: width 10 at 24 bits is 240 bits, and (240 + 31) / 32
    // gives 8 words, which is 32 bytes.
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    // pixelsAt is checked against fileSize first, so the subtraction cannot go below zero.
    if (pixelsAt > fileSize || stride * height > qint64(fileSize) - pixelsAt)
        Bad("the pixels are cut short");

    QImage image;
    if (bits == 1) {
        // A palette size of zero means the two entries that a 1-bit image needs.
        const quint32 colours = paletteSize ? paletteSize : 2;
        const qint64 paletteAt = fileHeader + headerSize;
        if (colours > 2 || paletteAt + qint64(colours) * 4 > pixelsAt)
            Bad("the palette does not fit");
        image = QImage(width, int(height), QImage::Format_Indexed8);
        QList<QRgb> table;
        for (quint32 i = 0; i < colours; ++i) {
            const auto* entry = reinterpret_cast<const uchar*>(data.constData() + paletteAt + i * 4);
            table.append(qRgb(entry[2], entry[1], entry[0]));
        }
        // A one-entry palette is padded with white so that index 1 still has a colour.
        while (table.size() < 2)
            table.append(qRgb(255, 255, 255));
        image.setColorTable(table);
    } else {
        image = QImage(width, int(height), QImage::Format_RGB32);
    }
    if (image.isNull())
        Bad("there is no memory for the image");

    for (qint64 row = 0; row < height; ++row) {
        // A bottom-up file stores its last row first, so row 0 reads the final stored row.
        const auto* source = reinterpret_cast<const uchar*>(data.constData()) + pixelsAt
                             + (bottomUp ? height - 1 - row : row) * stride;
        uchar* target = image.scanLine(int(row));
        for (qint32 x = 0; x < width; ++x) {
            if (bits == 1) {
                // The leftmost pixel is the high bit: x = 9 reads byte 1, shifted right by 6.
                target[x] = (source[x / 8] >> (7 - x % 8)) & 1;
            } else {
                const uchar* pixel = source + x * (bits / 8);
                // Palette and pixel bytes come in blue, green, red order, and a 32-bit pixel's
                // fourth byte is skipped.
                reinterpret_cast<QRgb*>(target)[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    // consumed is the header's file size, which may be less than data's size.
    consumed = fileSize;
    return image;
}
