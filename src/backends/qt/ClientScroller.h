#pragma once
#include <QScrollArea>

// What holds a window's client area, with the scroll bars that appear
// when the window is made smaller than it. Its size hint is the client
// area's own size: Qt's scroll area would bound its hint by the height of
// its font, and measuring that font at the first layout loads a face that
// nothing in the window draws with, before the window's first frame.
class ClientScroller : public QScrollArea {
public:
    explicit ClientScroller(QWidget* parent) : QScrollArea(parent) {}

    QSize sizeHint() const override;
};
