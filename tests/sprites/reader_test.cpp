// The test-side readers refuse malformed files with FormatError rather
// than crashing or reading past the end, so a damaged asset fails its
// checks clearly.
#include "asset_files.h"
#include "bmp_reader.h"
#include "ico_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Reader = std::function<void(const Bytes&)>;

// One byte to overwrite in an otherwise intact file: a label printed when the reader fails to
// refuse it, the offset into the file, and the value written there.
struct Damage {
    const char* name;
    std::size_t at;
    std::uint8_t value;
};

// Tries every proper prefix, from the empty buffer up to one byte short of the whole file, so a
// 1462-byte file is cut 1462 times; the reader must throw FormatError for each.
void expectEveryTruncationRefused(const Bytes& file, const Reader& read)
{
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_THROW(read(Bytes(file.begin(), file.begin() + std::ptrdiff_t(length))), FormatError)
            << "cut at " << length;
}

// The intact file must read first, so a refusal below comes from the changed byte and not from the
// file itself; each case damages a fresh copy, so the cases never add up.
void expectDamageRefused(const Bytes& file, const Reader& read, std::initializer_list<Damage> cases)
{
    EXPECT_NO_THROW(read(file));
    for (const Damage& d : cases) {
        Bytes damaged = file;
        damaged[d.at] = d.value;
        EXPECT_THROW(read(damaged), FormatError) << d.name;
    }
}

TEST(Readers, RefuseDamagedBmp)
{
    const Reader read = [](const Bytes& b) { readBmp(b); };
    const Bytes colour = readAsset("spinner/spinner-colour.bmp");
    const Bytes mask = readAsset("spinner/spinner-mask.bmp");
    expectEveryTruncationRefused(mask, read);
    // Offsets follow the BMP layout: the 14-byte file header, then the info header from byte 14.
    // For example, byte 2 is the low byte of the file size, so 40054 (0x9C76) becomes 0x9C00,
    // 39936, which no longer matches the file.
    expectDamageRefused(colour, read,
                        {{"signature", 0, 'X'},
                         {"file size", 2, 0},
                         {"header size", 14, 12},
                         {"width beyond the pixels", 19, 0x10},
                         {"negative height", 25, 0xFF},
                         {"bits per pixel", 28, 24},
                         {"compressed", 30, 1},
                         {"pixel offset past the end", 12, 0x10}});
    // Setting byte 47 of the colour count to 0x10 adds at least 4096 entries, far more than fit
    // before the pixels. Setting the pixel offset at byte 10 to 54, where the palette begins (14 +
    // 40), puts the pixels over it.
    expectDamageRefused(mask, read,
                        {{"palette too large", 47, 0x10}, {"pixels over palette", 10, 54}});
}

TEST(Readers, RefuseDamagedIco)
{
    const Reader read = [](const Bytes& b) { readIco(b); };
    const Bytes ico = readAsset("icon/mainicon.ico");
    expectEveryTruncationRefused(ico, read);
    // The icon's first image header starts at byte 22, just after the 6-byte header and one
    // 16-byte directory entry; the height and bit-count cases count from there.
    expectDamageRefused(ico, read,
                        {{"cursor, not icon", 2, 2},
                         {"no images", 4, 0},
                         {"image size", 14, 0xE9},
                         {"image offset", 18, 0xFF},
                         {"header size", 22, 12},
                         {"height not doubled", 30, 32},
                         {"bits per pixel", 36, 8}});
}

}  // namespace
