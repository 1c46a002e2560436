#pragma once
#include <windows.h>

// A message-only window of a class of its own, for a part of the platform
// that receives messages but shows nothing (posted tasks, timer ticks).
// Its procedure finds owner in the window's user data.
HWND CreateMessageWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, void* owner);
// Destroys it; its procedure no longer finds the owner meanwhile.
void DestroyMessageWindow(HWND window);
