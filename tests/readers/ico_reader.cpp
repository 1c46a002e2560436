/*
 * Parses an ICO held in memory. readIco checks the directory and records every entry, then hands
 * the first entry to readImage. readImage checks that entry's bitmap header and layout and unpacks
 * its indexes and mask bits, top row first. All reads go through one ByteReader, so malformed
 * input throws FormatError.
 */
#include "ico_reader.h"

namespace {

IcoImage readImage(const ByteReader& in, const IcoEntry& entry)
{
    const std::size_t at = entry.imageOffset;
    in.require(at, entry.bytesInRes);
    IcoImage image{};
    image.headerSize = in.u32(at);
    image.width = in.i32(at + 4);
    image.height = in.i32(at + 8);
    image.planes = in.u16(at + 12);
    image.bitsPerPixel = in.u16(at + 14);
    image.compression = in.u32(at + 16);
    if (image.headerSize != 40)
        in.fail("image header is not 40 bytes");
    // The stored height counts the colour rows and the mask rows together, so it is twice the
    // width.
    if (image.width <= 0 || image.width > 256 || image.height != 2 * image.width)
        in.fail("image is not square with colour and mask rows");
    if (image.planes != 1 || image.bitsPerPixel != 4 || image.compression != 0)
        in.fail("image is not an uncompressed 16-colour image");

    const int side = image.width;
    // Rows pad to 32-bit words. At side 32 a colour row is 16 bytes and a mask row 4, so header
    // 40, palette 64, colours 512 and mask 128 make 744.
    const std::size_t colourRow = (std::size_t(side) * 4 + 31) / 32 * 4;
    const std::size_t maskRow = (std::size_t(side) + 31) / 32 * 4;
    const std::size_t palette = at + image.headerSize;
    const std::size_t colour = palette + 16 * 4;
    const std::size_t mask = colour + colourRow * side;
    // The layout must fill the directory's byte count exactly, not merely fit inside it.
    if (mask + maskRow * side - at != entry.bytesInRes)
        in.fail("image size disagrees with the directory");
    for (int i = 0; i < 16; ++i)
        image.palette[i] = in.u32(palette + 4 * std::size_t(i));
    image.index.resize(std::size_t(side) * side);
    image.transparent.resize(std::size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const std::size_t stored = std::size_t(side - 1 - y);  // bottom-up
        for (int x = 0; x < side; ++x) {
            const std::uint8_t pair = in.u8(colour + stored * colourRow + x / 2);
            // Two pixels to a byte, with the left one in the high nibble.
            image.index[std::size_t(y) * side + x] = x % 2 ? pair & 0xF : pair >> 4;
            image.transparent[std::size_t(y) * side + x] =
                (in.u8(mask + stored * maskRow + x / 8) >> (7 - x % 8)) & 1;
        }
    }
    return image;
}

}  // namespace

Ico readIco(const Bytes& file)
{
    const ByteReader in(file, "ICO");
    in.require(0, 6);
    Ico ico{};
    ico.reserved = in.u16(0);
    ico.type = in.u16(2);
    const std::uint16_t count = in.u16(4);
    if (ico.reserved != 0 || ico.type != 1)
        in.fail("not an icon file");
    if (count == 0)
        in.fail("no images");
    in.require(6, std::size_t(count) * 16);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        ico.entries.push_back({in.u8(at), in.u8(at + 1), in.u8(at + 2), in.u8(at + 3),
                               in.u16(at + 4), in.u16(at + 6), in.u32(at + 8), in.u32(at + 12)});
    }
    // Only the first entry's image is decoded; any other entries stay as directory data.
    ico.image = readImage(in, ico.entries.front());
    return ico;
}
