/*
 * Parses a BMP held in memory into a Bmp, checking each header field against the one layout the
 * tests accept before any pixel is read. Every read goes through ByteReader, so a short or
 * inconsistent file throws FormatError instead of reading past the buffer. Pixels come out top row
 * first whatever the stored order.
 */
#include "bmp_reader.h"

namespace {
constexpr std::int32_t largestSide = 1 << 14;  // far above any artwork, far below overflow
}

Bmp readBmp(const Bytes& file)
{
    const ByteReader in(file, "BMP");
    in.require(0, 54);
    if (in.u8(0) != 'B' || in.u8(1) != 'M')
        in.fail("no BM signature");
    Bmp bmp{};
    bmp.fileSize = in.u32(2);
    bmp.pixelOffset = in.u32(10);
    bmp.headerSize = in.u32(14);
    bmp.width = in.i32(18);
    bmp.height = in.i32(22);
    bmp.planes = in.u16(26);
    bmp.bitsPerPixel = in.u16(28);
    bmp.compression = in.u32(30);
    bmp.imageSize = in.u32(34);
    bmp.paletteUsed = in.u32(46);
    if (bmp.fileSize != file.size())
        in.fail("file size field disagrees with the file");
    if (bmp.headerSize != 40)
        in.fail("info header is not 40 bytes");
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.width > largestSide || bmp.height > largestSide)
        in.fail("unsupported size " + std::to_string(bmp.width) + " x " + std::to_string(bmp.height));
    if (bmp.planes != 1 || (bmp.bitsPerPixel != 1 && bmp.bitsPerPixel != 32))
        in.fail("unsupported pixel format");
    if (bmp.compression != 0)
        in.fail("compressed");

    // A 1-bit file that states no palette size gets the two entries such files imply. At 32 bits
    // only a stated count is read.
    const std::uint32_t paletteEntries =
        bmp.bitsPerPixel == 1 ? (bmp.paletteUsed ? bmp.paletteUsed : 2) : bmp.paletteUsed;
    if (paletteEntries > 256)
        in.fail("palette too large");
    in.require(54, std::size_t(paletteEntries) * 4);
    for (std::uint32_t i = 0; i < paletteEntries; ++i)
        bmp.palette.push_back(in.u32(54 + 4 * i));
    if (bmp.pixelOffset < 54 + paletteEntries * 4)
        in.fail("pixels overlap the headers");

    // Rows pad to whole 32-bit words: 720 pixels at 1 bit take 751 / 32 = 23 words, which is 92
    // bytes.
    bmp.rowBytes = (std::uint32_t(bmp.width) * bmp.bitsPerPixel + 31) / 32 * 4;
    in.require(bmp.pixelOffset, std::size_t(bmp.rowBytes) * bmp.height);
    bmp.values.resize(std::size_t(bmp.width) * bmp.height);
    for (int y = 0; y < bmp.height; ++y) {
        // Rows are stored bottom-up, so output row 0 reads the last stored row.
        const std::size_t row = bmp.pixelOffset + std::size_t(bmp.height - 1 - y) * bmp.rowBytes;
        for (int x = 0; x < bmp.width; ++x) {
            std::uint32_t& value = bmp.values[std::size_t(y) * bmp.width + x];
            if (bmp.bitsPerPixel == 32)
                value = in.u32(row + 4 * std::size_t(x));
            else {
                // The leftmost pixel sits in the high bit: x = 10 reads byte 1 shifted right by 5.
                value = (in.u8(row + x / 8) >> (7 - x % 8)) & 1;
                if (value >= paletteEntries)
                    in.fail("pixel index beyond the palette");
            }
        }
    }
    return bmp;
}
