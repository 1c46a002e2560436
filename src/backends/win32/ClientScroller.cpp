#include "ClientScroller.h"
#include "FormWindow.h"

#include <algorithm>

namespace {
constexpr int kScrollLine = 8; // pixels a scroll bar's arrow moves
}

void ClientScroller::Update()
{
    HWND window = m_window.Handle();
    if (!window || !m_window.ScrollsAutomatically() || m_updating)
        return;
    m_updating = true;
    const SIZE extent = m_window.ControlsExtent();
    // From the client area without the scroll bars it has now, so that
    // bars shown for a smaller window do not keep themselves there.
    RECT client{};
    GetClientRect(window, &client);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (style & WS_VSCROLL)
        client.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        client.bottom += GetSystemMetrics(SM_CYHSCROLL);
    // Showing one scroll bar narrows the client area, which may call for
    // the other one: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = std::max<LONG>(0, extent.cx - 1);
        info.nPage = UINT(client.right);
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
        info.nMax = std::max<LONG>(0, extent.cy - 1);
        info.nPage = UINT(client.bottom);
        SetScrollInfo(window, SB_VERT, &info, TRUE);
        RECT after{};
        GetClientRect(window, &after);
        if (EqualRect(&after, &client))
            break;
        client = after;
    }
    GetClientRect(window, &client);
    const int x = std::clamp<int>(m_position.x, 0, std::max<LONG>(0, extent.cx - client.right));
    const int y = std::clamp<int>(m_position.y, 0, std::max<LONG>(0, extent.cy - client.bottom));
    m_updating = false;
    if (x != m_position.x || y != m_position.y)
        ScrollTo(x, y);
}

void ClientScroller::ScrollTo(int x, int y)
{
    const int dx = m_position.x - x;
    const int dy = m_position.y - y;
    if (dx == 0 && dy == 0)
        return;
    HWND window = m_window.Handle();
    m_position = {x, y};
    ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // Children outside the client area were not moved with it.
    m_window.PlaceControls();
    SetScrollPos(window, SB_HORZ, x, TRUE);
    SetScrollPos(window, SB_VERT, y, TRUE);
}

void ClientScroller::Scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_window.Handle(), bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    const int last = std::max(0, info.nMax - std::max(0, int(info.nPage) - 1));
    position = std::clamp(position, 0, last);
    if (bar == SB_HORZ)
        ScrollTo(position, m_position.y);
    else
        ScrollTo(m_position.x, position);
}
