#include "jpeg_fingerprint.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// libjpeg ends a failed decode through error_exit, which must not return:
// it jumps back here with the library's message.
struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void JumpBack(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

constexpr std::uint64_t fnvOffset = 0xcbf29ce484222325ull, fnvPrime = 0x100000001b3ull;

} // namespace

JpegFingerprint FingerprintOf(const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = JumpBack;
    // Nothing that needs a destructor lives across the jump: the row
    // belongs to libjpeg's memory, which jpeg_destroy_decompress frees.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error(std::string("not a JPEG libjpeg decodes: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    const JDIMENSION rowBytes = info.output_width * JDIMENSION(info.output_components);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
    std::uint64_t hash = fnvOffset;
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, row, 1);
        for (JDIMENSION i = 0; i < rowBytes; ++i)
            hash = (hash ^ row[0][i]) * fnvPrime;
    }
    const JpegFingerprint fingerprint{int(info.output_width), int(info.output_height), hash};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return fingerprint;
}

std::string ToText(const JpegFingerprint& fingerprint)
{
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d %016llx", fingerprint.width, fingerprint.height,
                  static_cast<unsigned long long>(fingerprint.pixelHash));
    return text;
}
