#pragma once
#include "core/Platform.h"

#include <windows.h>

class FormWindow;
class TControl;

// A control's side on its window, told by the control of each change of
// it that shows. A control either has a child window of its own (the
// button, the picture layers) or is painted by its window (the label).
class ControlView : public ControlPeer {
public:
    ControlView(FormWindow& window, TControl& control) : m_window(window), m_control(control) {}

    TControl& Control() const { return m_control; }
    // Where the control lies in the client area on the display, scrolled
    // with the client area.
    virtual RECT ClientRect() const;
    // The control's own child window, if it has one: made once its
    // window has been made, from the control as it is then.
    virtual HWND Handle() const { return nullptr; }
    virtual void CreateChild() {}

    // For a control its window paints: paints it, and whether that fills
    // its whole rectangle, which the window's erasing may then leave out.
    virtual void Paint(HDC) {}
    virtual bool PaintsOpaque() const { return false; }

    // A notification from the control's child window (WM_COMMAND), and its
    // owner-drawn painting (WM_DRAWITEM).
    virtual void Command(WORD) {}
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    void BoundsChanged() override;
    void VisibleChanged() override;
    // Its window was laid out for another density: the control follows,
    // in place and size, and in its font if it has one.
    virtual void DensityChanged() { Place(); }
    // Moves the control's child window to the control's place, as after
    // the client area scrolled.
    void Place() const;

protected:
    FormWindow& m_window;
    TControl& m_control;
};
