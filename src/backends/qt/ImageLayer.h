#pragma once
#include "ScreenReaderFacts.h"
#include "core/Density.h"
#include "core/Platform.h"

#include <QWidget>

class TApplication;
class TImage;

// A picture layer on Qt: the layer where the window's density puts it,
// the picture in the screen's own pixels at its top-left corner, never
// scaled, and nothing painted where it does not reach. A screen reader
// knows it as an image named by the words of its picture, and hears those
// words when the layer comes into view.
class ImageLayer : public QWidget, public ControlPeer, public ScreenReaderFacts {
public:
    // Errors of painting the picture go to the application's error box.
    ImageLayer(TImage& image, const Density& density, TApplication& application, QWidget* clientArea);

    void BoundsChanged() override;
    void VisibleChanged() override;

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    QString AccessibleText(QAccessible::Text kind) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TImage& m_image;
    Density m_density;
    TApplication& m_application;
    bool m_pictureFailed = false;
};
