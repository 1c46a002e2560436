/*
 * Decodes an uncompressed BMP from the start of a byte span into a Bitmap. Every header field is
 * checked against the header's file size before any pixel is read, and anything out of range
 * throws EInvalidGraphic through Bad.
 */
#include "core/BmpReader.h"
#include "core/Exception.h"

#include <limits>

namespace {

// Enough for any strip of frames; larger sizes are taken as corruption.
constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

[[noreturn]] void Bad(std::string_view what) { ThrowInvalidGraphic("Bitmap image", what); }

} // namespace

Bitmap ReadBmp(ByteView data, std::size_t& consumed)
{
    // The 14-byte file header and the 40-byte info header must both be there, since the palette
    // count at offset 46 lies in the info header.
    constexpr std::size_t fileHeader = 14, infoHeader = 40;
    if (data.size() < fileHeader + infoHeader)
        Bad("the header is cut short");
    if (data[0] != 'B' || data[1] != 'M')
        Bad("the signature is missing");
    const std::uint32_t fileSize = ReadU32(data, 2);
    const std::uint32_t pixelsAt = ReadU32(data, 10);
    const std::uint32_t headerSize = ReadU32(data, 14);
    const std::int32_t width = ReadI32(data, 18);
    const std::int32_t rawHeight = ReadI32(data, 22);
    const std::uint16_t planes = ReadU16(data, 26);
    const std::uint16_t bits = ReadU16(data, 28);
    const std::uint32_t compression = ReadU32(data, 30);
    const std::uint32_t paletteSize = ReadU32(data, 46);

    // The header's file size, not the data's, bounds every later check, so any bytes after the
    // file are left to the caller through consumed.
    if (fileSize > data.size() || fileSize < fileHeader + infoHeader)
        Bad("the file size does not fit the data");
    if (headerSize < infoHeader || headerSize > fileSize - fileHeader)
        Bad("the info header has a wrong size");
    if (planes != 1 || compression != 0 || (bits != 1 && bits != 24 && bits != 32))
        Bad("only uncompressed 1-, 24- and 32-bit images are read");
    // The smallest int32 is refused because its negation does not fit; any other negative height
    // means the rows are stored top-down.
    if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
        Bad("the size is not positive");
    const bool bottomUp = rawHeight > 0;
    const std::int64_t height = bottomUp ? rawHeight : -std::int64_t(rawHeight);
    // The product is taken in 64 bits, so a huge width and height cannot wrap round before the
    // limit is checked.
    if (std::int64_t(width) * height > kMaxPixels)
        Bad("the image is too large");

    // Rows are padded to four bytes: a 10-pixel 1-bit row is (10 + 31) / 32 * 4 = 4 bytes, a
    // 10-pixel 24-bit row (240 + 31) / 32 * 4 = 32.
    const std::int64_t stride = ((std::int64_t(width) * bits + 31) / 32) * 4;
    if (pixelsAt > fileSize || stride * height > std::int64_t(fileSize) - pixelsAt)
        Bad("the pixels are cut short");

    Bitmap image;
    if (bits == 1) {
        // A palette count of 0 means the default two entries; more than two is refused, and the
        // palette must end before the pixels begin.
        const std::uint32_t colors = paletteSize ? paletteSize : 2;
        const std::int64_t paletteAt = fileHeader + headerSize;
        if (colors > 2 || paletteAt + std::int64_t(colors) * 4 > pixelsAt)
            Bad("the palette does not fit");
        image = Bitmap(width, int(height), PixelFormat::Indexed8);
        std::vector<std::uint32_t> table;
        for (std::uint32_t i = 0; i < colors; ++i) {
            const std::uint8_t* entry = data.data() + paletteAt + i * 4;
            table.push_back(0xFF000000u | std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0]);
        }
        // A one-entry palette is padded with opaque white, so that both bit values index a color.
        while (table.size() < 2)
            table.push_back(0xFFFFFFFFu);
        image.SetPalette(std::move(table));
    } else {
        image = Bitmap(width, int(height), PixelFormat::Xrgb32);
    }
    if (image.IsNull())
        Bad("there is no memory for the image");

    for (std::int64_t row = 0; row < height; ++row) {
        // A bottom-up file stores its last row first, so output row 0 reads the file's final
        // stored row.
        const std::uint8_t* source = data.data() + pixelsAt + (bottomUp ? height - 1 - row : row) * stride;
        if (bits == 1) {
            std::uint8_t* target = image.Row(int(row));
            for (std::int32_t x = 0; x < width; ++x)
                target[x] = (source[x / 8] >> (7 - x % 8)) & 1;
        } else {
            std::uint32_t* target = image.Row32(int(row));
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t* pixel = source + x * (bits / 8);
                // BMP stores blue, green and red; a 32-bit file's fourth byte is dropped and alpha
                // is made opaque.
                target[x] = 0xFF000000u | std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[0];
            }
        }
    }
    // Consumed is set only once the whole image has been decoded.
    consumed = fileSize;
    return image;
}
