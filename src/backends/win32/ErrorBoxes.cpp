/*
 * Shows error boxes with MessageBoxW, and hides any that are open by walking the thread's windows
 * for the dialog class message boxes use.
 */
#include "ErrorBoxes.h"
#include "WideText.h"

#include <windows.h>

namespace {
constexpr wchar_t kMessageBoxClass[] = L"#32770";
} // namespace

void ErrorBoxes::Show(const String& caption, const String& text)
{
    HWND owner = GetActiveWindow();
    // With no active window, the box is task-modal so the thread's windows are still disabled.
    const UINT modality = owner ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR | modality);
}

void ErrorBoxes::HideOpen()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            // Longer class names are cut to 15 characters and cannot match.
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && lstrcmpW(name, kMessageBoxClass) == 0)
                ShowWindow(window, SW_HIDE);
            // TRUE keeps the walk going, so every open box is hidden.
            return TRUE;
        },
        0);
}
