/*
 * Shows a TImage's picture on its own canvas element. The pixels are painted when the layer
 * becomes visible on a showing window, or when the window is shown. They are released when the
 * layer is hidden.
 */
#include "ImageLayer.h"
#include "CanvasPixels.h"
#include "core/Exception.h"
#include "core/TApplication.h"
#include "core/TImage.h"
#include "FormWindow.h"
#include "PageCalls.h"

ImageLayer::ImageLayer(FormWindow& window, TImage& image) : ControlView(window, image), m_image(image)
{
    velmarin_image_create(window.Id(), m_id, image.Words().c_str());
    Place();
}

void ImageLayer::VisibleChanged()
{
    ControlView::VisibleChanged();
    // Hiding releases the pixels and clears m_failed, so the next showing tries the picture again.
    if (!m_image.Visible()) {
        velmarin_image_release(m_id);
        m_painted = false;
        m_failed = false;
    } else if (m_window.IsShowing()) {
        Paint();
    }
}

void ImageLayer::WindowShown()
{
    // A picture already painted is not painted again.
    if (m_image.Visible() && !m_painted)
        Paint();
}

void ImageLayer::Paint()
{
    TJPEGImage* picture = m_image.Picture();
    // After a failure, painting is not retried until the layer has been hidden.
    if (!picture || m_failed)
        return;
    try {
        // Converting the picture may throw; the error is shown later instead of unwinding into the
        // caller.
        const CanvasPixels pixels(picture->Bitmap());
        velmarin_image_paint(m_id, pixels.Width(), pixels.Height(), pixels.Data());
        m_painted = true;
    } catch (...) {
        // Said once for as long as the layer shows; the layer shows the
        // window's colour meanwhile.
        m_failed = true;
        if (Application)
            Application->ShowExceptionLater(MessageOf(std::current_exception()));
    }
}
