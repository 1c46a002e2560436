// The window probe's hook, which Windows loads into the process of the
// window the probe asks about: there, in the window's own process, it
// takes the icons a taskbar takes for the window, the window's own
// (WM_GETICON) or else its class's, and draws them for the probe, which
// reads them from shared memory. (Wine hands neither across processes.)
// What it writes, one line per icon:
//   icon big window|class|none SIDE PIXELS
// the pixels row by row, top first, each RRGGBB, or ------ where the icon
// lets the background through (drawn on black and on white, it differs
// there), ?????? where it could not be drawn.
#include "probe_hook.h"

#include <cstdio>
#include <cstring>

namespace {

// The icon's pixels drawn over one background colour, 0x00RRGGBB each, in
// the caller's buffer of side x side; false when it could not be drawn.
bool DrawnOver(HICON icon, int side, DWORD background, DWORD* pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool drawn = false;
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        auto* target = static_cast<DWORD*>(bits);
        for (int i = 0; i < side * side; ++i)
            target[i] = background;
        drawn = DrawIconEx(memory, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
        GdiFlush();
        for (int i = 0; i < side * side; ++i)
            pixels[i] = target[i] & 0xFFFFFF;
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return drawn;
}

// Appends one icon's line to the text; false when it would not fit.
bool WriteIcon(char* text, std::size_t room, const char* which, HWND window, WPARAM type, int classIndex, int side)
{
    std::size_t used = std::strlen(text);
    HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, type, 0));
    const char* source = "window";
    if (!icon) {
        icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, classIndex));
        source = "class";
    }
    if (!icon) {
        std::snprintf(text + used, room - used, "icon %s none\n", which);
        return true;
    }
    static DWORD onBlack[256 * 256], onWhite[256 * 256];
    if (side <= 0 || side > 256)
        return false;
    const bool drawn = DrawnOver(icon, side, 0x000000, onBlack) && DrawnOver(icon, side, 0xFFFFFF, onWhite);
    used += std::snprintf(text + used, room - used, "icon %s %s %d ", which, source, side);
    if (used + std::size_t(side) * side * 6 + 2 >= room)
        return false;
    for (int i = 0; i < side * side; ++i) {
        if (!drawn)
            std::memcpy(text + used, "??????", 6);
        else if (onBlack[i] != onWhite[i])
            std::memcpy(text + used, "------", 6);
        else
            std::snprintf(text + used, 7, "%06lX", static_cast<unsigned long>(onBlack[i]));
        used += 6;
    }
    text[used++] = '\n';
    text[used] = '\0';
    return true;
}

} // namespace

namespace {

void WriteIcons(char* text, std::size_t room, const MSG& request)
{
    if (!WriteIcon(text, room, "big", request.hwnd, ICON_BIG, GCLP_HICON, GetSystemMetrics(SM_CXICON))
        || !WriteIcon(text, room, "small", request.hwnd, ICON_SMALL, GCLP_HICONSM, GetSystemMetrics(SM_CXSMICON)))
        std::strcpy(text, "too large\n");
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK IconHook(int code, WPARAM removal, LPARAM message)
{
    if (IsRequest(code, removal, message, kIconRequestMessage))
        Answer(WriteIcons, *reinterpret_cast<const MSG*>(message));
    return CallNextHookEx(nullptr, code, removal, message);
}
