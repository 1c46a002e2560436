#pragma once
// Stored data as bytes: views of them, little-endian numbers in them, and
// bytes that several values share without copying them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsChars(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The little-endian number at byte at. A reader checks that its data is
// long enough before it reads, and says in its own words what is cut
// short; a read past the end is a mistake of the reader's, and throws
// std::out_of_range rather than touching memory (the fuzzers report it).
std::uint16_t ReadU16(ByteView bytes, std::size_t at);
std::uint32_t ReadU32(ByteView bytes, std::size_t at);
std::int32_t ReadI32(ByteView bytes, std::size_t at);

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value);

// Bytes that values refer to rather than copy, such as a picture inside a
// form resource: owner keeps them alive for as long as any value holds
// them. Data that outlives every value read from it, as a program's
// embedded resources do, needs no owner.
struct SharedBytes {
    std::shared_ptr<const void> owner;
    ByteView view;

    // Bytes of their own: a copy, or the vector itself.
    static SharedBytes Copy(ByteView bytes);
    static SharedBytes Adopt(std::vector<std::uint8_t> bytes);

    // Part of the bytes, sharing the owner; clamped to the bytes there are.
    SharedBytes Part(std::size_t offset, std::size_t count = std::dynamic_extent) const;

    std::size_t size() const { return view.size(); }
};
