// How the program's JPEG picture class reads the stored streams: headers
// first, pixels once on demand, and a clear error for damaged data. On the
// toolkit's core alone, as the program's readers are.
#include "core/Exception.h"
#include "core/TJPEGImage.h"
#include "file_bytes.h"
#include "scene_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>

namespace scene {
// Names a picture in test messages instead of dumping its bytes.
inline void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.fileName; }
} // namespace scene

namespace {

using Stream = std::vector<std::uint8_t>;

// The picture's file in the folder laid out like assets/ that the tests
// check, from the environment variable VELMARIN_ASSETS.
Stream pictureStream(const scene::Picture& picture)
{
    const char* folder = std::getenv("VELMARIN_ASSETS");
    if (!folder || !*folder)
        throw std::runtime_error("VELMARIN_ASSETS must name the folder to check");
    return readFileBytes(std::filesystem::path(folder) / "pictures" / picture.fileName);
}

std::string pictureName(const scene::Picture& picture)
{
    return std::string(picture.fileName.substr(0, picture.fileName.find('.')));
}

// The picture reads the stream where it lies, as the program's pictures
// do from the program's own data.
std::unique_ptr<TJPEGImage> FromStream(const Stream& stream)
{
    return TJPEGImage::FromStream(SharedBytes::Copy(stream));
}

Stream left(const Stream& stream, std::size_t length)
{
    return Stream(stream.begin(), stream.begin() + std::min(length, stream.size()));
}

class Decoding : public testing::TestWithParam<scene::Picture> {
protected:
    Stream stream() { return pictureStream(GetParam()); }
};

TEST_P(Decoding, LoadingReadsOnlyTheHeaders)
{
    const int before = TJPEGImage::DecodeCount();
    const auto picture = FromStream(stream());
    EXPECT_EQ(picture->Width(), 720);
    EXPECT_EQ(picture->Height(), 540);
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
}

TEST_P(Decoding, DecodesOnceAtFullSizeAndKeepsThePixels)
{
    const auto picture = FromStream(stream());
    const int before = TJPEGImage::DecodeCount();
    const Bitmap& first = picture->Bitmap();
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_TRUE(picture->IsDecoded());
    EXPECT_EQ(first.Width(), 720);
    EXPECT_EQ(first.Height(), 540);
    EXPECT_EQ(first.Format(), PixelFormat::Rgb24);
    const std::uint8_t* pixels = first.Bits();

    const Bitmap& again = picture->Bitmap();
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_EQ(again.Bits(), pixels) << "a repaint must reuse the decoded pixels";
}

// Decoded ahead on a thread of its own, the picture is the one a decoding
// on demand gives; let go, it is decoded again, to the same pixels.
TEST_P(Decoding, DecodedAheadOrAgainAfterLettingGoThePixelsAreTheSame)
{
    const Bitmap expected = FromStream(stream())->Bitmap();
    const auto picture = FromStream(stream());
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
    const Stream whole = stream();
    const auto picture = FromStream(left(whole, whole.size() - 200));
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
    const Stream whole = stream();
    const int before = TJPEGImage::DecodeCount();
    for (std::size_t length = 0; length < whole.size(); length += length < 700 ? 7 : 613) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        EXPECT_THROW(FromStream(left(whole, length))->Bitmap(), EInvalidGraphic);
    }
    for (std::size_t missing : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << missing << " bytes missing at the end");
        const auto picture = FromStream(left(whole, whole.size() - missing));
        EXPECT_THROW(picture->Bitmap(), EInvalidGraphic);
        EXPECT_FALSE(picture->IsDecoded());
    }
    EXPECT_EQ(TJPEGImage::DecodeCount(), before) << "a failed decoding is no decoding";
}

// Where the marker's 0xFF starts, the occurrence-th time from the start;
// the stream's end when it does not occur.
std::size_t indexOfMarker(const Stream& stream, uint8_t marker, int occurrence = 0)
{
    const std::uint8_t pattern[] = {0xFF, marker};
    auto at = stream.begin() - 1;
    for (int i = 0; i <= occurrence; ++i)
        at = std::search(at + 1, stream.end(), std::begin(pattern), std::end(pattern));
    return std::size_t(at - stream.begin());
}

struct Damage {
    const char* what;
    std::function<void(Stream&)> apply;
};

const std::vector<Damage> damages{
    {"not a JPEG at all",
     [](Stream& s) {
         const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
         s.clear();
         for (int i = 0; i < 40; ++i)
             s.insert(s.end(), std::begin(png), std::end(png));
     }},
    {"SOI missing", [](Stream& s) { s.erase(s.begin(), s.begin() + 2); }},
    {"zero height in the frame header",
     [](Stream& s) { s.at(indexOfMarker(s, 0xC0) + 5) = 0, s.at(indexOfMarker(s, 0xC0) + 6) = 0; }},
    {"frame of an unsupported process (lossless)",
     [](Stream& s) { s.at(indexOfMarker(s, 0xC0) + 1) = 0xC3; }},
    {"quantisation table 1 never defined",
     [](Stream& s) { s.at(indexOfMarker(s, 0xDB, 1) + 4) = 2; }},
    {"Huffman table lengths that overflow",
     [](Stream& s) { s.at(indexOfMarker(s, 0xC4) + 5) = 0x40; }},
    {"restart markers out of turn",
     [](Stream& s) { s.at(indexOfMarker(s, 0xD3) + 1) = 0xD6; }},
    {"part of an interval cut out",
     [](Stream& s) {
         const std::size_t from = indexOfMarker(s, 0xD2) + 2;
         const std::size_t count = (indexOfMarker(s, 0xD3) - from) / 2;
         s.erase(s.begin() + from, s.begin() + from + count);
     }},
    {"a foreign marker inside the scan",
     [](Stream& s) {
         const std::uint8_t marker[] = {0xFF, 0xC8, 0x00, 0x04, 0x00, 0x00};
         s.insert(s.begin() + indexOfMarker(s, 0xD5) + 40, std::begin(marker), std::end(marker));
     }},
    {"scan ends without EOI, garbage follows",
     [](Stream& s) { s.resize(s.size() - 2), s.insert(s.end(), 64, 0x55); }},
};

TEST_P(Decoding, DamagedStreamsRaiseInvalidGraphic)
{
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Stream damaged = stream();
        damage.apply(damaged);
        EXPECT_THROW(FromStream(damaged)->Bitmap(), EInvalidGraphic);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Decoding, testing::ValuesIn(scene::pictures().begin(),
                                                               scene::pictures().end()),
                         [](const auto& test) { return pictureName(test.param); });

} // namespace
