/*
 * Tests the icon reader on the program's icon asset. The decoded image is compared pixel by pixel
 * with what the suite's own ICO reader finds, and every truncation must throw EInvalidGraphic.
 * Patched copies of the asset must each be refused with a message that starts with the fixed
 * prefix and names the fault.
 */
#include "core/Exception.h"
#include "core/IconFile.h"
#include "bytes_builder.h"
#include "file_bytes.h"
#include "ico_reader.h"

#include <gtest/gtest.h>

namespace {

ByteString IconAsset() { return readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"); }

} // namespace

// The program's icon as the toolkit reads it: the file's palette colour,
// opaque, wherever its mask lets it through, fully transparent elsewhere
// (the file checked by the suite's own reader, not the toolkit's).
TEST(IconFile, ReadsTheProgramsIconAsStored)
{
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    const std::vector<Bitmap> images = ReadIconFile(IconAsset());
    ASSERT_EQ(images.size(), 1u);
    const Bitmap& image = images.front();
    ASSERT_EQ(image.Width(), file.image.side());
    ASSERT_EQ(image.Height(), file.image.side());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // A masked pixel is expected as 0, any other as its palette colour with the top byte
            // set to 0xff, so an entry of 0x00102030 is expected as 0xff102030.
            const std::uint32_t expected = file.image.isTransparent(x, y)
                                               ? 0u
                                               : (file.image.palette[file.image.indexAt(x, y)] | 0xff000000u);
            ASSERT_EQ(image.Pixel(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(IconFile, EveryCutIsRefused)
{
    const ByteString whole = IconAsset();
    // Sizes 0 up to one less than the full size are each a strict prefix of the asset, and every
    // one must be refused.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(ReadIconFile(Left(whole, size)), EInvalidGraphic) << "cut at " << size;
}

struct MalformedIcon {
    const char* what;
    ByteString data;
    const char* message;
};
void PrintTo(const MalformedIcon& c, std::ostream* os) { *os << c.what; }

// The cases patch the asset by ICO and BMP header offsets. Offset 2 holds the type in its low half
// and the image count in its high half, so 2 | (1u << 16) gives type 2 with one image, and offset
// 18 is the image's data offset. From 22 the image header follows: the width at +4, the planes and
// bits per pixel at +12, the compression at +16 and the palette size at +32.
class IconFileMalformed : public ::testing::TestWithParam<MalformedIcon> {};

TEST_P(IconFileMalformed, IsRefusedWithWhatIsWrong)
{
    try {
        ReadIconFile(GetParam().data);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_TRUE(error.Message.starts_with("Icon file is not valid: ")) << error.Message;
        EXPECT_NE(error.Message.find(GetParam().message), String::npos) << error.Message;
    }
}

// The asset's single image starts at byte 22: its header, then 16 palette
// entries, then the pixels and the mask.
INSTANTIATE_TEST_SUITE_P(Cases, IconFileMalformed, ::testing::Values(
    MalformedIcon{"a cursor file", WithU32(IconAsset(), 2, 2 | (1u << 16)), "not an icon file"},
    MalformedIcon{"no image", Left(IconAsset(), 4) + ByteString(2, 0), "holds no image"},
    MalformedIcon{"an image past the end", WithU32(IconAsset(), 18, 700), "reaches past the end"},
    MalformedIcon{"16 bits per pixel", WithU32(IconAsset(), 22 + 12, 16u << 16 | 1), "16 bits per pixel"},
    MalformedIcon{"a compressed image", WithU32(IconAsset(), 22 + 16, 1), "compressed"},
    MalformedIcon{"a huge image", WithU32(IconAsset(), 22 + 4, 100000), "100000 x 32"},
    MalformedIcon{"a palette too large", WithU32(IconAsset(), 22 + 32, 17), "17 colours"},
    MalformedIcon{"a colour past the palette", WithU32(IconAsset(), 22 + 32, 2), "names colour"}));
