#pragma once
#include <QString>

class QWidget;
class FormValue;

// Reads Left, Top, Width, Height, Visible, TabOrder or TabStop, which every
// control on a window has; false when the property is none of them.
bool ReadControlProperty(QWidget& control, const QString& property, const FormValue& value);
