// Feeds arbitrary bytes to the image list as its image-list stream, with
// the 50 x 50 cells of the wait dialog's spinner. A malformed stream must
// end in EInvalidGraphic and leave the list as it was; anything else (a
// crash, an exit, a hang, a leak, another exception) is a finding.
#include "core/Exception.h"
#include "core/FormValue.h"
#include "core/TImageList.h"

#include <cstddef>
#include <cstdint>

namespace {

// The properties come as the form resource gives them, as in the program:
// the cell size first, then the stream.
class ListResource : public PublishedHandlers {
public:
    TNotifyEvent Event(const String&, int) override { return {}; }
    void ApplyCellSize(TImageList& list, int width, int height)
    {
        FormValue value;
        value.integer = width;
        list.ReadProperty("Width", value, *this);
        value.integer = height;
        list.ReadProperty("Height", value, *this);
    }
    void ApplyStream(TImageList& list, ByteView stream)
    {
        FormValue value;
        value.kind = FormValue::Kind::Binary;
        value.bytes = SharedBytes{nullptr, stream};
        list.ReadProperty("Bitmap", value, *this);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TImageList list;
    ListResource resource;
    resource.ApplyCellSize(list, 50, 50);
    try {
        resource.ApplyStream(list, ByteView(data, size));
    } catch (const EInvalidGraphic&) {
        if (list.Count() != 0)
            __builtin_trap();
        return 0;
    }
    // What the dialog relies on: at least one image, each a whole cell.
    if (list.Count() == 0)
        __builtin_trap();
    for (int i = 0; i < list.Count(); ++i) {
        const Bitmap& frame = list.Frame(i);
        if (frame.Width() != 50 || frame.Height() != 50)
            __builtin_trap();
    }
    return 0;
}
