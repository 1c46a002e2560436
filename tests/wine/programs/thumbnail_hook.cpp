// The part of the window probe's hook that asks a window for the pictures
// a taskbar shows of it, as the desktop window manager asks on Windows:
// WM_DWMSENDICONICTHUMBNAIL with the largest size it may have (its width
// in the high word of lParam, its height in the low one), or
// WM_DWMSENDICONICLIVEPREVIEWBITMAP. The window answers by handing a
// bitmap to dwmapi (DwmSetIconicThumbnail, DwmSetIconicLivePreviewBitmap),
// which Wine only stubs; so while the hook asks, both calls of the dwmapi
// loaded in the window's process jump to the hook's own, which keep the
// bitmap's pixels. What it writes:
//   picture WIDTH HEIGHT PIXELS     (row by row, top first, AARRGGBB each)
//   offset X Y                      (the live preview's client offset)
// or "no picture" when the window handed none.
#include "probe_hook.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Caught {
    bool given = false;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    POINT offset{0, 0};
};
Caught g_caught;

void Keep(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    BITMAPINFO wanted{};
    wanted.bmiHeader.biSize = sizeof wanted.bmiHeader;
    wanted.bmiHeader.biWidth = info.bmWidth;
    wanted.bmiHeader.biHeight = -info.bmHeight;
    wanted.bmiHeader.biPlanes = 1;
    wanted.bmiHeader.biBitCount = 32;
    wanted.bmiHeader.biCompression = BI_RGB;
    g_caught.pixels.assign(std::size_t(info.bmWidth) * info.bmHeight, 0);
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), g_caught.pixels.data(), &wanted, DIB_RGB_COLORS)) {
        g_caught.given = true;
        g_caught.width = info.bmWidth;
        g_caught.height = info.bmHeight;
    }
    ReleaseDC(nullptr, screen);
}

HRESULT WINAPI CatchThumbnail(HWND, HBITMAP bitmap, DWORD)
{
    Keep(bitmap);
    return S_OK;
}

HRESULT WINAPI CatchLivePreview(HWND, HBITMAP bitmap, POINT* offset, DWORD)
{
    Keep(bitmap);
    g_caught.offset = offset ? *offset : POINT{0, 0};
    return S_OK;
}

// The first bytes of a function, made to jump to another one for a while:
// mov rax, target; jmp rax.
class Jump {
public:
    Jump(void* from, void* to) : m_from(static_cast<unsigned char*>(from))
    {
        if (!m_from || !VirtualProtect(m_from, sizeof m_saved, PAGE_EXECUTE_READWRITE, &m_protection)) {
            m_from = nullptr;
            return;
        }
        std::memcpy(m_saved, m_from, sizeof m_saved);
        unsigned char code[sizeof m_saved] = {0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
        std::memcpy(code + 2, &to, sizeof to);
        std::memcpy(m_from, code, sizeof code);
        FlushInstructionCache(GetCurrentProcess(), m_from, sizeof code);
    }
    ~Jump()
    {
        if (!m_from)
            return;
        std::memcpy(m_from, m_saved, sizeof m_saved);
        FlushInstructionCache(GetCurrentProcess(), m_from, sizeof m_saved);
        DWORD ignored = 0;
        VirtualProtect(m_from, sizeof m_saved, m_protection, &ignored);
    }
    Jump(const Jump&) = delete;
    Jump& operator=(const Jump&) = delete;
    bool Made() const { return m_from != nullptr; }

private:
    unsigned char* m_from;
    unsigned char m_saved[12] = {};
    DWORD m_protection = 0;
};

void AskForPicture(char* text, std::size_t room, const MSG& request)
{
    // The window's own dwmapi, the system's; loaded here if the window
    // has not loaded it yet, so that it finds these very functions.
    HMODULE dwmapi = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dwmapi) {
        std::snprintf(text, room, "no dwmapi\n");
        return;
    }
    g_caught = Caught{};
    {
        Jump thumbnail(reinterpret_cast<void*>(GetProcAddress(dwmapi, "DwmSetIconicThumbnail")),
                       reinterpret_cast<void*>(&CatchThumbnail));
        Jump preview(reinterpret_cast<void*>(GetProcAddress(dwmapi, "DwmSetIconicLivePreviewBitmap")),
                     reinterpret_cast<void*>(&CatchLivePreview));
        if (!thumbnail.Made() || !preview.Made()) {
            std::snprintf(text, room, "dwmapi cannot be caught\n");
            FreeLibrary(dwmapi);
            return;
        }
        const int width = int(request.wParam);
        const int height = int(request.lParam);
        if (width > 0 && height > 0)
            SendMessageW(request.hwnd, WM_DWMSENDICONICTHUMBNAIL, 0, MAKELPARAM(height, width));
        else
            SendMessageW(request.hwnd, WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0, 0);
    }
    FreeLibrary(dwmapi);
    if (!g_caught.given) {
        std::snprintf(text, room, "no picture\n");
        return;
    }
    std::size_t used = std::snprintf(text, room, "picture %d %d ", g_caught.width, g_caught.height);
    if (used + g_caught.pixels.size() * 8 + 64 >= room) {
        std::snprintf(text, room, "too large\n");
        return;
    }
    for (std::uint32_t pixel : g_caught.pixels) {
        std::snprintf(text + used, 9, "%08lX", static_cast<unsigned long>(pixel));
        used += 8;
    }
    std::snprintf(text + used, room - used, "\noffset %ld %ld\n", g_caught.offset.x, g_caught.offset.y);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ThumbnailHook(int code, WPARAM removal, LPARAM message)
{
    if (IsRequest(code, removal, message, kThumbnailRequestMessage))
        Answer(AskForPicture, *reinterpret_cast<const MSG*>(message));
    return CallNextHookEx(nullptr, code, removal, message);
}
