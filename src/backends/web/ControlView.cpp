/*
 * Keeps every live view in a map by page id, so that an event naming a control's id finds its
 * view, or nullptr once it is destroyed.
 */
#include "ControlView.h"
#include "core/TControl.h"
#include "PageCalls.h"
#include "PageIds.h"

#include <map>

namespace {
std::map<int, ControlView*> g_views;
} // namespace

ControlView::ControlView(FormWindow& window, TControl& control)
    : m_window(window), m_control(control), m_id(NextPageId())
{
    g_views[m_id] = this;
}

ControlView::~ControlView()
{
    // The view leaves the map before the page drops its element, so no later lookup reaches a
    // destroyed view.
    g_views.erase(m_id);
    velmarin_control_destroy(m_id);
}

ControlView* ControlView::Of(int id)
{
    const auto found = g_views.find(id);
    return found == g_views.end() ? nullptr : found->second;
}

void ControlView::BoundsChanged()
{
    velmarin_control_bounds(m_id, m_control.Left(), m_control.Top(), m_control.Width(), m_control.Height());
}

void ControlView::VisibleChanged() { velmarin_control_visible(m_id, m_control.Visible()); }

// Sends both bounds and visibility; a subclass calls it once its element exists.
void ControlView::Place() const
{
    velmarin_control_bounds(m_id, m_control.Left(), m_control.Top(), m_control.Width(), m_control.Height());
    velmarin_control_visible(m_id, m_control.Visible());
}

void ControlView::Focus() const { velmarin_control_focus(m_id); }
