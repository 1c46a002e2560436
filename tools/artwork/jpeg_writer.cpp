#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler would end the tool; this one jumps back
// to the call that started the encoding, which reports the message.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jumpBack(j_common_ptr info)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Only plain C data lives in this frame, so leaving it by longjmp is safe;
// the libjpeg state lives in the caller's frame, so it keeps its value
// across the jump. Returns false with trap.message filled when libjpeg
// reports an error.
bool encode(const QImage& rgb, std::string_view comment, jpeg_compress_struct& info,
            ErrorTrap& trap, unsigned char** output, unsigned long* outputSize)
{
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpBack;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);

    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The defaults already give YCbCr with Y sampled 2 x 2, Cb and Cr 1 x 1
    // and quantisation tables 0, 1, 1; set them anyway, the format is ours.
    jpeg_set_colorspace(&info, JCS_YCbCr);
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    info.comp_info[0].quant_tbl_no = 0;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
        info.comp_info[c].quant_tbl_no = 1;
    }
    jpeg_set_quality(&info, 75, TRUE);
    info.optimize_coding = TRUE;
    info.restart_interval = 40;
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    info.density_unit = 1;   // dots per inch
    info.X_density = 72;
    info.Y_density = 72;

    // Writes SOI and APP0 only; the tables and the frame header follow the
    // comment once the data is written.
    jpeg_start_compress(&info, TRUE);
    jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                      static_cast<unsigned int>(comment.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage& picture, std::string_view comment)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const bool encoded = encode(rgb, comment, info, trap, &output, &outputSize);
    QByteArray stream;
    if (encoded)
        stream = QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(outputSize));
    std::free(output);
    if (!encoded)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
    return stream;
}
