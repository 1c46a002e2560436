/*
 * Splits a JPEG byte array into its marker segments up to SOS, gathers the entropy-coded data into
 * restart intervals with byte stuffing undone, and then walks those intervals with the stream's
 * own DHT tables. readStream must run first; huffmanTables and walkScan only read the Stream it
 * fills. walkScan joins scanComponents, which takes sampling factors from SOF0 and table choices
 * from SOS, with one BitReader per interval and a HuffmanDecoder per symbol, counting MCUs and
 * symbol uses. The structural faults it detects throw MalformedStream.
 */
#include "jpeg_markers.h"

namespace jpegtest {
namespace {

constexpr uint8_t SOI = 0xD8, EOI = 0xD9, SOS = 0xDA, DHT = 0xC4, SOF0 = 0xC0;

bool isRestart(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Throws when no segment has the marker, so a stream whose frame is not SOF0 fails in
// scanComponents.
const Segment& firstSegment(const Stream& stream, uint8_t marker)
{
    for (const Segment& segment : stream.segments)
        if (segment.marker == marker)
            return segment;
    throw MalformedStream("segment missing");
}

// Reads the entropy-coded data from `at` up to the first marker that is not
// a restart marker; returns the position of that marker.
size_t readEntropyData(const QByteArray& bytes, size_t at, Stream& stream)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[qsizetype(i)]); };
    const size_t size = static_cast<size_t>(bytes.size());
    // The first interval opens before any restart marker, so a scan without restarts gives exactly
    // one interval.
    stream.intervals.emplace_back();
    while (at < size) {
        const uint8_t b = byte(at);
        if (b != 0xFF) {
            stream.intervals.back().push_back(b);
            ++at;
            continue;
        }
        // A lone 0xFF as the last byte can be neither stuffed data nor a marker.
        if (at + 1 >= size)
            throw MalformedStream("stream ends inside the scan");
        const uint8_t next = byte(at + 1);
        if (next == 0x00) {             // a stuffed 0xFF data byte
            stream.intervals.back().push_back(0xFF);
            at += 2;
        } else if (isRestart(next)) {
            stream.restartMarkers.push_back(next);
            stream.intervals.emplace_back();
            at += 2;
        } else if (next == 0xFF) {      // fill byte before a marker
            ++at;
        } else {
            // The position of the marker's 0xFF, which lets readStream check the byte after it for
            // EOI.
            return at;
        }
    }
    throw MalformedStream("stream ends inside the scan");
}

// Reads bits from the top of each byte down. It keeps a reference to the interval, which must
// outlive the reader.
class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    size_t bitsLeft() const { return m_bytes.size() * 8 - m_position; }
    int bit()
    {
        if (bitsLeft() == 0)
            throw MalformedStream("interval ends inside an MCU");
        // Example: position 10 reads byte 1, shifted right by 5, which is its third bit from the
        // top.
        const int value = (m_bytes[m_position / 8] >> (7 - m_position % 8)) & 1;
        ++m_position;
        return value;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            bit();
    }
    // True when only the 1-bits that pad an interval to a whole byte remain.
    bool onlyPaddingLeft() const
    {
        if (bitsLeft() >= 8)
            return false;
        for (size_t p = m_position; p < m_bytes.size() * 8; ++p)
            if (((m_bytes[p / 8] >> (7 - p % 8)) & 1) == 0)
                return false;
        return true;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_position = 0;
};

// Canonical Huffman decoding: code grows one bit per length, first is the first code of the
// current length, and index counts the symbols of shorter lengths. With counts[1] = 2, the bits 00
// and 01 give symbols 0 and 1; otherwise first becomes 4 for the 3-bit codes.
class HuffmanDecoder {
public:
    explicit HuffmanDecoder(const HuffmanTable& table) : m_table(table) {}
    uint8_t decode(BitReader& bits) const
    {
        int code = 0, first = 0, index = 0;
        for (int length = 0; length < 16; ++length) {
            code = code << 1 | bits.bit();
            const int count = m_table.counts[length];
            if (code - first < count)
                return m_table.symbols.at(size_t(index + code - first));
            index += count;
            first = (first + count) << 1;
        }
        throw MalformedStream("no Huffman code matches");
    }

private:
    const HuffmanTable& m_table;
};

// blocks is the number of 8x8 blocks per MCU, the horizontal times the vertical sampling factor.
struct ScanComponent { int blocks; int dcTable; int acTable; };

std::vector<ScanComponent> scanComponents(const Stream& stream)
{
    const std::vector<uint8_t>& frame = firstSegment(stream, SOF0).payload;
    const std::vector<uint8_t>& scan = firstSegment(stream, SOS).payload;
    std::map<int, int> blocksOf;
    // SOF0 payload: component count at byte 5, then an id, sampling and quantisation byte for each
    // component. Sampling 0x22 gives 4 blocks, 0x11 gives 1.
    for (int c = 0; c < frame.at(5); ++c) {
        const uint8_t sampling = frame.at(size_t(6 + 3 * c + 1));
        blocksOf[frame.at(size_t(6 + 3 * c))] = (sampling >> 4) * (sampling & 15);
    }
    std::vector<ScanComponent> components;
    // SOS payload: a count, then an id and a byte per component with the DC table in the high
    // nibble and the AC table in the low one; order follows the scan.
    for (int c = 0; c < scan.at(0); ++c) {
        const uint8_t tables = scan.at(size_t(1 + 2 * c + 1));
        components.push_back({blocksOf.at(scan.at(size_t(1 + 2 * c))), tables >> 4, tables & 15});
    }
    return components;
}

} // namespace

// The two length bytes count themselves, so a length of 67 leaves 65 payload bytes.
Stream readStream(const QByteArray& bytes)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[qsizetype(i)]); };
    const size_t size = static_cast<size_t>(bytes.size());
    if (size < 4 || byte(0) != 0xFF || byte(1) != SOI)
        throw MalformedStream("no SOI at the start");
    Stream stream;
    stream.segments.push_back({SOI, {}});
    size_t at = 2;
    for (;;) {
        // Every segment before SOS must carry a length; a bare marker here is refused.
        if (at + 4 > size || byte(at) != 0xFF)
            throw MalformedStream("expected a marker segment");
        const uint8_t marker = byte(at + 1);
        const size_t length = size_t(byte(at + 2)) << 8 | byte(at + 3);
        if (length < 2 || at + 2 + length > size)
            throw MalformedStream("segment runs past the end");
        stream.segments.push_back(
            {marker, std::vector<uint8_t>(bytes.begin() + qsizetype(at + 4),
                                          bytes.begin() + qsizetype(at + 2 + length))});
        at += 2 + length;
        if (marker == SOS)
            break;
    }
    at = readEntropyData(bytes, at, stream);
    // readEntropyData returns only with at + 1 inside the array.
    if (byte(at + 1) != EOI)
        throw MalformedStream("the scan is not followed by EOI");
    stream.segments.push_back({EOI, {}});
    // False when bytes follow EOI.
    stream.endsAtEoi = at + 2 == size;
    return stream;
}

// One DHT segment may hold several tables back to back; a later table with the same class and id
// replaces the earlier one.
std::map<std::pair<int, int>, HuffmanTable> huffmanTables(const Stream& stream)
{
    std::map<std::pair<int, int>, HuffmanTable> tables;
    for (const Segment& segment : stream.segments) {
        if (segment.marker != DHT)
            continue;
        size_t at = 0;
        const std::vector<uint8_t>& p = segment.payload;
        while (at < p.size()) {
            HuffmanTable table;
            const uint8_t classAndId = p.at(at);
            int total = 0;
            for (int i = 0; i < 16; ++i)
                total += table.counts[size_t(i)] = p.at(at + 1 + size_t(i));
            if (at + 17 + size_t(total) > p.size())
                throw MalformedStream("DHT runs past its segment");
            table.symbols.assign(p.begin() + std::ptrdiff_t(at + 17),
                                 p.begin() + std::ptrdiff_t(at + 17 + size_t(total)));
            tables[{classAndId >> 4, classAndId & 15}] = table;
            at += 17 + size_t(total);
        }
    }
    return tables;
}

ScanWalk walkScan(const Stream& stream)
{
    const auto tables = huffmanTables(stream);
    const std::vector<ScanComponent> components = scanComponents(stream);
    ScanWalk walk;
    const auto decode = [&](BitReader& bits, int tableClass, int id) {
        const uint8_t symbol = HuffmanDecoder(tables.at({tableClass, id})).decode(bits);
        ++walk.symbolUses[{tableClass, id}][symbol];
        return symbol;
    };
    for (const std::vector<uint8_t>& interval : stream.intervals) {
        BitReader bits(interval);
        int mcus = 0;
        // A DC symbol gives the number of extra bits to skip. An AC symbol has a zero run in its
        // high nibble and an extra-bit count in its low nibble.
        while (!bits.onlyPaddingLeft()) {
            for (const ScanComponent& component : components) {
                for (int block = 0; block < component.blocks; ++block) {
                    bits.skip(decode(bits, 0, component.dcTable));
                    for (int k = 1; k < 64; ++k) {
                        const uint8_t rs = decode(bits, 1, component.acTable);
                        // 0x00 ends the block; 0xF0 stands for sixteen zeros and goes on.
                        if ((rs & 15) == 0 && rs != 0xF0)
                            break;      // end of block
                        // Example: rs 0x32 skips three zero coefficients and then 2 extra bits;
                        // the loop's increment covers the coefficient itself.
                        k += rs >> 4;
                        bits.skip(rs & 15);
                        if (k > 63)
                            throw MalformedStream("coefficients run past the block");
                    }
                }
            }
            ++mcus;
        }
        // One count per interval, in the order the intervals appear in the stream.
        walk.mcusPerInterval.push_back(mcus);
    }
    return walk;
}

} // namespace jpegtest
