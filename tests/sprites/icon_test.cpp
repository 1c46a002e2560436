// The application icon: a yellow question mark on a transparent 32 x 32
// background, as the ICO the program carries and as the PNGs installed
// into the desktop's icon theme.
#include "asset_files.h"
#include "ico_reader.h"
#include "ico_rows.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// These are indexes into the standard palette checked below, where 11 holds 0xFFFF00 and 0 holds
// black.
constexpr int yellowIndex = 11;
constexpr int blackIndex = 0;

const Ico& mainIcon()
{
    // Read and parsed once per process and shared by the tests; a read or parse failure throws
    // from the first call.
    static const Ico ico = readIco(readAsset("icon/mainicon.ico"));
    return ico;
}

TEST(MainIcon, HoldsOne32x32SixteenColourImageOf744Bytes)
{
    const Bytes file = readAsset("icon/mainicon.ico");
    const Ico& ico = mainIcon();
    // A 6-byte file header, one 16-byte directory entry and the image itself.
    EXPECT_EQ(file.size(), 6u + 16u + 744u);
    EXPECT_EQ(ico.type, 1);
    ASSERT_EQ(ico.entries.size(), 1u);
    const IcoEntry& e = ico.entries[0];
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    EXPECT_EQ(e.colourCount, 16);
    EXPECT_EQ(e.reserved, 0);
    EXPECT_EQ(e.planes, 1);
    EXPECT_EQ(e.bitCount, 4);
    EXPECT_EQ(e.bytesInRes, 744u);  // header 40, palette 64, indexes 512, mask 128
    EXPECT_EQ(e.imageOffset, 22u);
    const IcoImage& image = ico.image;
    EXPECT_EQ(image.headerSize, 40u);
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 64);  // colour part and mask together
    EXPECT_EQ(image.planes, 1);
    EXPECT_EQ(image.bitsPerPixel, 4);
    EXPECT_EQ(image.compression, 0u);
}

TEST(MainIcon, UsesTheStandardSixteenColourPalette)
{
    const std::array<std::uint32_t, 16> standard{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    EXPECT_EQ(mainIcon().image.palette, standard);
}

TEST(MainIcon, IsYellowAndOpaqueExactlyOnTheQuestionMark)
{
    const IcoImage& image = mainIcon().image;
    int yellow = 0;
    // Every pixel is checked both ways: yellow and opaque on the mark, black and transparent off
    // it. The check stops at the first mismatch.
    for (int y = 0; y < icon::size; ++y)
        for (int x = 0; x < icon::size; ++x) {
            const bool mark = icon::isYellow(x, y);
            ASSERT_EQ(image.indexAt(x, y), mark ? yellowIndex : blackIndex) << x << "," << y;
            ASSERT_EQ(image.isTransparent(x, y), !mark) << x << "," << y;
            yellow += image.indexAt(x, y) == yellowIndex;
        }
    // Once the asserts have passed, this is the number of pixels icon::isYellow marks.
    EXPECT_EQ(yellow, 142);
}

class ThemeIcon : public testing::TestWithParam<int> {};

TEST_P(ThemeIcon, IsTheIconEnlargedByAWholeFactor)
{
    const int side = GetParam();
    // Each PNG pixel maps back to an icon pixel by integer division. At 64 the factor is 2, so
    // pixel (5, 9) shows icon pixel (2, 4).
    const int factor = side / icon::size;
    const QString path =
        QString::fromStdString(assetPath("icon/velmarin-" + std::to_string(side) + ".png").string());
    const QImage png(path);
    ASSERT_FALSE(png.isNull()) << path.toStdString();
    ASSERT_EQ(png.size(), QSize(side, side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb expected = icon::isYellow(x / factor, y / factor) ? qRgba(255, 255, 0, 255)
                                                                         : qRgba(0, 0, 0, 0);
            const QRgb seen = png.pixel(x, y);
            // Any pixel with zero alpha counts as transparent black whatever its colour channels
            // hold; opaque pixels must be exactly yellow.
            ASSERT_EQ(qAlpha(seen) ? seen : qRgba(0, 0, 0, 0), expected) << x << "," << y;
        }
}

// These sizes give factors 1, 2 and 4.
INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon, testing::Values(32, 64, 128));

}  // namespace
