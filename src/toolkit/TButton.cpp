/*
 * A push button built from a form resource: ReadProperty takes each property, font ones into
 * m_font, and Loaded applies that font once all are read; mouse clicks, Space and Enter all reach
 * OnClick through QPushButton's clicked signal.
 */
#include "TButton.h"
#include "ControlProperties.h"
#include "HandlerCall.h"
#include "PublishedHandlers.h"
#include "QtConversion.h"
#include "core/FormValue.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Off, so the button never becomes a dialog's default button when it takes the focus; Enter is
    // handled in keyPressEvent instead.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { CallHandler(OnClick, this); });
}

void TButton::SetCaption(const QString& caption)
{
    if (caption != text())
        setText(caption);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // A focused push button takes Enter, every press of it, repeats too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the button has no Cancel role
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    if (ReadControlProperty(*this, property, value) || m_font.Read(property, value))
        return;
    if (property == "Caption") {
        setText(ToQString(value.AsString(property)));
    } else if (property == "OnClick") {
        OnClick = handlers.Event(value.AsIdentifier(property), value.line);
    } else if (property == "Default" || property == "Cancel"
               || property == "ParentFont") {
        // Read only to check the value's kind; the setting has no effect on the button.
        value.AsBoolean(property);
    } else if (property == "ModalResult") {
        value.AsInteger(property, kModalResult);
    } else {
        UnknownProperty("TButton", property, value);
    }
}

void TButton::Loaded()
{
    setFont(ToQFont(m_font));
}
