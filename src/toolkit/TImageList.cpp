/*
 * Turns form properties into a list of equal-sized frames that Frame and Draw hand out by index.
 * Width, Height and BkColor take effect only when Bitmap is read, since ReadStream decodes with
 * the values held at that moment; any of them read after Bitmap leaves the frames as they are.
 */
#include "TImageList.h"
#include "QtConversion.h"
#include "TCanvas.h"
#include "core/FormValue.h"
#include "core/ImageListStream.h"

TImageList::TImageList(QObject* owner) : QObject(owner) {}

void TImageList::ReadStream(ByteView stream)
{
    // The background as this desktop's palette has it, for a system colour.
    m_frames = ReadImageListStream(stream, m_width, m_height, ToQColor(m_bkColor).rgb() & 0xFFFFFFu);
}

QImage TImageList::Frame(int index) const
{
    // Any index outside 0 to Count() - 1, such as Count() itself, gives a null QImage.
    return index >= 0 && index < Count() ? ToQImage(m_frames[index]) : QImage();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (canvas && index >= 0 && index < Count())
        canvas->Draw(x, y, ToQImage(m_frames[index]));
}

void TImageList::ReadProperty(const String& property, const FormValue& value, PublishedHandlers&)
{
    if (property == "Width") {
        m_width = value.AsInteger(property, kCellSize);
    } else if (property == "Height") {
        m_height = value.AsInteger(property, kCellSize);
    } else if (property == "BkColor") {
        m_bkColor = ReadColor(property, value);
    } else if (property == "Bitmap") {
        ReadStream(value.AsBinary(property).view);
    } else if (property == "Masked") {
        // Masked true is accepted and changes nothing.
        if (!value.AsBoolean(property))
            ThrowFormError(value.line, "unmasked image lists are not supported");
    } else if (property == "DrawingStyle" || property == "ImageType") {
        // These values must be identifiers but are otherwise dropped.
        value.AsIdentifier(property);
    } else {
        UnknownProperty("TImageList", property, value);
    }
}
