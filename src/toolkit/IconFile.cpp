/*
 * Decodes an icon file into one ARGB32 QImage per directory entry, in directory order. The
 * directory is checked first; each entry's offset and size then go to ReadImage. ReadImage
 * validates the bitmap header, the palette and the extent of the colour and mask rows before
 * converting any pixel. Any malformed part throws EInvalidGraphic, and no images are returned.
 */
#include "IconFile.h"
#include "Exception.h"

#include <QtEndian>

namespace {

// Icons are small; a larger side is taken as corruption.
constexpr int kMaxSide = 1024;
constexpr qsizetype kDirectoryHeader = 6, kEntry = 16, kInfoHeader = 40;

[[noreturn]] void Bad(const QString& what)
{
    throw EInvalidGraphic(QStringLiteral("Icon file is not valid: %1").arg(what));
}

// There is no bounds check here; each caller first makes sure the bytes it reads lie within data.
template <class T>
T Read(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<T>(data.constData() + at);
}

// Rows of a bitmap are padded to whole 32-bit words.
qint64 RowBytes(int width, int bits) { return (qint64(width) * bits + 31) / 32 * 4; }

QImage ReadImage(const QByteArray& data, quint32 offset, quint32 size)
{
    // The sum is taken in 64 bits so that a large offset plus size cannot wrap around and pass.
    if (quint64(offset) + size > quint64(data.size()))
        Bad(QStringLiteral("an image reaches past the end"));
    if (size < kInfoHeader)
        Bad(QStringLiteral("an image's header is cut short"));
    const QByteArray image = data.mid(offset, size);
    if (image.startsWith("\x89PNG"))
        Bad(QStringLiteral("compressed images are not supported"));
    const quint32 headerSize = Read<quint32>(image, 0);
    // The stored height covers both the colour rows and the mask rows, so it must be even; the
    // picture's own height is half of it.
    const qint32 width = Read<qint32>(image, 4), doubledHeight = Read<qint32>(image, 8);
    const quint16 bits = Read<quint16>(image, 14);
    const quint32 compression = Read<quint32>(image, 16), colorsUsed = Read<quint32>(image, 32);
    if (headerSize < kInfoHeader || headerSize > size)
        Bad(QStringLiteral("an image's header has the wrong size"));
    if (compression != 0)
        Bad(QStringLiteral("compressed images are not supported"));
    if (width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight % 2
        || doubledHeight / 2 > kMaxSide)
        Bad(QStringLiteral("an image of %1 x %2 pixels").arg(width).arg(doubledHeight / 2));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        Bad(QStringLiteral("%1 bits per pixel are not supported").arg(bits));
    const int height = doubledHeight / 2;

    const quint32 maxColors = bits <= 8 ? 1u << bits : 0;
    // A colour count of 0 means the full palette for the depth, for example 16 for 4 bits; 24- and
    // 32-bit images have no palette.
    const quint32 colors = bits <= 8 ? (colorsUsed ? colorsUsed : maxColors) : 0;
    if (colors > maxColors)
        Bad(QStringLiteral("the palette has %1 colours").arg(colors));
    const qint64 paletteAt = headerSize, pixelsAt = paletteAt + qint64(colors) * 4;
    // Worked layout for 16 x 16 at 4 bits with a 40-byte header: the palette is at 40 and the
    // pixels at 104, with rows of 8 bytes. The mask is at 232 with rows of 4 bytes, ending at 296.
    const qint64 colourRow = RowBytes(width, bits), maskRow = RowBytes(width, 1);
    const qint64 maskAt = pixelsAt + colourRow * height;
    if (maskAt + maskRow * height > image.size())
        Bad(QStringLiteral("an image's pixels are cut short"));

    QImage result(width, height, QImage::Format_ARGB32);
    if (result.isNull())
        Bad(QStringLiteral("not enough memory for an image"));
    const auto* bytes = reinterpret_cast<const uchar*>(image.constData());
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Bottom-up, as bitmaps are stored.
        const uchar* row = bytes + pixelsAt + colourRow * (height - 1 - y);
        const uchar* mask = bytes + maskAt + maskRow * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the byte's highest bits: at 4 bits, x = 3 is the low
                // half of byte 1.
                const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits))
                                  & ((1 << bits) - 1);
                // This keeps the palette read within the colours counted, which the size check
                // above covered.
                if (quint32(index) >= colors)
                    Bad(QStringLiteral("a pixel names colour %1 of %2").arg(index).arg(colors));
                const uchar* entry = bytes + paletteAt + index * 4;
                // Palette entries and pixels are stored blue, green, red.
                pixel = qRgb(entry[2], entry[1], entry[0]);
            } else if (bits == 24) {
                pixel = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                pixel = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
                anyAlpha = anyAlpha || qAlpha(pixel) != 0;
            }
            // A set mask bit makes the pixel fully transparent for depths up to 24; 32-bit pixels
            // keep their own alpha here.
            const bool masked = (mask[x / 8] >> (7 - x % 8)) & 1;
            out[x] = bits == 32 || !masked ? pixel : 0u;
        }
    }
    // A 32-bit image without any alpha takes its transparency from the mask.
    if (bits == 32 && !anyAlpha)
        for (int y = 0; y < height; ++y) {
            const uchar* mask = bytes + maskAt + maskRow * (height - 1 - y);
            auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
            // Every alpha byte was 0, so unmasked pixels are made opaque.
            for (int x = 0; x < width; ++x)
                out[x] = (mask[x / 8] >> (7 - x % 8)) & 1 ? 0u : out[x] | 0xff000000u;
        }
    return result;
}

} // namespace

QList<QImage> ReadIconFile(const QByteArray& data)
{
    if (data.size() < kDirectoryHeader)
        Bad(QStringLiteral("the directory is cut short"));
    // The first word must be 0 and the second 1, else the data is refused.
    if (Read<quint16>(data, 0) != 0 || Read<quint16>(data, 2) != 1)
        Bad(QStringLiteral("it is not an icon file"));
    const quint16 count = Read<quint16>(data, 4);
    if (count == 0)
        Bad(QStringLiteral("it holds no image"));
    // Every 16-byte entry must lie within the data before any is read.
    if (kDirectoryHeader + qint64(count) * kEntry > data.size())
        Bad(QStringLiteral("the directory is cut short"));
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirectoryHeader + i * kEntry;
        // Each entry gives the image's size at byte 8 and its offset at byte 12; one bad image
        // fails the whole file.
        images.append(ReadImage(data, Read<quint32>(data, entry + 12), Read<quint32>(data, entry + 8)));
    }
    return images;
}
