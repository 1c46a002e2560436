/*
 * Reads a control's published properties from a form resource and keeps its position, size and
 * visibility, telling the window-system peer, once attached, when they change. A property is
 * looked up first in the table shared by every control, then as TabStop, then among the subclass's
 * own properties, and only if none takes it is it reported as unknown.
 */
#include "core/TControl.h"
#include "core/FormValue.h"

namespace {

const PropertyRow<TControl> kControlProperties[] = {
    {"Left",
     [](TControl& c, const PropertyRead& r) {
         // Each position or size row passes the other three current values through, so only the
         // named field changes.
         c.SetBounds(r.Integer(kPosition), c.Top(), c.Width(), c.Height());
     }},
    {"Top",
     [](TControl& c, const PropertyRead& r) {
         c.SetBounds(c.Left(), r.Integer(kPosition), c.Width(), c.Height());
     }},
    {"Width",
     [](TControl& c, const PropertyRead& r) { c.SetBounds(c.Left(), c.Top(), r.Integer(kExtent), c.Height()); }},
    {"Height",
     [](TControl& c, const PropertyRead& r) { c.SetBounds(c.Left(), c.Top(), c.Width(), r.Integer(kExtent)); }},
    {"Visible", [](TControl& c, const PropertyRead& r) { c.SetVisible(r.Boolean()); }},
    // The focus follows the order of creation, which the resources keep.
    {"TabOrder", [](TControl&, const PropertyRead& r) { r.Integer(kTabOrder); }},
};

} // namespace

void TControl::SetBounds(int left, int top, int width, int height)
{
    // A resource that repeats the current rectangle causes no BoundsChanged call.
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (m_peer)
        m_peer->BoundsChanged();
}

void TControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_peer)
        m_peer->VisibleChanged();
    // The peer hears of the change before the subclass hook runs, and both see the new m_visible.
    VisibleChanged();
}

void TControl::AttachPeer(ControlPeer* peer)
{
    m_peer = peer;
    // Clearing the peer with null does not run PeerAttached.
    if (peer)
        PeerAttached();
}

void TControl::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    const PropertyRead read{property, value, handlers};
    if (ReadFromTable<TControl>(kControlProperties, *this, read))
        return;
    if (property == "TabStop") {
        m_tabStop = read.Boolean();
        return;
    }
    if (!ReadOwnProperty(read))
        UnknownProperty(ClassName(), property, value);
}
