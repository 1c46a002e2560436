/*
 * Decodes one image of an ICO file by hand. Bytes reads little-endian fields with bounds checks.
 * ReadIcoImage takes the first directory entry of the requested width, checks its bitmap header,
 * and turns palette indices and the AND mask into ARGB pixels.
 */
#include "ico_file.h"
#include "child_process.h"

#include <cstdint>
#include <stdexcept>

namespace {

struct Bytes {
    const std::string& data;
    std::uint32_t At(std::size_t offset, int width) const
    {
        if (offset + std::size_t(width) > data.size())
            throw std::runtime_error("icon file cut short");
        std::uint32_t value = 0;
        // The highest byte is taken first and shifted up, so the bytes 28 00 read as 40.
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | std::uint8_t(data[offset + std::size_t(i)]);
        return value;
    }
};

} // namespace

QImage ReadIcoImage(const std::string& path, int size)
{
    const std::string data = ReadWholeFile(path);
    const Bytes bytes{data};
    // An icon file starts with a reserved 0 and the type 1, then the entry count.
    if (bytes.At(0, 2) != 0 || bytes.At(2, 2) != 1)
        throw std::runtime_error(path + " is not an icon file");
    const int count = int(bytes.At(4, 2));
    for (int entry = 0; entry < count; ++entry) {
        const std::size_t directory = 6 + 16 * std::size_t(entry);
        // A width byte of 0 stands for 256 in an icon directory.
        const int width = int(bytes.At(directory, 1)) ? int(bytes.At(directory, 1)) : 256;
        if (width != size)
            continue;
        const std::size_t header = bytes.At(directory + 12, 4);
        const int bits = int(bytes.At(header + 14, 2));
        // The height is twice the size because the colour image and the mask are counted together,
        // and the compression must be 0.
        if (bytes.At(header, 4) != 40 || int(bytes.At(header + 4, 4)) != size
            || int(bytes.At(header + 8, 4)) != 2 * size || bytes.At(header + 16, 4) != 0
            || (bits != 1 && bits != 4 && bits != 8))
            throw std::runtime_error(path + ": only uncompressed palette images are read");
        const int colours = int(bytes.At(header + 32, 4)) ? int(bytes.At(header + 32, 4)) : 1 << bits;
        const std::size_t palette = header + 40;
        const std::size_t pixels = palette + 4 * std::size_t(colours);
        // Rows are padded to whole 32-bit words. For 32 pixels at 4 bits that is 128 bits, so
        // (128+31)/32*4 = 16 bytes, and a 32-pixel mask row is 4 bytes.
        const std::size_t rowBytes = std::size_t((size * bits + 31) / 32 * 4);
        const std::size_t maskRowBytes = std::size_t((size + 31) / 32 * 4);
        const std::size_t mask = pixels + rowBytes * std::size_t(size);
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            const std::size_t row = std::size_t(size - 1 - y); // stored bottom row first
            for (int x = 0; x < size; ++x) {
                const std::size_t bit = std::size_t(x) * std::size_t(bits);
                // Pixels are packed from the high bits down: at 4 bits, x=0 uses shift 4 and x=1
                // uses shift 0.
                const int shift = 8 - bits - int(bit % 8);
                const int index = int(bytes.At(pixels + row * rowBytes + bit / 8, 1) >> shift) & ((1 << bits) - 1);
                if (index >= colours)
                    throw std::runtime_error(path + ": pixel outside the palette");
                // Palette entries are stored as blue, green, red, reserved, so read little-endian,
                // red lands in bits 16 to 23.
                const std::uint32_t bgr = bytes.At(palette + 4 * std::size_t(index), 4);
                const bool transparent =
                    bytes.At(mask + row * maskRowBytes + std::size_t(x) / 8, 1) >> (7 - x % 8) & 1;
                image.setPixel(x, y, qRgba(int(bgr >> 16 & 0xff), int(bgr >> 8 & 0xff), int(bgr & 0xff),
                                           transparent ? 0 : 255));
            }
        }
        return image;
    }
    throw std::runtime_error(path + " has no " + std::to_string(size) + " pixel image");
}
