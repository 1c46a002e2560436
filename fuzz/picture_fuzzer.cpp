// Feeds arbitrary bytes to the JPEG picture class as a picture stream, the
// way the main window loads and first paints a picture. A damaged stream
// must end in EInvalidGraphic; anything else (a crash, an exit, a hang, a
// leak, another exception) is a finding.
#include "core/Exception.h"
#include "core/TJPEGImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        // The input outlives the picture, as the program's embedded
        // resources outlive theirs: the picture reads it where it lies.
        const auto picture = TJPEGImage::FromStream(SharedBytes{nullptr, ByteView(data, size)});
        const Bitmap& pixels = picture->Bitmap();
        if (pixels.Width() != picture->Width() || pixels.Height() != picture->Height())
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
