#include "ControlProperties.h"
#include "FormError.h"
#include "FormRanges.h"
#include "FormValue.h"

#include <QWidget>

bool ReadControlProperty(QWidget& control, const QString& property, const FormValue& value)
{
    if (property == QLatin1String("Left")) {
        control.move(value.AsInteger(property, kPosition), control.y());
    } else if (property == QLatin1String("Top")) {
        control.move(control.x(), value.AsInteger(property, kPosition));
    } else if (property == QLatin1String("Width")) {
        control.resize(value.AsInteger(property, kExtent), control.height());
    } else if (property == QLatin1String("Height")) {
        control.resize(control.width(), value.AsInteger(property, kExtent));
    } else if (property == QLatin1String("Visible")) {
        control.setVisible(value.AsBoolean(property));
    } else if (property == QLatin1String("TabOrder")) {
        value.AsInteger(property, kTabOrder); // focus follows creation order, which the resources keep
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
