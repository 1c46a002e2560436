#pragma once
#include "core/Platform.h"

#include <QPushButton>

class TButton;

// A push button on Qt: a mouse click, Space, or Enter while it has the
// keyboard focus each press it once; Esc does nothing.
class QtButton : public QPushButton, public ControlPeer {
public:
    QtButton(TButton& button, QWidget* clientArea);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TButton& m_button;
};
