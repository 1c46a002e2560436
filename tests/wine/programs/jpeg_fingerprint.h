#pragma once
// A decoded JPEG in one line: its size and a hash of its pixels, so that
// two decoders of the same picture, the Windows build's libjpeg-turbo and
// the Linux system's, can be compared through a program's output.
#include <cstddef>
#include <cstdint>
#include <string>

struct JpegFingerprint {
    int width = 0;
    int height = 0;
    std::uint64_t pixelHash = 0; // FNV-1a over the RGB rows, top first
};

// Decodes the JPEG in memory to 8-bit RGB with libjpeg's default
// settings; throws std::runtime_error with libjpeg's message when the
// data is no JPEG it can decode.
JpegFingerprint FingerprintOf(const unsigned char* data, std::size_t size);

// "720x540 0123456789abcdef"
std::string ToText(const JpegFingerprint& fingerprint);
