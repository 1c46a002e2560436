#include "TImage.h"
#include "AccessibilityBus.h"
#include "ControlProperties.h"
#include "ErrorReport.h"
#include "Narration.h"
#include "QtConversion.h"
#include "core/Exception.h"
#include "core/FormValue.h"
#include "core/PictureStream.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // Qt paints no background under a layer, so that where the picture
    // does not reach the window beneath shows through.
    setAttribute(Qt::WA_NoSystemBackground);
}

TImage::~TImage() = default;

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture && !m_pictureFailed) {
        try {
            QImage image = ToQImage(m_picture->Bitmap()); // shares the decoded pixels
            image.setDevicePixelRatio(devicePixelRatioF());
            QPainter(this).drawImage(QPointF(0, 0), image);
        } catch (const Exception& error) {
            // Reported once the paint is over; the layer stays empty rather
            // than failing again on every repaint.
            m_pictureFailed = true;
            ReportErrorLater(ToQString(error.Message));
        }
    }
    if (Narration* narration = Narration::Of(*this))
        narration->PicturePainted(*this);
}

// Qt tells a screen reader that a control is showing or not, but leaves
// its visible state as it was when first asked.
void TImage::showEvent(QShowEvent*)
{
    AccessibilityBus::VisibleChanged(*this, true);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureShown(*this, m_words);
}

void TImage::hideEvent(QHideEvent*)
{
    // Hidden itself, not with its window: the pixels wait in the stream
    // until the layer is shown again, rather than in memory.
    if (m_picture && isHidden())
        m_picture->ReleaseBitmap();
    AccessibilityBus::VisibleChanged(*this, false);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureHidden(*this);
}

QString TImage::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_words : QString();
}

void TImage::ReadProperty(const String& property, const FormValue& value, PublishedHandlers&)
{
    if (ReadControlProperty(*this, property, value))
        return;
    if (property == "Description") {
        m_words = ToQString(value.AsString(property));
    } else if (property == "Picture.Data") {
        m_picture = ReadPictureStream(value.AsBinary(property));
    } else if (property == "Stretch" || property == "Center" || property == "Transparent"
               || property == "AutoSize" || property == "IncrementalDisplay") {
        if (value.AsBoolean(property))
            ThrowFormError(value.line, Concat(property, " is not supported"));
    } else {
        UnknownProperty("TImage", property, value);
    }
}

void TImage::Loaded()
{
    // A layer visible from the start is on the window's first frame: its
    // picture is decoded while the window is made and mapped.
    if (m_picture && !isHidden())
        m_picture->DecodeAhead();
}
