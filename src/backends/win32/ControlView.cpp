/*
 * Maps a control's designed bounds to pixels in its window's client area and keeps the control's
 * child window there. Changes of bounds or visibility also tell the window that its controls'
 * extent changed.
 */
#include "ControlView.h"
#include "FormWindow.h"
#include "core/TControl.h"

RECT ControlView::ClientRect() const
{
    const Density& density = m_window.Layout();
    const POINT scroll = m_window.ScrollPosition();
    // Designed units go through the window's density, then the scroll offset is subtracted. If
    // Length gives 200 for Left 100 and the view is scrolled 50, the left edge is 150.
    const int left = density.Length(m_control.Left()) - scroll.x;
    const int top = density.Length(m_control.Top()) - scroll.y;
    return {left, top, left + density.Length(m_control.Width()), top + density.Length(m_control.Height())};
}

void ControlView::Place() const
{
    HWND child = Handle();
    if (!child)
        return;
    const RECT rect = ClientRect();
    SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlView::BoundsChanged()
{
    Place();
    m_window.ExtentChanged();
}

void ControlView::VisibleChanged()
{
    if (HWND child = Handle())
        ShowWindow(child, m_control.Visible() ? SW_SHOWNA : SW_HIDE);
    m_window.ExtentChanged();
}
