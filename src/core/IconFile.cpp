/*
 * Decodes an icon file. ReadIconFile checks the directory and hands each entry's offset and size
 * to ReadImage. ReadImage validates an uncompressed bitmap header, then converts palette or direct
 * pixels, stored bottom-up, into a top-down ARGB bitmap, clearing the pixels its mask marks.
 * Sizes, offsets and indices are checked against the data before they are read.
 */
#include "core/IconFile.h"
#include "core/Exception.h"

namespace {

// Icons are small; a larger side is taken as corruption.
constexpr int kMaxSide = 1024;
// The sizes of the icon directory's header, of one directory entry and of a bitmap info header.
constexpr std::size_t kDirectoryHeader = 6, kEntry = 16, kInfoHeader = 40;

[[noreturn]] void Bad(std::string_view what) { ThrowInvalidGraphic("Icon file", what); }

// Rows of a bitmap are padded to whole 32-bit words.
std::int64_t RowBytes(int width, int bits) { return (std::int64_t(width) * bits + 31) / 32 * 4; }

constexpr std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 0xFF)
{
    return std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
}

Bitmap ReadImage(ByteView data, std::uint32_t offset, std::uint32_t size)
{
    // Summed in 64 bits so that a large offset cannot wrap past the check.
    if (std::uint64_t(offset) + size > data.size())
        Bad("an image reaches past the end");
    // At least 40 bytes, so every header field read below and the four-byte signature test lie
    // inside the image.
    if (size < kInfoHeader)
        Bad("an image's header is cut short");
    const ByteView image = data.subspan(offset, size);
    if (image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G')
        Bad("compressed images are not supported");
    const std::uint32_t headerSize = ReadU32(image, 0);
    const std::int32_t width = ReadI32(image, 4), doubledHeight = ReadI32(image, 8);
    const std::uint16_t bits = ReadU16(image, 14);
    const std::uint32_t compression = ReadU32(image, 16), colorsUsed = ReadU32(image, 32);
    if (headerSize < kInfoHeader || headerSize > size)
        Bad("an image's header has the wrong size");
    if (compression != 0)
        Bad("compressed images are not supported");
    // The stored height counts the colour rows and the mask rows, so 32 x 64 is a 32 x 32 image;
    // an odd height is refused.
    if (width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight % 2 || doubledHeight / 2 > kMaxSide)
        Bad(Concat("an image of ", width, " x ", doubledHeight / 2, " pixels"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        Bad(Concat(bits, " bits per pixel are not supported"));
    const int height = doubledHeight / 2;

    const std::uint32_t maxColors = bits <= 8 ? 1u << bits : 0;
    // A count of 0 means the full palette, for example 256 entries at 8 bits.
    const std::uint32_t colors = bits <= 8 ? (colorsUsed ? colorsUsed : maxColors) : 0;
    if (colors > maxColors)
        Bad(Concat("the palette has ", colors, " colours"));
    const std::int64_t paletteAt = headerSize, pixelsAt = paletteAt + std::int64_t(colors) * 4;
    // Rows pad to 4 bytes: width 5 takes (5 + 31) / 32 * 4 = 4 bytes at 1 bit and (120 + 31) / 32
    // * 4 = 16 bytes at 24 bits.
    const std::int64_t colorRow = RowBytes(width, bits), maskRow = RowBytes(width, 1);
    const std::int64_t maskAt = pixelsAt + colorRow * height;
    // For 16 x 16 at 4 bits, pixels start at 40 + 64 = 104 and the mask at 104 + 8 * 16 = 232, so
    // 232 + 4 * 16 = 296 bytes are needed.
    if (maskAt + maskRow * height > std::int64_t(image.size()))
        Bad("an image's pixels are cut short");

    Bitmap result(width, height, PixelFormat::Argb32);
    if (result.IsNull())
        Bad("not enough memory for an image");
    const std::uint8_t* bytes = image.data();
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Bottom-up, as bitmaps are stored.
        const std::uint8_t* row = bytes + pixelsAt + colorRow * (height - 1 - y);
        const std::uint8_t* mask = bytes + maskAt + maskRow * (height - 1 - y);
        std::uint32_t* out = result.Row32(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // Pixels pack from the high bits: at 4 bits, x = 3 is the low nibble of byte 1.
                const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
                if (std::uint32_t(index) >= colors)
                    Bad(Concat("a pixel names colour ", index, " of ", colors));
                const std::uint8_t* entry = bytes + paletteAt + index * 4;
                // Palette entries are stored blue, green, red, then a spare byte.
                pixel = Rgb(entry[2], entry[1], entry[0]);
            } else if (bits == 24) {
                pixel = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                pixel = Rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
                anyAlpha = anyAlpha || (pixel >> 24) != 0;
            }
            // A set mask bit marks a transparent pixel; a 32-bit image keeps its pixel here and is
            // settled by the pass below.
            const bool masked = (mask[x / 8] >> (7 - x % 8)) & 1;
            out[x] = bits == 32 || !masked ? pixel : 0u;
        }
    }
    // A 32-bit image without any alpha takes its transparency from the mask.
    if (bits == 32 && !anyAlpha)
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* mask = bytes + maskAt + maskRow * (height - 1 - y);
            std::uint32_t* out = result.Row32(y);
            for (int x = 0; x < width; ++x)
                out[x] = (mask[x / 8] >> (7 - x % 8)) & 1 ? 0u : out[x] | 0xFF000000u;
        }
    return result;
}

} // namespace

std::vector<Bitmap> ReadIconFile(ByteView data)
{
    if (data.size() < kDirectoryHeader)
        Bad("the directory is cut short");
    // The reserved word must be 0 and the type must be 1, which marks an icon rather than a
    // cursor.
    if (ReadU16(data, 0) != 0 || ReadU16(data, 2) != 1)
        Bad("it is not an icon file");
    const std::uint16_t count = ReadU16(data, 4);
    if (count == 0)
        Bad("it holds no image");
    if (kDirectoryHeader + std::size_t(count) * kEntry > data.size())
        Bad("the directory is cut short");
    std::vector<Bitmap> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectoryHeader + i * kEntry;
        images.push_back(ReadImage(data, ReadU32(data, entry + 12), ReadU32(data, entry + 8)));
    }
    return images;
}
