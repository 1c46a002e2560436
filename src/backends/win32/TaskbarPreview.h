#pragma once
#include <windows.h>

class TApplication;

// The pictures of the program that the taskbar's thumbnail, its peek and
// the window switcher show for its entry. The entry is the application's
// window, which has no size and so no picture of its own: the desktop
// window manager is told that the window gives its pictures itself, and
// asks for them when it wants them, the main window's client area, with
// the window shown modally over it, as the user last saw them. dwmapi is
// one of Windows' own DLLs, loaded from the system folder where there is
// one; without it there are no such pictures and nothing else changes.
class TaskbarPreview {
public:
    TaskbarPreview();
    ~TaskbarPreview();
    TaskbarPreview(const TaskbarPreview&) = delete;
    TaskbarPreview& operator=(const TaskbarPreview&) = delete;

    // The window stands for its program with the pictures it gives.
    void GiveFor(HWND entry) const;
    // What the windows show changed: the pictures given are out of date.
    void Invalidate(HWND entry) const;
    // WM_DWMSENDICONICTHUMBNAIL: the picture scaled to fit the largest
    // size asked for, keeping its shape.
    void SendThumbnail(HWND entry, TApplication& application, int maxWidth, int maxHeight) const;
    // WM_DWMSENDICONICLIVEPREVIEWBITMAP: the picture at its own size, where
    // the main window's client area lies in its frame.
    void SendLivePreview(HWND entry, TApplication& application) const;

private:
    using SetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    using SetIconicThumbnail = HRESULT(WINAPI*)(HWND, HBITMAP, DWORD);
    using SetIconicLivePreviewBitmap = HRESULT(WINAPI*)(HWND, HBITMAP, POINT*, DWORD);
    using InvalidateIconicBitmaps = HRESULT(WINAPI*)(HWND);

    HMODULE m_dwmapi = nullptr;
    SetWindowAttribute m_setWindowAttribute = nullptr;
    SetIconicThumbnail m_setIconicThumbnail = nullptr;
    SetIconicLivePreviewBitmap m_setIconicLivePreviewBitmap = nullptr;
    InvalidateIconicBitmaps m_invalidateIconicBitmaps = nullptr;
};
