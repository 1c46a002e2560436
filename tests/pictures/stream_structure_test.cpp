// The stored JPEG streams, read marker by marker.
#include "jpeg_markers.h"
#include "picture_files.h"

#include <gtest/gtest.h>

using jpegtest::Segment;
using jpegtest::Stream;

namespace {

// Segment kinds by marker code, as the tests compare them with Segment::marker.
constexpr uint8_t SOI = 0xD8, APP0 = 0xE0, COM = 0xFE, DQT = 0xDB, SOF0 = 0xC0, DHT = 0xC4,
                  DRI = 0xDD, SOS = 0xDA, EOI = 0xD9;

// ITU-T T.81 Annex K, tables K.1 and K.2, in natural (row by row) order.
constexpr int annexKLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int annexKChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// DQT lists the entries in zigzag order; this is the natural index of each.
constexpr int zigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
// Annex K, K.3: the code-length counts of the example Huffman tables.
const std::map<std::pair<int, int>, std::array<int, 16>> annexKCounts{
    {{0, 0}, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 0}, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}},
    {{0, 1}, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {{1, 1}, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}},
};

// Builds a DQT payload the way the stream should hold it: the id byte, then the 64 entries taken
// in zigzag order, each as (basic + 1) / 2. For luminance the first three are basic[0] = 16 → 8,
// basic[1] = 11 → 6 and basic[8] = 12 → 6. No entry goes above 61, so the byte cast loses nothing.
std::vector<uint8_t> qualityScaled(const int (&basic)[64], uint8_t tableId)
{
    // Quality 75 on the IJG scale: each entry halved, halves rounded up.
    std::vector<uint8_t> payload{tableId};   // 8-bit precision, table id
    for (int i = 0; i < 64; ++i)
        payload.push_back(static_cast<uint8_t>((basic[zigzag[i]] + 1) / 2));
    return payload;
}

// Every segment with the given marker, in stream order. The pointers point into stream, so they
// are only valid while it lives.
std::vector<const Segment*> segmentsOf(const Stream& stream, uint8_t marker)
{
    std::vector<const Segment*> found;
    for (const Segment& segment : stream.segments)
        if (segment.marker == marker)
            found.push_back(&segment);
    return found;
}

// There is one instance per picture. SetUp parses that picture's stored bytes again before each
// test, so no test sees another's Stream.
class StoredStream : public testing::TestWithParam<scene::Picture> {
protected:
    void SetUp() override { stream = jpegtest::readStream(pictureStream(GetParam())); }
    Stream stream;
};

TEST_P(StoredStream, SegmentsComeInTheFixedOrder)
{
    std::vector<uint8_t> markers;
    for (const Segment& segment : stream.segments)
        markers.push_back(segment.marker);
    // The full list is compared, so any missing, extra or moved segment shows up here. The tests
    // below use at(0), which throws on an absent segment.
    EXPECT_EQ(markers, (std::vector<uint8_t>{SOI, APP0, COM, DQT, DQT, SOF0, DHT, DHT, DHT, DHT,
                                             DRI, SOS, EOI}));
    EXPECT_TRUE(stream.endsAtEoi) << "bytes follow EOI";

    std::vector<uint8_t> tableIds;
    // A DQT payload starts with the precision-and-id byte, so 0x00 and 0x01 mean 8-bit tables 0
    // and 1.
    for (const Segment* dqt : segmentsOf(stream, DQT))
        tableIds.push_back(dqt->payload.at(0));
    EXPECT_EQ(tableIds, (std::vector<uint8_t>{0x00, 0x01}));
    std::vector<uint8_t> huffmanIds;
    for (const Segment* dht : segmentsOf(stream, DHT))
        huffmanIds.push_back(dht->payload.at(0));
    // In a DHT id byte the high nibble is the class (0 DC, 1 AC) and the low nibble is the table,
    // so 0x10 is AC table 0.
    EXPECT_EQ(huffmanIds, (std::vector<uint8_t>{0x00, 0x10, 0x01, 0x11}))
        << "one table a segment: DC 0, AC 0, DC 1, AC 1";
}

TEST_P(StoredStream, JfifHeaderIsVersion101At72DpiWithoutThumbnail)
{
    const std::vector<uint8_t> expected{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 72, 0, 72, 0, 0};
    EXPECT_EQ(segmentsOf(stream, APP0).at(0)->payload, expected);
}

TEST_P(StoredStream, CommentNamesTheArtworkToolIn26Bytes)
{
    const std::vector<uint8_t>& text = segmentsOf(stream, COM).at(0)->payload;
    EXPECT_EQ(text.size(), 26u);
    EXPECT_NE(std::string(text.begin(), text.end()).find("velmarin-artwork"), std::string::npos);
}

TEST_P(StoredStream, QuantisationTablesAreAnnexKScaledForQuality75)
{
    const auto dqt = segmentsOf(stream, DQT);
    ASSERT_EQ(dqt.size(), 2u);
    EXPECT_EQ(dqt[0]->payload, qualityScaled(annexKLuminance, 0));
    EXPECT_EQ(dqt[1]->payload, qualityScaled(annexKChrominance, 1));
}

TEST_P(StoredStream, FrameIsBaseline8Bit720x540SampledFourTwoZero)
{
    // Height comes before width, each big-endian: 540 gives bytes 2 and 28, and 720 gives 2 and
    // 208. Y is sampled 2 x 2 and both chroma components 1 x 1, which makes each MCU 16 x 16
    // pixels.
    const std::vector<uint8_t> expected{
        8,                 // bits a sample
        540 >> 8, 540 & 255, 720 >> 8, 720 & 255,
        3,                 // components: id, sampling (h << 4 | v), quantisation table
        1, 0x22, 0,
        2, 0x11, 1,
        3, 0x11, 1};
    EXPECT_EQ(segmentsOf(stream, SOF0).at(0)->payload, expected);
}

TEST_P(StoredStream, OneScanInterleavesAllComponents)
{
    // Y with Huffman tables 0, Cb and Cr with tables 1; full spectrum.
    const std::vector<uint8_t> expected{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    // After the three component entries come spectral selection 0 to 63 and successive
    // approximation 0.
    EXPECT_EQ(segmentsOf(stream, SOS).at(0)->payload, expected);
}

TEST_P(StoredStream, RestartMarkersEvery40Mcus)
{
    EXPECT_EQ(segmentsOf(stream, DRI).at(0)->payload, (std::vector<uint8_t>{0, 40}));
    // Restart markers sit only between intervals, so 39 intervals need 38 of them. They cycle
    // through 0xD0 to 0xD7, so marker 9 is 0xD1.
    ASSERT_EQ(stream.restartMarkers.size(), 38u);
    for (size_t i = 0; i < stream.restartMarkers.size(); ++i)
        EXPECT_EQ(stream.restartMarkers[i], 0xD0 + i % 8) << "restart marker " << i;

    // 45 x 34 MCUs of 16 x 16 pixels: 38 full intervals and a last one of 10.
    std::vector<int> expected(38, 40);
    expected.push_back(10);
    // 45 x 34 = 1530 = 38 x 40 + 10. The 34 is 540 / 16 = 33.75 rounded up, because the last MCU
    // row is padded.
    EXPECT_EQ(jpegtest::walkScan(stream).mcusPerInterval, expected);
}

TEST_P(StoredStream, HuffmanTablesAreOptimisedForThisPicture)
{
    const auto tables = jpegtest::huffmanTables(stream);
    const jpegtest::ScanWalk walk = jpegtest::walkScan(stream);
    ASSERT_EQ(tables.size(), 4u);
    for (const auto& [key, table] : tables) {
        SCOPED_TRACE(testing::Message() << "class " << key.first << ", table " << key.second);
        // Count arrays equal to the example would mean the example table was kept.
        EXPECT_NE(table.counts, annexKCounts.at(key)) << "the Annex K example table";
        // An optimised table codes exactly the symbols the picture uses.
        const auto& uses = walk.symbolUses.at(key);
        // Equal sizes, plus a use for each table symbol, make the two sets the same as long as the
        // table lists each symbol once.
        EXPECT_EQ(uses.size(), table.symbols.size());
        for (uint8_t symbol : table.symbols)
            EXPECT_GT(uses.count(symbol), 0u) << "unused symbol " << int(symbol);
    }
}

// One suite per picture in scene::pictures(), named by pictureName so a failure points at the
// file.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredStream, testing::ValuesIn(scene::pictures().begin(),
                                                                   scene::pictures().end()),
                         [](const auto& test) { return pictureName(test.param); });

} // namespace
