/*
 * Wraps a byte vector by reference and reads little-endian values at absolute offsets, checking
 * each against the size first. Any failure throws FormatError, prefixed with the format name given
 * at construction. The vector must outlive the reader.
 */
#pragma once
// Bounds-checked little-endian reads for the suite's BMP and ICO readers:
// a read past the end throws instead of touching memory it must not.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    ByteReader(const Bytes& bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

    std::size_t size() const { return bytes_.size(); }

    std::uint8_t u8(std::size_t at) const
    {
        require(at, 1);
        return bytes_[at];
    }
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    std::uint16_t u16(std::size_t at) const { return std::uint16_t(u8(at) | u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const
    {
        return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    }
    std::int32_t i32(std::size_t at) const { return std::int32_t(u32(at)); }

    void require(std::size_t at, std::size_t count) const
    {
        // Comparing count with size - at, once at is known not to exceed size, cannot wrap the way
        // at + count could.
        if (at > bytes_.size() || count > bytes_.size() - at)
            fail("truncated: needs " + std::to_string(at + count) + " bytes, has " +
                 std::to_string(bytes_.size()));
    }

    [[noreturn]] void fail(const std::string& why) const { throw FormatError(what_ + ": " + why); }

private:
    const Bytes& bytes_;
    std::string what_;
};
