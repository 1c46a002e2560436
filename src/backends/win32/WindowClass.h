#pragma once
#include <windows.h>

// Registers one of the program's window classes, with the arrow cursor
// and no class brush (each window erases itself in its own colour); a
// class registered already is left as it is, so that every window of a
// kind may ask for its class.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon = nullptr,
                         HICON smallIcon = nullptr);
