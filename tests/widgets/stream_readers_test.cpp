/*
 * Feeds TImageList the wait dialog's spinner strip the way a form resource's Bitmap property
 * would. The stream holds the colour bitmap's byte size, then an image count, then the colour BMP,
 * then the mask BMP. The cell size has to be read first, so SpinnerList sets it before any stream.
 * One test checks that the 200 x 50 strip becomes four 50 x 50 frames equal to the colour bitmap's
 * cells, and that out-of-range indexes give a null bitmap. The parameterized test damages one part
 * of the stream per case and requires EInvalidGraphic, with the frames loaded earlier left
 * unchanged.
 */
#include "QtConvert.h"
#include "core/Exception.h"
#include "core/FormValue.h"
#include "core/TImageList.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Asset(const char* name)
{
    QFile file(QStringLiteral(VELMARIN_ASSETS "/") + QLatin1String(name));
    // A missing asset is recorded as a failure and readAll then yields empty bytes, so the test
    // goes on and fails on the sizes instead of stopping here.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Gives four bytes with the low byte first, e.g. 4 becomes 04 00 00 00.
QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The wait dialog's strip as its form resource holds it.
QByteArray SpinnerStream()
{
    const QByteArray color = Asset("spinner/spinner-colour.bmp");
    // The colour bitmap starts at byte 8, after the two counts, which is the base the damage cases
    // add their offsets to.
    return Le32(color.size()) + Le32(4) + color + Asset("spinner/spinner-mask.bmp");
}

ByteView View(const QByteArray& bytes)
{
    // The view points into bytes' own storage, so it is only valid while that array lives;
    // ReadStream copies it at once.
    return AsBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Answers every event lookup with an empty handler, as image list properties wire no events.
struct NoEvents : PublishedHandlers {
    TNotifyEvent Event(const String&, int) override { return {}; }
};

// The cell size as a resource sets it, which comes before the bitmap.
void SetCellSize(TImageList& list, int width, int height)
{
    FormValue w, h;
    w.integer = width;
    h.integer = height;
    NoEvents reader;
    list.ReadProperty("Width", w, reader);
    list.ReadProperty("Height", h, reader);
}

// The stream as the resource's Bitmap property gives it.
void ReadStream(TImageList& list, const QByteArray& stream)
{
    FormValue bitmap;
    bitmap.kind = FormValue::Kind::Binary;
    // Copied so the list owns its bytes and does not depend on the local stream.
    bitmap.bytes = SharedBytes::Copy(View(stream));
    NoEvents reader;
    list.ReadProperty("Bitmap", bitmap, reader);
}

std::unique_ptr<TImageList> SpinnerList(int width = 50, int height = 50)
{
    auto list = std::make_unique<TImageList>();
    // The default of 50 x 50 matches the strip's cells: 200 / 50 gives the four frames.
    SetCellSize(*list, width, height);
    return list;
}

} // namespace

TEST(ImageListStream, CutsTheStripIntoFourFramesThatShowTheColorImageOnBlack)
{
    auto list = SpinnerList();
    ReadStream(*list, SpinnerStream());
    ASSERT_EQ(list->Count(), 4);
    // Transparent pixels are pure black in the color image, and the list
    // draws them in its background color, black: each frame is exactly
    // its cell of the color bitmap.
    const QImage strip = QImage::fromData(Asset("spinner/spinner-colour.bmp"), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(strip.size(), QSize(200, 50));
    for (int i = 0; i < 4; ++i) {
        const QImage frame = ToQImage(list->Frame(i));
        ASSERT_EQ(frame.size(), QSize(50, 50));
        EXPECT_EQ(frame, strip.copy(50 * i, 0, 50, 50)) << "frame " << i;
    }
    // Both one past the last index and a negative index give a null bitmap, not an error.
    EXPECT_TRUE(list->Frame(4).IsNull());
    EXPECT_TRUE(list->Frame(-1).IsNull());
}

struct BadStream {
    const char* what;
    // Takes the good stream by value and returns its damaged copy.
    std::function<QByteArray(QByteArray)> damage;
    // Set after the good strip is loaded; only the last case changes it, to 30, which does not
    // divide the 200-pixel strip (200 / 30 leaves 20).
    int cellWidth;
};
void PrintTo(const BadStream& c, std::ostream* os) { *os << c.what; }

class ImageListStreamRefuses : public ::testing::TestWithParam<BadStream> {};

// The list holds the good strip when the damaged stream comes, and still
// holds it, frame for frame, afterwards.
TEST_P(ImageListStreamRefuses, WithAClearErrorAndKeepsItsImages)
{
    auto list = SpinnerList();
    ReadStream(*list, SpinnerStream());
    ASSERT_EQ(list->Count(), 4);
    // Frames are copied before the bad read so they can be compared afterwards.
    std::vector<Bitmap> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(list->Frame(i));
    SetCellSize(*list, GetParam().cellWidth, 50);

    EXPECT_THROW(ReadStream(*list, GetParam().damage(SpinnerStream())), EInvalidGraphic) << GetParam().what;
    ASSERT_EQ(list->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->Frame(i), before.at(i)) << "frame " << i;
}

// Offsets 8 + 18 and 8 + 30 fall on the colour bitmap's header fields for width and compression,
// as the BMP format places them after its 14-byte file header.
INSTANTIATE_TEST_SUITE_P(Cases, ImageListStreamRefuses, ::testing::Values(
    BadStream{"counts cut short", [](QByteArray s) { return s.left(6); }, 50},
    BadStream{"colour count past the end", [](QByteArray s) { return Le32(999999) + s.mid(4); }, 50},
    BadStream{"colour count too small", [](QByteArray s) { return Le32(40000) + s.mid(4); }, 50},
    BadStream{"more images than cells", [](QByteArray s) { return s.left(4) + Le32(5) + s.mid(8); }, 50},
    BadStream{"no images", [](QByteArray s) { return s.left(4) + Le32(0) + s.mid(8); }, 50},
    BadStream{"mask cut short", [](QByteArray s) { return s.left(s.size() - 100); }, 50},
    BadStream{"bytes after the mask", [](QByteArray s) { return s + "x"; }, 50},
    BadStream{"mask missing", [](QByteArray s) { return s.left(8 + 40054); }, 50},
    BadStream{"colour bitmap as the mask", [](QByteArray s) { return s.left(8 + 40054) + s.mid(8, 40054); }, 50},
    BadStream{"not a bitmap", [](QByteArray s) { s[8] = 'X'; return s; }, 50},
    BadStream{"compressed bitmap", [](QByteArray s) { s[8 + 30] = 1; return s; }, 50},
    BadStream{"huge width", [](QByteArray s) { qToLittleEndian<qint32>(1 << 30, s.data() + 8 + 18); return s; }, 50},
    BadStream{"cells that do not divide", [](QByteArray s) { return s; }, 30}));
