#include "ImageLayer.h"
#include "AccessibilityBus.h"
#include "core/Exception.h"
#include "Narration.h"
#include "QtConvert.h"
#include "core/TApplication.h"
#include "core/TImage.h"

#include <QPainter>

ImageLayer::ImageLayer(TImage& image, const Density& density, TApplication& application, QWidget* clientArea)
    : QWidget(clientArea), m_image(image), m_density(density), m_application(application)
{
    setObjectName(ToQString(image.Name()));
    // Qt paints no background under a layer, so that where the picture
    // does not reach the window beneath shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    BoundsChanged();
    setVisible(image.Visible());
}

void ImageLayer::BoundsChanged()
{
    setGeometry(m_density.Length(m_image.Left()), m_density.Length(m_image.Top()),
                m_density.Length(m_image.Width()), m_density.Length(m_image.Height()));
}

void ImageLayer::VisibleChanged() { setVisible(m_image.Visible()); }

void ImageLayer::paintEvent(QPaintEvent*)
{
    if (m_image.Picture() && !m_pictureFailed) {
        try {
            QImage image = ToQImage(m_image.Picture()->Bitmap());
            image.setDevicePixelRatio(devicePixelRatioF());
            QPainter(this).drawImage(QPointF(0, 0), image);
        } catch (const Exception& error) {
            // Reported once the paint is over; the layer stays empty rather
            // than failing again on every repaint.
            m_pictureFailed = true;
            m_application.ShowExceptionLater(error.Message);
        }
    }
    if (Narration* narration = Narration::Of(*this))
        narration->PicturePainted(*this);
}

// Qt tells a screen reader that a control is showing or not, but leaves
// its visible state as it was when first asked.
void ImageLayer::showEvent(QShowEvent*)
{
    AccessibilityBus::VisibleChanged(*this, true);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureShown(*this, ToQString(m_image.Words()));
}

void ImageLayer::hideEvent(QHideEvent*)
{
    AccessibilityBus::VisibleChanged(*this, false);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureHidden(*this);
}

QString ImageLayer::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? ToQString(m_image.Words()) : QString();
}
