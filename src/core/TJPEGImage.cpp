#include "core/TJPEGImage.h"
#include "core/Exception.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reports errors through a handler that by default prints and
// calls exit(). Ours jumps back to the call that started the work, which
// then raises EInvalidGraphic. Warnings count as errors too: on a cut-off
// stream libjpeg only warns and invents an end-of-image marker, and on
// corrupt entropy data it only warns and fills in grey, and either way the
// picture would be shown damaged instead of reported.
//
// The functions holding a setjmp point keep only plain C data in their own
// frame, and the libjpeg state lives in the caller's frame, so the jump
// skips no destructor and loses no value.
namespace {

// Far beyond any picture the program shows; keeps a damaged header from
// asking for gigabytes.
constexpr long long kMaxPixels = 4096LL * 4096;
// A progressive stream of a small picture needs a dozen scans; a damaged
// one can announce thousands, each a full pass over the image.
constexpr int kMaxScans = 100;

struct ErrorTrap {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

void WarningIsError(j_common_ptr info, int level)
{
    if (level < 0) // a warning; higher levels are trace messages
        JumpBack(info);
}

void LimitScans(j_common_ptr common)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->is_decompressor && info->input_scan_number > kMaxScans) {
        auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
        std::snprintf(trap->message, sizeof trap->message, "Too many scans in a JPEG stream");
        std::longjmp(trap->jump, 1);
    }
}

void Prepare(jpeg_decompress_struct& info, ErrorTrap& trap)
{
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JumpBack;
    trap.manager.emit_message = WarningIsError;
    trap.progress.progress_monitor = LimitScans;
}

// Reads the stream's headers and, with a target, decodes the whole
// picture into it row by row as 24-bit RGB. Returns false with
// trap.message set when the stream is not a readable JPEG picture or the
// picture is not of the target's size.
bool ReadStream(jpeg_decompress_struct& info, ErrorTrap& trap, ByteView stream, ::Bitmap* target)
{
    Prepare(info, trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &trap.progress;
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    if (target) {
        info.out_color_space = JCS_RGB;
        info.scale_num = info.scale_denom = 1;
        jpeg_start_decompress(&info);
        if (info.output_width != static_cast<JDIMENSION>(target->Width())
            || info.output_height != static_cast<JDIMENSION>(target->Height()) || info.output_components != 3) {
            std::snprintf(trap.message, sizeof trap.message, "JPEG picture changed its size");
            jpeg_destroy_decompress(&info);
            return false;
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = target->Row(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

// WebAssembly built without threads has std::async, but a task started
// on it never runs and its future never gets its value: there the pixels
// are decoded on first use, in the page's one thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

std::atomic<int> g_decodes = 0;

::Bitmap Decode(const SharedBytes& data, int width, int height)
{
    ::Bitmap decoded(width, height, PixelFormat::Rgb24);
    if (decoded.IsNull())
        throw EInvalidGraphic("Not enough memory for a JPEG picture");
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    if (!ReadStream(info, trap, data.view, &decoded))
        throw EInvalidGraphic(trap.message);
    ++g_decodes;
    return decoded;
}

} // namespace

std::unique_ptr<TJPEGImage> TJPEGImage::FromStream(SharedBytes data)
{
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    if (!ReadStream(info, trap, data.view, nullptr))
        throw EInvalidGraphic(trap.message);
    const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
    if (pixels <= 0 || pixels > kMaxPixels)
        throw EInvalidGraphic(
            Concat("JPEG picture of ", info.image_width, " x ", info.image_height, " pixels is too large"));
    return std::unique_ptr<TJPEGImage>(
        new TJPEGImage(std::move(data), static_cast<int>(info.image_width), static_cast<int>(info.image_height)));
}

TJPEGImage::TJPEGImage(SharedBytes data, int width, int height)
    : m_data(std::move(data)), m_width(width), m_height(height)
{
}

const ::Bitmap& TJPEGImage::Bitmap()
{
    if (!m_bitmap.IsNull())
        return m_bitmap;
    // A failed decoding ahead is thrown here once, as the caller's own;
    // the future is spent then, so the next call starts afresh.
    m_bitmap = m_ahead.valid() ? m_ahead.get() : Decode(m_data, m_width, m_height);
    return m_bitmap;
}

void TJPEGImage::DecodeAhead()
{
    if (!m_bitmap.IsNull() || m_ahead.valid() || !kThreads)
        return;
    try {
        // The stream is shared with the thread, not copied.
        m_ahead = std::async(std::launch::async, Decode, m_data, m_width, m_height);
    } catch (const std::system_error&) {
    }
}

void TJPEGImage::ReleaseBitmap()
{
    m_ahead = {}; // waits for a decoding under way, whose pixels go with it
    m_bitmap = ::Bitmap();
}

int TJPEGImage::DecodeCount() { return g_decodes; }
