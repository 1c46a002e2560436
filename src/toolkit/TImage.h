#pragma once
#include "TComponent.h"
#include "TJPEGImage.h"

#include <QWidget>
#include <memory>

// A picture layer: draws its picture unscaled at its top-left corner, in
// the screen's own pixels; what the picture does not cover shows the
// window beneath.
class TImage : public QWidget, public TComponent {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    TJPEGImage* Picture() const { return m_picture.get(); }

    void ReadProperty(const QString& property, const FormValue& value,
                      PublishedHandlers& handlers) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TJPEGImage> m_picture;
    bool m_pictureFailed = false;
};
