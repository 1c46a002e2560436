/*
 * Reads and writes little-endian integers in byte spans, and builds SharedBytes whose view stays
 * valid for as long as its owner lives.
 */
#include "core/Bytes.h"

#include <algorithm>
#include <stdexcept>

namespace {

void Require(ByteView bytes, std::size_t at, std::size_t count)
{
    // At is checked before count is compared with what remains, so at + count is never computed
    // and cannot overflow.
    if (at > bytes.size() || count > bytes.size() - at)
        throw std::out_of_range("a read past the end of the data");
}

} // namespace

std::uint16_t ReadU16(ByteView bytes, std::size_t at)
{
    Require(bytes, at, 2);
    // The bytes are promoted to int before the shift, so the second byte lands in bits 8 to 15.
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t ReadU32(ByteView bytes, std::size_t at)
{
    Require(bytes, at, 4);
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16
        | std::uint32_t(bytes[at + 3]) << 24;
}

// Reinterprets the unsigned value, so 0xFFFFFFFF reads as -1.
std::int32_t ReadI32(ByteView bytes, std::size_t at) { return std::int32_t(ReadU32(bytes, at)); }

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(value >> shift));
}

SharedBytes SharedBytes::Copy(ByteView bytes)
{
    return Adopt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

SharedBytes SharedBytes::Adopt(std::vector<std::uint8_t> bytes)
{
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // The view is taken after the vector has moved into the shared pointer, so it points at the
    // owned storage.
    const ByteView view(*owned);
    return {std::move(owned), view};
}

SharedBytes SharedBytes::Part(std::size_t offset, std::size_t count) const
{
    // Clamping makes an out-of-range part empty instead of throwing: offset 10 of 4 bytes becomes
    // offset 4 with a count of 0.
    offset = std::min(offset, view.size());
    count = std::min(count, view.size() - offset);
    return {owner, view.subspan(offset, count)};
}
