#pragma once
#include "TComponent.h"
#include "core/TFont.h"

#include <QPushButton>
#include <functional>

// A push button. A mouse click, Space, or Enter while it has the keyboard
// focus each press it once and call OnClick.
class TButton : public QPushButton, public TComponent {
public:
    explicit TButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    std::function<void(TObject*)> OnClick;

    void ReadProperty(const String& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFont m_font;
};
