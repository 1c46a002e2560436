// How the program's JPEG picture class reads the stored streams: headers
// first, pixels once on demand, and a clear error for damaged data.
#include "Exception.h"
#include "TJPEGImage.h"
#include "jpeg_markers.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Decoding : public testing::TestWithParam<scene::Picture> {
protected:
    QByteArray stream() { return pictureStream(GetParam()); }
};

TEST_P(Decoding, LoadingReadsOnlyTheHeaders)
{
    const int before = TJPEGImage::DecodeCount();
    const auto picture = TJPEGImage::FromStream(stream());
    EXPECT_EQ(picture->Width(), 720);
    EXPECT_EQ(picture->Height(), 540);
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
}

TEST_P(Decoding, DecodesOnceAtFullSizeAndKeepsThePixels)
{
    const auto picture = TJPEGImage::FromStream(stream());
    const int before = TJPEGImage::DecodeCount();
    const QImage& first = picture->Bitmap();
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_TRUE(picture->IsDecoded());
    EXPECT_EQ(first.size(), QSize(720, 540));
    EXPECT_EQ(first.format(), QImage::Format_RGB888);
    const uchar* pixels = first.constBits();

    const QImage& again = picture->Bitmap();
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_EQ(again.constBits(), pixels) << "a repaint must reuse the decoded pixels";
}

// Decoded ahead on a thread of its own, the picture is the one a decoding
// on demand gives; let go, it is decoded again, to the same pixels.
TEST_P(Decoding, DecodedAheadOrAgainAfterLettingGoThePixelsAreTheSame)
{
    const QImage expected = TJPEGImage::FromStream(stream())->Bitmap();
    const auto picture = TJPEGImage::FromStream(stream());
    const int before = TJPEGImage::DecodeCount();
    picture->DecodeAhead();
    picture->DecodeAhead(); // once under way, asking again starts nothing
    EXPECT_TRUE(picture->IsDecodingAhead());
    EXPECT_EQ(picture->Bitmap(), expected);
    EXPECT_FALSE(picture->IsDecodingAhead());
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    picture->DecodeAhead();
    EXPECT_FALSE(picture->IsDecodingAhead()) << "decoded pixels are not decoded again";

    picture->ReleaseBitmap();
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(picture->Bitmap(), expected);
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);
    // Let go while a decoding ahead is under way: it is waited for and
    // dropped, and the pixels come from a decoding of their own.
    picture->ReleaseBitmap();
    picture->DecodeAhead();
    picture->ReleaseBitmap();
    EXPECT_FALSE(picture->IsDecodingAhead());
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(picture->Bitmap(), expected);
}

// A damaged stream decoded ahead fails where the pixels are asked for,
// with the error it would have raised there; the next request tries again.
TEST_P(Decoding, ADecodingAheadThatFailsRaisesInvalidGraphicWhenThePixelsAreAskedFor)
{
    const QByteArray whole = stream();
    const auto picture = TJPEGImage::FromStream(whole.left(whole.size() - 200));
    const int before = TJPEGImage::DecodeCount();
    picture->DecodeAhead();
    EXPECT_THROW(picture->Bitmap(), EInvalidGraphic);
    EXPECT_FALSE(picture->IsDecodingAhead());
    EXPECT_THROW(picture->Bitmap(), EInvalidGraphic);
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
}

// Every cut-off copy of a stream is refused, wherever the cut falls: in the
// headers when it is loaded, in the scan or before EOI when it is decoded.
TEST_P(Decoding, EveryTruncatedStreamRaisesInvalidGraphic)
{
    const QByteArray whole = stream();
    const int before = TJPEGImage::DecodeCount();
    for (qsizetype length = 0; length < whole.size(); length += length < 700 ? 7 : 613) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        EXPECT_THROW(TJPEGImage::FromStream(whole.left(length))->Bitmap(), EInvalidGraphic);
    }
    for (qsizetype missing : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << missing << " bytes missing at the end");
        const auto picture = TJPEGImage::FromStream(whole.left(whole.size() - missing));
        EXPECT_THROW(picture->Bitmap(), EInvalidGraphic);
        EXPECT_FALSE(picture->IsDecoded());
    }
    EXPECT_EQ(TJPEGImage::DecodeCount(), before) << "a failed decoding is no decoding";
}

qsizetype indexOfMarker(const QByteArray& stream, uint8_t marker, int occurrence = 0)
{
    qsizetype at = -1;
    const char pattern[] = {char(0xFF), char(marker)};
    for (int i = 0; i <= occurrence; ++i)
        at = stream.indexOf(QByteArray(pattern, 2), at + 1);
    return at;
}

struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
};

const std::vector<Damage> damages{
    {"not a JPEG at all", [](QByteArray& s) { s = QByteArray("\x89PNG\r\n\x1a\n", 8).repeated(40); }},
    {"SOI missing", [](QByteArray& s) { s.remove(0, 2); }},
    {"zero height in the frame header",
     [](QByteArray& s) { s[indexOfMarker(s, 0xC0) + 5] = 0, s[indexOfMarker(s, 0xC0) + 6] = 0; }},
    {"frame of an unsupported process (lossless)",
     [](QByteArray& s) { s[indexOfMarker(s, 0xC0) + 1] = char(0xC3); }},
    {"quantisation table 1 never defined",
     [](QByteArray& s) { s[indexOfMarker(s, 0xDB, 1) + 4] = 2; }},
    {"Huffman table lengths that overflow",
     [](QByteArray& s) { s[indexOfMarker(s, 0xC4) + 5] = char(0x40); }},
    {"restart markers out of turn",
     [](QByteArray& s) { s[indexOfMarker(s, 0xD3) + 1] = char(0xD6); }},
    {"part of an interval cut out",
     [](QByteArray& s) {
         const qsizetype from = indexOfMarker(s, 0xD2) + 2;
         s.remove(from, (indexOfMarker(s, 0xD3) - from) / 2);
     }},
    {"a foreign marker inside the scan",
     [](QByteArray& s) { s.insert(indexOfMarker(s, 0xD5) + 40, QByteArray("\xFF\xC8\x00\x04\x00\x00", 6)); }},
    {"scan ends without EOI, garbage follows",
     [](QByteArray& s) { s.chop(2), s.append(QByteArray(64, char(0x55))); }},
};

TEST_P(Decoding, DamagedStreamsRaiseInvalidGraphic)
{
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        QByteArray damaged = stream();
        damage.apply(damaged);
        EXPECT_THROW(TJPEGImage::FromStream(damaged)->Bitmap(), EInvalidGraphic);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Decoding, testing::ValuesIn(scene::pictures().begin(),
                                                               scene::pictures().end()),
                         [](const auto& test) { return pictureName(test.param); });

} // namespace
