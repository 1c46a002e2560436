// Feeds arbitrary bytes to the icon file reader, the way the application
// reads its icon at start-up. A damaged file must end in EInvalidGraphic;
// anything else (a crash, an exit, a hang, a leak, another exception) is a
// finding, and so is an image of a size the reader does not allow.
#include "core/Exception.h"
#include "core/IconFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        for (const Bitmap& image : ReadIconFile(ByteView(data, size)))
            if (image.IsNull() || image.Width() > 1024 || image.Height() > 1024
                || image.Format() != PixelFormat::Argb32)
                __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
