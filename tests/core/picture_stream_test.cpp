/*
 * Tests reading a picture stream: a class name after a one-byte length (10 for TJPEGImage), a
 * 32-bit byte count, then the JPEG data. A well-formed stream gives a TJPEGImage whose size is
 * known before decoding and which shares the stream's buffer, and each malformed stream throws
 * EInvalidGraphic.
 */
#include "core/Exception.h"
#include "core/PictureStream.h"
#include "bytes_builder.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

namespace {

ByteString Asset(const char* name) { return readFileBytes(std::string(VELMARIN_ASSETS "/") + name); }

ByteString PictureStream(const ByteString& jpeg, std::int64_t count)
{
    // count is taken as a separate argument so that cases can give a count that does not match the
    // data, such as one byte more or one byte less.
    return Raw("\x0aTJPEGImage") + Le32(std::uint32_t(count)) + jpeg;
}

} // namespace

TEST(PictureStream, ReadsTheJpegHeaderWithoutDecoding)
{
    const ByteString jpeg = Asset("pictures/greeting.jpg");
    const auto picture = ReadPictureStream(SharedBytes::Copy(PictureStream(jpeg, jpeg.size())));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 720);
    EXPECT_EQ(picture->Height(), 540);
    EXPECT_FALSE(picture->IsDecoded());
}

// The picture keeps the stream's bytes alive, and decodes from them long
// after the value it was read from is gone.
TEST(PictureStream, ThePictureSharesTheStreamsBytes)
{
    const ByteString jpeg = Asset("pictures/greeting.jpg");
    std::unique_ptr<TJPEGImage> picture;
    {
        const SharedBytes stream = SharedBytes::Copy(PictureStream(jpeg, jpeg.size()));
        picture = ReadPictureStream(stream);
        // A use count of 2 means the local stream and the picture hold the same owner.
        EXPECT_EQ(stream.owner.use_count(), 2) << "the JPEG data is not copied";
    }
    // By now the stream has gone out of scope, and only the picture keeps the buffer alive, yet
    // decoding still works from it.
    EXPECT_EQ(picture->Bitmap().Width(), 720);
}

TEST(PictureStream, RefusesMalformedStreams)
{
    const ByteString jpeg = Asset("pictures/greeting.jpg");
    const ByteString cases[] = {
        ByteString(),
        Raw("\x0aTJPEG"),                                  // name cut short
        Raw("\x0aTBitmapXYZ") + Le32(jpeg.size()) + jpeg, // another class
        Raw("\x0aTJPEGImage\x01\x02"),                     // count cut short
        PictureStream(jpeg, jpeg.size() + 1),              // data cut short
        PictureStream(jpeg, jpeg.size() - 1),              // data too long
        PictureStream(Raw("not a jpeg"), 10),
    };
    // A failure prints only the stream's first 16 bytes, enough to tell the cases apart.
    for (const ByteString& stream : cases)
        EXPECT_THROW(ReadPictureStream(SharedBytes::Copy(stream)), EInvalidGraphic)
            << ::testing::PrintToString(Left(stream, 16));
}

TEST(PictureStream, AnUnknownClassIsNamedPrintably)
{
    try {
        // The length byte 0x0b covers all 11 bytes of the name, so the whole name reaches the
        // message, where bytes that are not printable appear as % and two uppercase hex digits.
        ReadPictureStream(SharedBytes::Copy(Raw("\x0bTBitmap \x01\xffZ") + Le32(0)));
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message, "Unknown picture class 'TBitmap %01%FFZ'");
    }
}
