/*
 * Helpers build the readers' test inputs: Raw copies text as bytes, Le32 turns one 32-bit count
 * into bytes through AppendU32, operator+ joins two strings, Left and Mid cut with bounds clamped
 * to the size, and WithU32 damages a copy by overwriting four bytes, low byte first.
 */
#pragma once
// Byte strings put together for the readers' tests: the data the program
// stores, and damaged copies of it.
#include "core/Bytes.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using ByteString = std::vector<std::uint8_t>;

inline ByteString Raw(std::string_view text) { return ByteString(text.begin(), text.end()); }

inline ByteString Le32(std::uint32_t value)
{
    ByteString bytes;
    AppendU32(bytes, value);
    return bytes;
}

inline ByteString operator+(ByteString a, const ByteString& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline ByteString Left(const ByteString& bytes, std::size_t count)
{
    return ByteString(bytes.begin(), bytes.begin() + std::min(count, bytes.size()));
}

// from is clamped to the size before count, so a start past the end gives an empty string, and the
// default SIZE_MAX runs to the end; Mid of 5 bytes from 2 gives the last 3.
inline ByteString Mid(const ByteString& bytes, std::size_t from, std::size_t count = SIZE_MAX)
{
    from = std::min(from, bytes.size());
    return ByteString(bytes.begin() + from, bytes.begin() + from + std::min(count, bytes.size() - from));
}

inline ByteString WithU32(ByteString bytes, std::size_t at, std::uint32_t value)
{
    // bytes.at throws std::out_of_range if the four bytes would pass the end, so a patch never
    // grows the string.
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = std::uint8_t(value >> (8 * i));
    return bytes;
}

inline ByteString ToByteString(ByteView view) { return ByteString(view.begin(), view.end()); }
