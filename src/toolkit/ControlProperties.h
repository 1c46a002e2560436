#pragma once
#include "Colors.h"

#include <QString>

class QWidget;
class FormValue;

// Reads Left, Top, Width, Height, Visible, TabOrder or TabStop, which every
// control on a window has; false when the property is none of them.
bool ReadControlProperty(QWidget& control, const QString& property, const FormValue& value);

// A colour a resource names, such as clYellow. Throws EReadError for a
// name that is not a colour.
TColor ReadColor(const QString& property, const FormValue& value);
