// Feeds arbitrary bytes to the icon file reader, the way the application
// reads its icon at start-up. A damaged file must end in EInvalidGraphic;
// anything else (a crash, an exit, a hang, a leak, another exception) is a
// finding, and so is an image of a size the reader does not allow.
#include "Exception.h"
#include "IconFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        for (const QImage& image : ReadIconFile(file))
            if (image.isNull() || image.width() > 1024 || image.height() > 1024
                || image.format() != QImage::Format_ARGB32)
                __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
