#pragma once
// What the window probe and its hook share: the messages the probe posts
// to a window to ask the hook, which Windows loads into the window's own
// process, for something only that process can do, and the shared memory
// and the event the hook answers through, as text.
#include <cstddef>
#include <windows.h>

// The icons a taskbar takes for the window (icon_hook.cpp).
inline constexpr wchar_t kIconRequestMessage[] = L"VelmarinWindowProbeIcons";
inline constexpr char kIconHookProcedure[] = "IconHook";
// A move to a monitor of another density (density_hook.cpp): wParam the
// new pixels per inch, lParam the old.
inline constexpr wchar_t kDensityRequestMessage[] = L"VelmarinWindowProbeDensity";
inline constexpr char kDensityHookProcedure[] = "DensityHook";
// The pictures the taskbar asks of the window (thumbnail_hook.cpp):
// wParam the width and lParam the height asked for; 0 x 0 for the live
// preview.
inline constexpr wchar_t kThumbnailRequestMessage[] = L"VelmarinWindowProbeThumbnail";
inline constexpr char kThumbnailHookProcedure[] = "ThumbnailHook";

inline constexpr wchar_t kHookMapping[] = L"Local\\VelmarinWindowProbeHook";
inline constexpr wchar_t kHookReadyEvent[] = L"Local\\VelmarinWindowProbeHookReady";
inline constexpr DWORD kHookMappingSize = 8 << 20;

// For the hook procedures (WH_GETMESSAGE): whether the message is the
// request of that name, taken from the queue; and the answer, written to
// the shared memory (at most kHookMappingSize bytes with its final NUL)
// and the probe woken.
bool IsRequest(int code, WPARAM removal, LPARAM message, const wchar_t* name);
void Answer(void (*write)(char* text, std::size_t room, const MSG& request), const MSG& request);
