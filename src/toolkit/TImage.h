#pragma once
#include "AccessibleControl.h"
#include "TComponent.h"
#include "core/TJPEGImage.h"

#include <QWidget>
#include <memory>

// A picture layer: draws its picture unscaled at its top-left corner, in
// the screen's own pixels; what the picture does not cover shows the
// window beneath. The picture's pixels are decoded for a layer that is
// shown, ahead of its first paint where the layer is visible from the
// start, and let go when the layer is hidden. A screen reader knows it as
// an image named by the words of its picture, and hears those words when
// the layer comes into view.
class TImage : public QWidget, public TComponent, public AccessibleControl {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    TJPEGImage* Picture() const { return m_picture.get(); }

    void ReadProperty(const String& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    QString AccessibleText(QAccessible::Text kind) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_words; // what the picture says, for a screen reader
    std::unique_ptr<TJPEGImage> m_picture;
    bool m_pictureFailed = false;
};
