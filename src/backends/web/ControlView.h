#pragma once
#include "core/Platform.h"

class FormWindow;
class TControl;

// A control's element in its window's client area, told by the control of
// each change of it that shows.
class ControlView : public ControlPeer {
public:
    ControlView(FormWindow& window, TControl& control);
    ~ControlView() override;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    // The view the page knows by id; nullptr for none.
    static ControlView* Of(int id);

    int Id() const { return m_id; }
    TControl& Control() const { return m_control; }

    void BoundsChanged() override;
    void VisibleChanged() override;

    // The control's element takes the keyboard focus.
    void Focus() const;
    // The window came on the page: a view that paints does so now.
    virtual void WindowShown() {}
    // The page pressed the control (a button).
    virtual void Pressed() {}

protected:
    // Puts the element where the control lies, shown or hidden as it is.
    void Place() const;

    FormWindow& m_window;
    TControl& m_control;
    const int m_id;
};
