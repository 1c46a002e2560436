#pragma once
#include "core/Colors.h"
#include "core/String.h"

#include <string_view>

class FormValue;

// A font as a form resource describes it. Height is in pixels at 96 pixels
// per inch; a negative height is the character height without leading.
// Each backend makes its own font of it.
struct TFont {
    String Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;

    // Reads Font.Name, Font.Height, Font.Size, Font.Color, Font.Style or
    // Font.Charset; false when the property is not a font property.
    bool Read(std::string_view property, const FormValue& value);
};
