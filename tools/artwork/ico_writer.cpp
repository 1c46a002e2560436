/*
 * Writes one 32 × 32, 4-bit icon as a complete ICO file: a 6-byte directory header and one 16-byte
 * entry, followed by the image. The image is a BMP info header with doubled height, the 16-entry
 * palette, the packed colour indexes from the bottom row up, and then the 1-bit transparency mask
 * in the same row order. imageBytes is known at compile time, so the directory can state the
 * image's size before the image is written.
 */
#include "ico_writer.h"

namespace {

struct PaletteEntry {
    std::uint8_t red, green, blue;
};

// The standard 16-colour palette, entries 0 to 15.
constexpr std::array<PaletteEntry, 16> standardPalette{{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

constexpr int side = Icon16::size;
constexpr std::uint32_t colourRowBytes = side / 2;  // two pixels a byte
constexpr std::uint32_t maskRowBytes = side / 8;    // already a whole word
// 40 + 16 × 4 + (16 + 4) × 32 = 744 bytes: the header, the palette, and 32 rows of colour and
// mask.
constexpr std::uint32_t imageBytes =
    40 + 4 * standardPalette.size() + (colourRowBytes + maskRowBytes) * side;

void appendImage(Bytes& out, const Icon16& icon)
{
    // The height is 64 because the colour part and the mask are stacked, and the size given covers
    // both of them, without the header or the palette.
    appendInfoHeader(out, side, 2 * side, 4, (colourRowBytes + maskRowBytes) * side, 0);
    for (const PaletteEntry& entry : standardPalette) {
        appendU8(out, entry.blue);
        appendU8(out, entry.green);
        appendU8(out, entry.red);
        appendU8(out, 0);
    }
    // Two pixels go in each byte with the left pixel in the high nibble, so indexes 11 and 0 pack
    // to 0xB0.
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; x += 2)
            appendU8(out, (icon.index[y * side + x] & 0xF) << 4 |
                              (icon.index[y * side + x + 1] & 0xF));
    // A set bit marks a transparent pixel, with the leftmost pixel in the top bit; 32 pixels fill
    // exactly four bytes, so no padding is needed.
    for (int y = side - 1; y >= 0; --y)
        for (int byte = 0; byte < int(maskRowBytes); ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (icon.transparent[y * side + byte * 8 + bit])
                    bits |= 0x80u >> bit;
            appendU8(out, bits);
        }
}

}  // namespace

Bytes encodeIco(const Icon16& icon)
{
    constexpr std::uint32_t directoryBytes = 6 + 16;
    Bytes out;
    out.reserve(directoryBytes + imageBytes);
    appendU16(out, 0);  // reserved
    appendU16(out, 1);  // an icon, not a cursor
    appendU16(out, 1);  // one image
    // Width and height are single-byte fields, and side (32) fits in them.
    appendU8(out, side);
    appendU8(out, side);
    appendU8(out, 16);  // colours
    appendU8(out, 0);   // reserved
    appendU16(out, 1);  // planes
    appendU16(out, 4);  // bits per pixel
    appendU32(out, imageBytes);
    // The image starts right after the 22-byte directory.
    appendU32(out, directoryBytes);
    appendImage(out, icon);
    return out;
}
