#pragma once
#include "core/Platform.h"
#include "core/PropertyTable.h"
#include "core/TComponent.h"

// A component with a place on its window: its rectangle in the client
// area, whether it shows, and its window-system side once the window has
// been realized.
class TControl : public TComponent {
public:
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return m_visible; }
    // Setting the value the control already has changes nothing.
    void SetVisible(bool visible);
    // Whether the control takes the keyboard focus by Tab.
    bool TabStop() const { return m_tabStop; }
    virtual bool CanFocus() const { return false; }

    void ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers) override;

    // The window system's side; set when the window is realized, cleared
    // before it goes.
    ControlPeer* Peer() const { return m_peer; }
    void AttachPeer(ControlPeer* peer);

protected:
    // Reads one of the class's own properties (from its PropertyTable),
    // those every control has being read already; false for none of them.
    virtual bool ReadOwnProperty(const PropertyRead& read) = 0;
    virtual const char* ClassName() const = 0;
    virtual void VisibleChanged() {}
    virtual void PeerAttached() {}

private:
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    bool m_tabStop = true;
    ControlPeer* m_peer = nullptr;
};
