#include "TaskbarPreview.h"
#include "FormWindow.h"
#include "core/TApplication.h"

#include <algorithm>
#include <cstdint>
#include <dwmapi.h>

namespace {

template <class Call>
Call Lookup(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A 32-bit top-down bitmap of that size, as the desktop window manager
// takes it, and its pixels.
HBITMAP CreatePicture(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// The window manager draws the picture with its alpha; GDI's drawing
// leaves it 0, which would be transparent.
void MakeOpaque(void* bits, int width, int height)
{
    GdiFlush();
    auto* pixel = static_cast<DWORD*>(bits);
    for (long i = 0, count = long(width) * height; i < count; ++i)
        pixel[i] |= 0xFF000000u;
}

// The main window's client area with the window shown modally over it,
// where it lies on the screen, at the main window's size; nullptr when
// there is no main window.
HBITMAP ClientPicture(TApplication& application, SIZE* size)
{
    FormWindow* main = FormWindow::Of(application.MainForm());
    if (!main || !main->Handle())
        return nullptr;
    RECT client{};
    GetClientRect(main->Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0)
        return nullptr;
    void* bits = nullptr;
    HBITMAP picture = CreatePicture(client.right, client.bottom, &bits);
    if (!picture)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, picture);
    main->PrintClient(dc, {0, 0});
    FormWindow* modal = FormWindow::Of(application.ModalForm());
    if (modal && modal != main && modal->Handle() && IsWindowVisible(modal->Handle())) {
        // Its client area where it is over the main window's; its frame is
        // the system's, which a picture of the client area leaves out.
        POINT corner{0, 0};
        ClientToScreen(modal->Handle(), &corner);
        ScreenToClient(main->Handle(), &corner);
        modal->PrintClient(dc, corner);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    MakeOpaque(bits, client.right, client.bottom);
    *size = {client.right, client.bottom};
    return picture;
}

// The largest size of the same shape within the bounds, at least a pixel
// each way.
SIZE Fitted(SIZE size, int maxWidth, int maxHeight)
{
    if (std::int64_t(maxWidth) * size.cy <= std::int64_t(maxHeight) * size.cx)
        return {maxWidth,
                LONG(std::max<std::int64_t>(1, (std::int64_t(size.cy) * maxWidth + size.cx / 2) / size.cx))};
    return {LONG(std::max<std::int64_t>(1, (std::int64_t(size.cx) * maxHeight + size.cy / 2) / size.cy)),
            maxHeight};
}

HBITMAP Scaled(HBITMAP picture, SIZE size, SIZE fitted)
{
    void* bits = nullptr;
    HBITMAP scaled = CreatePicture(fitted.cx, fitted.cy, &bits);
    if (!scaled)
        return nullptr;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    const HGDIOBJ fromBefore = SelectObject(from, picture);
    const HGDIOBJ toBefore = SelectObject(to, scaled);
    // Each pixel the average of those it stands for, not one of them.
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, fitted.cx, fitted.cy, from, 0, 0, size.cx, size.cy, SRCCOPY);
    SelectObject(to, toBefore);
    SelectObject(from, fromBefore);
    DeleteDC(to);
    DeleteDC(from);
    MakeOpaque(bits, fitted.cx, fitted.cy);
    return scaled;
}

} // namespace

TaskbarPreview::TaskbarPreview()
    : m_dwmapi(LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      m_setWindowAttribute(Lookup<SetWindowAttribute>(m_dwmapi, "DwmSetWindowAttribute")),
      m_setIconicThumbnail(Lookup<SetIconicThumbnail>(m_dwmapi, "DwmSetIconicThumbnail")),
      m_setIconicLivePreviewBitmap(Lookup<SetIconicLivePreviewBitmap>(m_dwmapi, "DwmSetIconicLivePreviewBitmap")),
      m_invalidateIconicBitmaps(Lookup<InvalidateIconicBitmaps>(m_dwmapi, "DwmInvalidateIconicBitmaps"))
{
}

TaskbarPreview::~TaskbarPreview()
{
    if (m_dwmapi)
        FreeLibrary(m_dwmapi);
}

void TaskbarPreview::GiveFor(HWND entry) const
{
    if (!m_setWindowAttribute || !m_setIconicThumbnail)
        return;
    const BOOL on = TRUE;
    m_setWindowAttribute(entry, DWMWA_FORCE_ICONIC_REPRESENTATION, &on, sizeof on);
    m_setWindowAttribute(entry, DWMWA_HAS_ICONIC_BITMAP, &on, sizeof on);
}

void TaskbarPreview::Invalidate(HWND entry) const
{
    if (m_invalidateIconicBitmaps)
        m_invalidateIconicBitmaps(entry);
}

void TaskbarPreview::SendThumbnail(HWND entry, TApplication& application, int maxWidth, int maxHeight) const
{
    if (!m_setIconicThumbnail || maxWidth <= 0 || maxHeight <= 0)
        return;
    SIZE size{};
    HBITMAP picture = ClientPicture(application, &size);
    if (!picture)
        return;
    const SIZE fitted = Fitted(size, maxWidth, maxHeight);
    if (fitted.cx != size.cx || fitted.cy != size.cy) {
        HBITMAP scaled = Scaled(picture, size, fitted);
        DeleteObject(picture);
        picture = scaled;
    }
    if (picture) {
        m_setIconicThumbnail(entry, picture, 0);
        DeleteObject(picture);
    }
}

void TaskbarPreview::SendLivePreview(HWND entry, TApplication& application) const
{
    if (!m_setIconicLivePreviewBitmap)
        return;
    SIZE size{};
    HBITMAP picture = ClientPicture(application, &size);
    if (!picture)
        return;
    // Where the client area lies in the main window's frame, which the
    // window manager draws around the picture.
    POINT offset{0, 0};
    if (FormWindow* main = FormWindow::Of(application.MainForm())) {
        RECT outer{};
        GetWindowRect(main->Handle(), &outer);
        ClientToScreen(main->Handle(), &offset);
        offset.x -= outer.left;
        offset.y -= outer.top;
    }
    m_setIconicLivePreviewBitmap(entry, picture, &offset, DWM_SIT_DISPLAYFRAME);
    DeleteObject(picture);
}
