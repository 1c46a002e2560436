// Feeds arbitrary bytes to the image-list stream reader, with the 50 x 50
// cells of the wait dialog's spinner. A malformed stream must end in
// EInvalidGraphic; anything else (a crash, an exit, a hang, a leak,
// another exception) is a finding, and so is a list the dialog could not
// draw.
#include "core/Exception.h"
#include "core/ImageListStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Bitmap> frames;
    try {
        frames = ReadImageListStream(ByteView(data, size), 50, 50, 0x000000);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    // What the dialog relies on: at least one image, each a whole cell.
    if (frames.empty())
        __builtin_trap();
    for (const Bitmap& frame : frames)
        if (frame.Width() != 50 || frame.Height() != 50 || frame.Format() != PixelFormat::Xrgb32)
            __builtin_trap();
    return 0;
}
