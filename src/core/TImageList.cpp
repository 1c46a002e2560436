#include "core/TImageList.h"
#include "core/ImageListStream.h"
#include "core/PropertyTable.h"
#include "core/TForm.h"

namespace {
// A color of the resource as 0xRRGGBB; the background of an image list
// is a color of its own, not one of the desktop's.
std::uint32_t RgbOf(TColor color)
{
    const auto value = std::uint32_t(color);
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}
} // namespace

const Bitmap& TImageList::Frame(int index) const
{
    static const Bitmap none;
    return index >= 0 && index < Count() ? m_frames[std::size_t(index)] : none;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (canvas && index >= 0 && index < Count())
        canvas->DrawListImage(x, y, *this, index);
}

void TImageList::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    static const PropertyRow<TImageList> properties[] = {
        {"Width", [](TImageList& l, const PropertyRead& r) { l.m_width = r.Integer(kCellSize); }},
        {"Height", [](TImageList& l, const PropertyRead& r) { l.m_height = r.Integer(kCellSize); }},
        {"BkColor", [](TImageList& l, const PropertyRead& r) { l.m_bkColor = ReadColor(r.property, r.value); }},
        // The images are cut with the width, height and background color
        // read so far, which the designer writes before them.
        {"Bitmap",
         [](TImageList& l, const PropertyRead& r) {
             l.m_frames = ReadImageListStream(r.value.AsBinary(r.property).view, l.m_width, l.m_height,
                                              0xFF000000u | RgbOf(l.m_bkColor));
         }},
        {"Masked",
         [](TImageList&, const PropertyRead& r) {
             if (!r.Boolean())
                 ThrowFormError(r.value.line, "unmasked image lists are not supported");
         }},
        {"DrawingStyle", IgnoreIdentifier<TImageList>},
        {"ImageType", IgnoreIdentifier<TImageList>},
    };
    if (!ReadFromTable<TImageList>(properties, *this, {property, value, handlers}))
        UnknownProperty("TImageList", property, value);
}
