/*
 * Parses an image list stream into one Xrgb32 bitmap per image. It checks the two counts, reads
 * the colour and mask BMPs that follow them, and requires the two bitmaps to match in size and to
 * divide evenly into cells. It then copies each cell row by row into a new frame. Cells are taken
 * left to right, then top to bottom.
 */
#include "core/ImageListStream.h"
#include "core/BmpReader.h"
#include "core/Exception.h"

namespace {

[[noreturn]] void Bad(std::string_view what) { ThrowInvalidGraphic("Image list stream", what); }

} // namespace

std::vector<Bitmap> ReadImageListStream(ByteView stream, int cellWidth, int cellHeight, std::uint32_t background)
{
    if (stream.size() < 8)
        Bad("the counts are cut short");
    const std::uint32_t colorSize = ReadU32(stream, 0);
    const std::uint32_t count = ReadU32(stream, 4);
    // The earlier check guarantees at least 8 bytes, so this subtraction cannot wrap, whereas
    // adding 8 to colorSize could.
    if (colorSize > stream.size() - 8)
        Bad("the colour bitmap is cut short");

    std::size_t consumed = 0;
    const Bitmap color = ReadBmp(stream.subspan(8, colorSize), consumed);
    // ReadBmp reports how many bytes it used. The colour bitmap must fill its declared count
    // exactly, and the mask must take every byte that remains.
    if (consumed != colorSize)
        Bad("the colour bitmap's size disagrees with its count");
    const ByteView maskBytes = stream.subspan(8 + std::size_t(colorSize));
    const Bitmap mask = ReadBmp(maskBytes, consumed);
    if (consumed != maskBytes.size())
        Bad("there are bytes after the mask");
    if (mask.Format() != PixelFormat::Indexed8)
        Bad("the mask is not a 1-bit bitmap");
    if (mask.Width() != color.Width() || mask.Height() != color.Height())
        Bad("the mask and the colour bitmap differ in size");
    if (cellWidth <= 0 || cellHeight <= 0 || color.Width() % cellWidth || color.Height() % cellHeight)
        Bad(Concat("the bitmaps do not divide into ", cellWidth, " x ", cellHeight, " cells"));
    const std::int64_t cells = std::int64_t(color.Width() / cellWidth) * (color.Height() / cellHeight);
    if (count == 0 || count > cells)
        Bad(Concat(count, " images do not fit in ", cells, " cells"));

    // Row by row over the pixels: the wait dialog's frames are made at
    // start-up. A 1-bit color bitmap's pixels are palette indexes.
    const std::uint32_t opaque = 0xFF000000u, fill = background | opaque;
    const bool indexed = color.Format() == PixelFormat::Indexed8;
    const int columns = color.Width() / cellWidth;
    std::vector<Bitmap> frames;
    frames.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Example: with 64-pixel-wide bitmaps and 16 x 16 cells there are 4 columns, so image 5
        // starts at left 16, top 16.
        const int left = int(i % columns) * cellWidth, top = int(i / columns) * cellHeight;
        Bitmap frame(cellWidth, cellHeight, PixelFormat::Xrgb32);
        if (frame.IsNull())
            Bad("there is no memory for the images");
        for (int y = 0; y < cellHeight; ++y) {
            const std::uint8_t* maskRow = mask.Row(top + y) + left;
            std::uint32_t* row = frame.Row32(y);
            // A nonzero mask pixel gives the background. Otherwise the colour pixel is used,
            // forced opaque, and read through the palette when the colour bitmap is indexed.
            for (int x = 0; x < cellWidth; ++x)
                row[x] = maskRow[x] != 0 ? fill
                    : indexed            ? color.Pixel(left + x, top + y) | opaque
                                         : color.Row32(top + y)[left + x] | opaque;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}
