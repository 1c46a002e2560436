/*
 * Finds a window's pixels per inch and the outer size of a frame at a given density. Where the
 * running Windows has user32's per-window calls it uses them; where not, it falls back to the
 * screen's device context and the system-wide frame call. Each call is looked up once, on first
 * use, and kept in a function-local static.
 */
#include "MonitorDensity.h"

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// user32 is loaded in every GUI program; its calls are looked up once.
template <class Call>
Call User32Call(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

} // namespace

int MonitorDensity::OfScreen()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

int MonitorDensity::Of(HWND window)
{
    static const auto getDpiForWindow = User32Call<GetDpiForWindowCall>("GetDpiForWindow");
    if (window && getDpiForWindow)
        if (const UINT pixelsPerInch = getDpiForWindow(window))
            return int(pixelsPerInch);
    return OfScreen();
}

void MonitorDensity::AddFrame(RECT& rect, DWORD style, DWORD exStyle, int pixelsPerInch)
{
    static const auto adjustForDpi = User32Call<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    // A failed per-density call also falls back to the system's frame, which takes no
    // pixelsPerInch.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, UINT(pixelsPerInch)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}
