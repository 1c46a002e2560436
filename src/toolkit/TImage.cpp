#include "TImage.h"
#include "ControlProperties.h"
#include "Exception.h"
#include "FormResource.h"
#include "TApplication.h"
#include "TPicture.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // Clicks fall through to nothing: a layer has no handlers.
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
        if (Application)
            Application->ShowExceptionLater(error.Message);
    }
}

void TImage::ReadProperty(const QString& property, const FormValue& value, FormReader&)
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
            throw EReadError(QStringLiteral("Error reading form resource, line %1: %2 is not supported")
                                 .arg(value.line).arg(property));
    } else {
        UnknownProperty(QStringLiteral("TImage"), property, value);
    }
}
