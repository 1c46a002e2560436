/*
 * Registers a window class unless the instance already has one of that name, so each kind of
 * window may ask for its class every time it is made.
 */
#include "WindowClass.h"

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class found here keeps its first procedure and icons, and the arguments of any later call
    // are ignored.
    if (GetClassInfoExW(instance, name, &existing))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}
