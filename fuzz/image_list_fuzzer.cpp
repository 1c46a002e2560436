// Feeds arbitrary bytes to the image list as its image-list stream, with
// the 50 x 50 cells of the wait dialog's spinner. A malformed stream must
// end in EInvalidGraphic and leave the list as it was; anything else (a
// crash, an exit, a hang, a leak, another exception) is a finding.
#include "Exception.h"
#include "FormTree.h"
#include "PublishedHandlers.h"
#include "TImageList.h"

#include <cstddef>
#include <cstdint>

namespace {

// The cell size comes from the form resource, as in the program.
class CellSize : public PublishedHandlers {
public:
    Handler Event(const QString&, int) override { return {}; }
    void Apply(TImageList& list, int width, int height)
    {
        FormValue value;
        value.integer = width;
        list.ReadProperty(QStringLiteral("Width"), value, *this);
        value.integer = height;
        list.ReadProperty(QStringLiteral("Height"), value, *this);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TImageList list(nullptr);
    CellSize().Apply(list, 50, 50);
    try {
        list.ReadStream(stream);
    } catch (const EInvalidGraphic&) {
        if (list.Count() != 0)
            __builtin_trap();
        return 0;
    }
    // What the dialog relies on: at least one image, each a whole cell.
    if (list.Count() == 0)
        __builtin_trap();
    for (int i = 0; i < list.Count(); ++i) {
        const QImage frame = list.Frame(i);
        if (frame.width() != 50 || frame.height() != 50)
            __builtin_trap();
    }
    return 0;
}
