#pragma once
// What the window probe and its hook (icon_hook.cpp) share: the message
// the probe posts to a window to ask for its icons, and the shared memory
// and the event the hook answers through.
#include <windows.h>

inline constexpr wchar_t kIconRequestMessage[] = L"VelmarinWindowProbeIcons";
inline constexpr wchar_t kIconMapping[] = L"Local\\VelmarinWindowProbeIcons";
inline constexpr wchar_t kIconReadyEvent[] = L"Local\\VelmarinWindowProbeIconsReady";
inline constexpr DWORD kIconMappingSize = 1 << 20;

// The hook procedure (WH_GETMESSAGE) the DLL exports by this name.
inline constexpr char kIconHookProcedure[] = "IconHook";
