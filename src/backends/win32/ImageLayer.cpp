#include "ImageLayer.h"
#include "core/Exception.h"
#include "FormWindow.h"
#include "core/TApplication.h"
#include "core/TImage.h"
#include "WideText.h"

ImageLayer::ImageLayer(FormWindow& window, TImage& image, int id)
    : ControlView(window, image), m_image(image), m_id(id)
{
}

// A hidden layer gets its window when it is first shown, so that the
// program's first frame waits for the one layer it shows.
void ImageLayer::CreateChild()
{
    if (m_image.Visible())
        MakeChild();
}

// Made once the layer is visible, so shown at once.
void ImageLayer::MakeChild()
{
    const RECT rect = ClientRect();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW;
    m_child = CreateWindowExW(0, L"STATIC", Wide(m_image.Words()).c_str(), style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, m_window.Handle(),
                              reinterpret_cast<HMENU>(INT_PTR(m_id)), m_window.Instance(), nullptr);
    // In the window's stacking order as in the form's: below the controls
    // after it that have windows already.
    if (HWND above = m_window.WindowAfter(*this))
        SetWindowPos(m_child, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

ImageLayer::~ImageLayer()
{
    if (m_child && IsWindow(m_child))
        DestroyWindow(m_child);
}

void ImageLayer::VisibleChanged()
{
    // A hidden layer lets its pixels go, as its picture does.
    if (!m_image.Visible()) {
        m_pixels = DeviceBitmap();
        m_failed = false;
    } else if (!m_child && m_window.Handle()) {
        MakeChild();
    }
    ControlView::VisibleChanged();
}

void ImageLayer::DrawItem(const DRAWITEMSTRUCT& item)
{
    RECT whole;
    GetClientRect(m_child, &whole);
    TJPEGImage* picture = m_image.Picture();
    if (picture && !m_failed) {
        try {
            const Bitmap& bitmap = picture->Bitmap();
            if (!m_pixels.Shows(bitmap))
                m_pixels = DeviceBitmap(bitmap);
        } catch (...) {
            // Said once for as long as the layer shows; the layer shows
            // the window's colour meanwhile.
            m_failed = true;
            m_pixels = DeviceBitmap();
            if (Application)
                Application->ShowExceptionLater(MessageOf(std::current_exception()));
        }
    }
    const int saved = SaveDC(item.hDC);
    if (!m_pixels.IsNull()) {
        m_pixels.Draw(item.hDC, 0, 0);
        ExcludeClipRect(item.hDC, 0, 0, m_pixels.Width(), m_pixels.Height());
    }
    FillRect(item.hDC, &whole, m_window.Background());
    RestoreDC(item.hDC, saved);
}
