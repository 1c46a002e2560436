#pragma once
#include "core/Density.h"
#include "core/Platform.h"

#include <QPushButton>

class TButton;

// A push button on Qt, its place, size and font as the window's density
// makes them: a mouse click, Space, or Enter while it has the keyboard
// focus each press it once; Esc does nothing.
class PushButton : public QPushButton, public ControlPeer {
public:
    PushButton(TButton& button, const Density& density, QWidget* clientArea);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TButton& m_button;
    Density m_density;
};
