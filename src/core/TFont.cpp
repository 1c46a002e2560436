/*
 * Maps the font properties of a form resource onto TFont's fields and returns whether the property
 * was one of them, so a caller can go on to other readers when it was not.
 */
#include "core/TFont.h"
#include "core/FormValue.h"

#include <cmath>

bool TFont::Read(std::string_view property, const FormValue& value)
{
    if (property == "Font.Name") {
        Name = value.AsString(property);
    } else if (property == "Font.Height") {
        // The height is kept as given, while Font.Size is converted: 8 points gives 8 * 96 / 72 =
        // 10.67, rounded to 11 and stored as -11.
        Height = value.AsInteger(property, kFontHeight);
    } else if (property == "Font.Size") {
        // Points at 96 pixels per inch, as a character height.
        Height = -int(std::lround(value.AsInteger(property, kFontSize) * 96.0 / 72.0));
    } else if (property == "Font.Color") {
        Color = ReadColor(property, value);
    } else if (property == "Font.Style") {
        // Bold is cleared first, so a style set without fsBold undoes an earlier one. Italic,
        // underline and strikeout are accepted but not kept.
        Bold = false;
        for (const String& style : value.AsSet(property)) {
            if (style == "fsBold")
                Bold = true;
            else if (style != "fsItalic" && style != "fsUnderline" && style != "fsStrikeOut")
                ThrowFormError(value.line, Concat("unknown font style ", style));
        }
    } else if (property == "Font.Charset") {
        value.AsIdentifier(property); // the fonts are Unicode: only the kind is checked
    } else {
        // An unmatched property leaves every field untouched.
        return false;
    }
    return true;
}
