#include "ControlProperties.h"
#include "FormError.h"
#include "FormValue.h"

#include <QWidget>

bool ReadControlProperty(QWidget& control, const QString& property, const FormValue& value)
{
    if (property == QLatin1String("Left")) {
        control.move(value.AsInteger(property), control.y());
    } else if (property == QLatin1String("Top")) {
        control.move(control.x(), value.AsInteger(property));
    } else if (property == QLatin1String("Width")) {
        control.resize(qMax(0, value.AsInteger(property)), control.height());
    } else if (property == QLatin1String("Height")) {
        control.resize(control.width(), qMax(0, value.AsInteger(property)));
    } else if (property == QLatin1String("Visible")) {
        control.setVisible(value.AsBoolean(property));
    } else if (property == QLatin1String("TabOrder")) {
        value.AsInteger(property); // focus follows creation order, which the resources keep
    } else if (property == QLatin1String("TabStop")) {
        if (!value.AsBoolean(property))
            control.setFocusPolicy(Qt::NoFocus);
    } else {
        return false;
    }
    return true;
}

TColor ReadColor(const QString& property, const FormValue& value)
{
    const auto color = ColorFromIdent(value.AsIdentifier(property));
    if (!color)
        InvalidValue(property, value);
    return *color;
}
