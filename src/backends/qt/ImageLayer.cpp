#include "QtImage.h"
#include "AccessibilityBus.h"
#include "core/Exception.h"
#include "Narration.h"
#include "QtConvert.h"
#include "core/TApplication.h"
#include "core/TImage.h"

#include <QPainter>

QtImage::QtImage(TImage& image, const Density& density, QWidget* clientArea)
    : QWidget(clientArea), m_image(image), m_density(density)
{
    setObjectName(ToQString(image.Name()));
    // Qt paints no background under a layer, so that where the picture
    // does not reach the window beneath shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    BoundsChanged();
    setVisible(image.Visible());
}

void QtImage::BoundsChanged()
{
    setGeometry(m_density.Length(m_image.Left()), m_density.Length(m_image.Top()), m_density.Length(m_image.Width()),
                m_density.Length(m_image.Height()));
}

void QtImage::VisibleChanged() { setVisible(m_image.Visible()); }

void QtImage::paintEvent(QPaintEvent*)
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
            if (Application)
                Application->ShowExceptionLater(error.Message);
        }
    }
    if (Narration* narration = Narration::Of(*this))
        narration->PicturePainted(*this);
}

// Qt tells a screen reader that a control is showing or not, but leaves
// its visible state as it was when first asked.
void QtImage::showEvent(QShowEvent*)
{
    AccessibilityBus::VisibleChanged(*this, true);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureShown(*this, ToQString(m_image.Words()));
}

void QtImage::hideEvent(QHideEvent*)
{
    AccessibilityBus::VisibleChanged(*this, false);
    if (Narration* narration = Narration::Of(*this))
        narration->PictureHidden(*this);
}

QString QtImage::AccessibleText(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? ToQString(m_image.Words()) : QString();
}
