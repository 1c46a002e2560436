#include "TImage.h"
#include "ControlProperties.h"
#include "Exception.h"
#include "FormError.h"
#include "FormValue.h"
#include "PictureStream.h"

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
    if (!m_picture || m_pictureFailed)
        return;
    try {
        QImage image = m_picture->Bitmap(); // shares the decoded pixels
        image.setDevicePixelRatio(devicePixelRatioF());
        QPainter(this).drawImage(QPointF(0, 0), image);
    } catch (const Exception& error) {
        // Reported once the paint is over; the layer stays empty rather
        // than failing again on every repaint.
        m_pictureFailed = true;
        ReportErrorLater(error.Message);
    }
}

void TImage::ReadProperty(const QString& property, const FormValue& value, PublishedHandlers&)
{
    if (ReadControlProperty(*this, property, value))
        return;
    if (property == QLatin1String("Description")) {
        setAccessibleDescription(value.AsString(property)); // what a screen reader says of it
    } else if (property == QLatin1String("Picture.Data")) {
        m_picture = ReadPictureStream(value.AsBinary(property));
    } else if (property == QLatin1String("Stretch") || property == QLatin1String("Center")
               || property == QLatin1String("Transparent") || property == QLatin1String("AutoSize")
               || property == QLatin1String("IncrementalDisplay")) {
        if (value.AsBoolean(property))
            ThrowFormError(value.line, QStringLiteral("%1 is not supported").arg(property));
    } else {
        UnknownProperty(QStringLiteral("TImage"), property, value);
    }
}
