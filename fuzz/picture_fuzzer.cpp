// Feeds arbitrary bytes to the JPEG picture class as a picture stream, the
// way the main window loads and first paints a picture. A damaged stream
// must end in EInvalidGraphic; anything else (a crash, an exit, a hang, a
// leak, another exception) is a finding.
#include "Exception.h"
#include "TJPEGImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const auto picture = TJPEGImage::FromStream(stream);
        const QImage& pixels = picture->Bitmap();
        if (pixels.width() != picture->Width() || pixels.height() != picture->Height())
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
