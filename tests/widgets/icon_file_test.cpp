/*
 * Checks that ReadIconFile turns the program's icon into exactly one image, matching pixel for
 * pixel what the suite's own reader finds in the same file. It also checks that ReadIconFile
 * throws EInvalidGraphic for every truncated prefix and for a set of copies with one field
 * patched. IconAsset loads the file as a QByteArray. WithU32 returns a copy with one little-endian
 * 32-bit word overwritten, so each malformed case breaks a single header field. Those cases also
 * check the error text's common prefix and a phrase naming what is wrong.
 */
#include "Exception.h"
#include "IconFile.h"
#include "file_bytes.h"
#include "ico_reader.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray IconAsset()
{
    const Bytes bytes = readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico");
    // Copies the Bytes buffer into a QByteArray of the same length, since ReadIconFile takes Qt
    // bytes.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Takes data by value, so every case patches its own copy of the asset; bytes at to at + 3 must
// lie inside it, e.g. at 18 overwrites bytes 18 to 21.
QByteArray WithU32(QByteArray data, qsizetype at, quint32 value)
{
    qToLittleEndian(value, data.data() + at);
    return data;
}

} // namespace

// The program's icon as the toolkit reads it: the file's palette colour,
// opaque, wherever its mask lets it through, fully transparent elsewhere
// (the file checked by the suite's own reader, not the toolkit's).
TEST(IconFile, ReadsTheProgramsIconAsStored)
{
    // The reference decoding comes from readIco, not from ReadIconFile, so both can't share one
    // mistake.
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    const QList<QImage> images = ReadIconFile(IconAsset());
    ASSERT_EQ(images.size(), 1);
    const QImage& image = images.front();
    ASSERT_EQ(image.size(), QSize(file.image.side(), file.image.side()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Masked pixels must be 0, i.e. transparent black; others take the palette colour with
            // alpha forced opaque, so an entry 0x00336699 is expected as 0xff336699.
            const QRgb expected = file.image.isTransparent(x, y)
                                      ? 0u
                                      : (file.image.palette[file.image.indexAt(x, y)] | 0xff000000u);
            ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(IconFile, EveryCutIsRefused)
{
    const QByteArray whole = IconAsset();
    // Runs every prefix length from 0, the empty input, up to one byte short of the whole file;
    // each must throw, not read past the end.
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_THROW(ReadIconFile(whole.left(size)), EInvalidGraphic) << "cut at " << size;
}

// what names the case in test output, data is the bytes to read, and message is a phrase the error
// text must contain.
struct MalformedIcon {
    const char* what;
    QByteArray data;
    const char* message;
};
// Lets gtest print the case by its name instead of dumping its bytes.
void PrintTo(const MalformedIcon& c, std::ostream* os) { *os << c.what; }

class IconFileMalformed : public ::testing::TestWithParam<MalformedIcon> {};

TEST_P(IconFileMalformed, IsRefusedWithWhatIsWrong)
{
    // If ReadIconFile returns, FAIL marks the case; any other exception type escapes the catch and
    // gtest reports it as an error.
    try {
        ReadIconFile(GetParam().data);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_TRUE(error.Message.startsWith("Icon file is not valid: ")) << error.Message.toStdString();
        EXPECT_TRUE(error.Message.contains(QLatin1String(GetParam().message)))
            << error.Message.toStdString();
    }
}

// The asset's single image starts at byte 22: its header, then 16 palette
// entries, then the pixels and the mask.
INSTANTIATE_TEST_SUITE_P(Cases, IconFileMalformed, ::testing::Values(
    MalformedIcon{"a cursor file", WithU32(IconAsset(), 2, 2 | (1u << 16)), "not an icon file"},
    MalformedIcon{"no image", IconAsset().left(4) + QByteArray(2, '\0'), "holds no image"},
    MalformedIcon{"an image past the end", WithU32(IconAsset(), 18, 700), "reaches past the end"},
    MalformedIcon{"16 bits per pixel", WithU32(IconAsset(), 22 + 12, 16u << 16 | 1), "16 bits per pixel"},
    MalformedIcon{"a compressed image", WithU32(IconAsset(), 22 + 16, 1), "compressed"},
    MalformedIcon{"a huge image", WithU32(IconAsset(), 22 + 4, 100000), "100000 x 32"},
    MalformedIcon{"a palette too large", WithU32(IconAsset(), 22 + 32, 17), "17 colours"},
    MalformedIcon{"a colour past the palette", WithU32(IconAsset(), 22 + 32, 2), "names colour"}));
