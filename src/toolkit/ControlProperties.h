#pragma once
#include "core/String.h"

class QWidget;
class FormValue;

// Reads Left, Top, Width, Height, Visible, TabOrder or TabStop, which every
// control on a window has; false when the property is none of them.
bool ReadControlProperty(QWidget& control, const String& property, const FormValue& value);
