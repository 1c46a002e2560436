/*
 * Turns a spinner::Strip into two complete BMP files in memory: a 32-bit colour image and a 1-bit
 * mask. Each encoder works out the pixel size first, writes the 14-byte file header and the shared
 * 40-byte info header, and then emits the strip's rows from the last row up to the first.
 */
#include "bmp_writer.h"

namespace {

// The two magic letters plus three 32-bit fields make 2 + 4 + 4 + 4 = 14 bytes.
constexpr std::uint32_t fileHeaderBytes = 14;
constexpr std::uint32_t infoHeaderBytes = 40;

// fileBytes is the whole file's length and pixelOffset is where the first row starts, so both
// sizes must be known before anything is written.
void appendFileHeader(Bytes& out, std::uint32_t fileBytes, std::uint32_t pixelOffset)
{
    appendU8(out, 'B');
    appendU8(out, 'M');
    appendU32(out, fileBytes);
    appendU32(out, 0);  // reserved
    appendU32(out, pixelOffset);
}

// BMP rows are padded to whole 32-bit words.
int rowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Only an exact zero in all three channels counts, so a near-black pixel stays opaque in the mask.
bool isBlack(const spinner::Rgb& p) { return p.red == 0 && p.green == 0 && p.blue == 0; }

}  // namespace

Bytes encodeColourBmp(const spinner::Strip& strip)
{
    // At 32 bits per pixel the word padding adds nothing, so this is width × 4 × height; a 64 × 16
    // strip gives 4096 bytes.
    const std::uint32_t pixelBytes = std::uint32_t(rowBytes(strip.width, 32)) * strip.height;
    // There is no palette, so the pixels follow the two headers directly at byte 54.
    const std::uint32_t offset = fileHeaderBytes + infoHeaderBytes;
    Bytes out;
    out.reserve(offset + pixelBytes);
    appendFileHeader(out, offset + pixelBytes, offset);
    appendInfoHeader(out, strip.width, strip.height, 32, pixelBytes, 0);
    // The positive height in the info header means bottom-up storage, so the strip's last row is
    // written first.
    for (int y = strip.height - 1; y >= 0; --y)
        for (int x = 0; x < strip.width; ++x) {
            const spinner::Rgb& p = strip.at(x, y);
            // BMP stores each pixel as blue, green, red, then the unused byte.
            appendU8(out, p.blue);
            appendU8(out, p.green);
            appendU8(out, p.red);
            appendU8(out, 0);
        }
    return out;
}

Bytes encodeMaskBmp(const spinner::Strip& strip)
{
    // A 20-pixel mask row needs 20 bits, and (20 + 31) / 32 * 4 = 4 bytes.
    const int stride = rowBytes(strip.width, 1);
    const std::uint32_t pixelBytes = std::uint32_t(stride) * strip.height;
    // The two 4-byte palette entries sit between the info header and the pixels, which moves the
    // offset to 62.
    const std::uint32_t paletteBytes = 2 * 4;
    const std::uint32_t offset = fileHeaderBytes + infoHeaderBytes + paletteBytes;
    Bytes out;
    out.reserve(offset + pixelBytes);
    appendFileHeader(out, offset + pixelBytes, offset);
    appendInfoHeader(out, strip.width, strip.height, 1, pixelBytes, 2);
    appendU32(out, 0x00000000);  // entry 0: black, opaque
    appendU32(out, 0x00FFFFFF);  // entry 1: white, transparent
    for (int y = strip.height - 1; y >= 0; --y) {
        // Each row starts all zero, so every pixel is opaque and the padding bytes stay zero.
        Bytes row(stride, 0);
        // Black pixels set their bit with the leftmost pixel in the top bit: x = 10 sets 0x20 in
        // byte 1.
        for (int x = 0; x < strip.width; ++x)
            if (isBlack(strip.at(x, y)))
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
