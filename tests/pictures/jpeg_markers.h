#pragma once
// A small reader of JPEG streams for the tests: it splits a stream into its
// marker segments and walks the entropy-coded data with the stream's own
// Huffman tables, independently of libjpeg, so that the tests see the
// stream as it is written and not as libjpeg chooses to present it.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace jpegtest {

struct MalformedStream : std::runtime_error { using std::runtime_error::runtime_error; };

struct Segment {
    uint8_t marker;                // the byte after 0xFF, e.g. 0xD8 for SOI
    std::vector<uint8_t> payload;  // without the length field
};

struct Stream {
    std::vector<Segment> segments;         // SOI to SOS, then EOI
    std::vector<uint8_t> restartMarkers;   // 0xD0..0xD7 in the order met
    // The entropy-coded data between restart markers, byte stuffing removed.
    std::vector<std::vector<uint8_t>> intervals;
    bool endsAtEoi = false;                // EOI is the stream's last two bytes
};

// Throws MalformedStream when the stream does not hold a scan.
Stream readStream(const QByteArray& bytes);

struct HuffmanTable {
    std::array<int, 16> counts{};   // number of codes of each length 1..16
    std::vector<uint8_t> symbols;
};
// DHT contents by (class, id): class 0 is DC, 1 is AC.
std::map<std::pair<int, int>, HuffmanTable> huffmanTables(const Stream& stream);

struct ScanWalk {
    std::vector<int> mcusPerInterval;
    // How often each symbol of each table was decoded, by (class, id).
    std::map<std::pair<int, int>, std::map<uint8_t, int>> symbolUses;
};
// Decodes the Huffman codes of a baseline, interleaved scan and counts
// MCUs and symbols; coefficients are skipped, not reconstructed.
ScanWalk walkScan(const Stream& stream);

} // namespace jpegtest
