// The part of the window probe's hook that moves a window to a monitor of
// another density as Windows does it for a program aware of each
// monitor's density, in the window's own thread: it asks the window the
// size it will have at the new density (WM_GETDPISCALEDSIZE, offering the
// size scaled by the densities' ratio, which Windows keeps if the window
// does not answer), then tells it of the change (WM_DPICHANGED, both
// densities in wParam) with the rectangle of that size at the window's
// place as the suggestion. (Wine has no monitors of their own densities.)
// What it writes:
//   suggested L T R B
#include "probe_hook.h"

#include <cstdio>

namespace {

void MoveToDensity(char* text, std::size_t room, const MSG& request)
{
    const int to = int(request.wParam);
    const int from = int(request.lParam);
    RECT now{};
    GetWindowRect(request.hwnd, &now);
    SIZE size{MulDiv(now.right - now.left, to, from), MulDiv(now.bottom - now.top, to, from)};
    SendMessageW(request.hwnd, WM_GETDPISCALEDSIZE, WPARAM(to), reinterpret_cast<LPARAM>(&size));
    RECT suggested{now.left, now.top, now.left + size.cx, now.top + size.cy};
    SendMessageW(request.hwnd, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    std::snprintf(text, room, "suggested %ld %ld %ld %ld\n", suggested.left, suggested.top, suggested.right,
                  suggested.bottom);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK DensityHook(int code, WPARAM removal, LPARAM message)
{
    if (IsRequest(code, removal, message, kDensityRequestMessage))
        Answer(MoveToDensity, *reinterpret_cast<const MSG*>(message));
    return CallNextHookEx(nullptr, code, removal, message);
}
