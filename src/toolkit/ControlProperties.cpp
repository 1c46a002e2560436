/*
 * Applies the geometry, visibility and focus properties that every control shares straight to its
 * widget.
 */
#include "ControlProperties.h"
#include "core/FormValue.h"

#include <QWidget>

bool ReadControlProperty(QWidget& control, const String& property, const FormValue& value)
{
    if (property == "Left") {
        // Each of Left, Top, Width and Height changes one value and keeps the widget's current
        // other one.
        control.move(value.AsInteger(property, kPosition), control.y());
    } else if (property == "Top") {
        control.move(control.x(), value.AsInteger(property, kPosition));
    } else if (property == "Width") {
        control.resize(value.AsInteger(property, kExtent), control.height());
    } else if (property == "Height") {
        control.resize(control.width(), value.AsInteger(property, kExtent));
    } else if (property == "Visible") {
        control.setVisible(value.AsBoolean(property));
    } else if (property == "TabOrder") {
        // The value is still range-checked, so a bad TabOrder fails like any other property, but
        // it is never applied.
        value.AsInteger(property, kTabOrder); // focus follows creation order, which the resources keep
    } else if (property == "TabStop") {
        // Only false changes the policy; true keeps whatever focus policy the widget already has.
        if (!value.AsBoolean(property))
            control.setFocusPolicy(Qt::NoFocus);
    } else {
        // Returning false lets the caller offer the property elsewhere.
        return false;
    }
    return true;
}
