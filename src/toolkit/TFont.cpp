#include "TFont.h"
#include "ControlProperties.h"
#include "FormError.h"
#include "FormRanges.h"
#include "FormValue.h"

#include <cmath>

bool TFont::Read(const QString& property, const FormValue& value)
{
    if (property == QLatin1String("Font.Name")) {
        Name = value.AsString(property);
    } else if (property == QLatin1String("Font.Height")) {
        Height = value.AsInteger(property, kFontHeight);
    } else if (property == QLatin1String("Font.Size")) {
        // Points at 96 pixels per inch, as a character height.
        Height = -int(std::lround(value.AsInteger(property, kFontSize) * 96.0 / 72.0));
    } else if (property == QLatin1String("Font.Color")) {
        Color = ReadColor(property, value);
    } else if (property == QLatin1String("Font.Style")) {
        Bold = false;
        for (const QString& style : value.AsSet(property)) {
            if (style == QLatin1String("fsBold"))
                Bold = true;
            else if (style != QLatin1String("fsItalic") && style != QLatin1String("fsUnderline")
                     && style != QLatin1String("fsStrikeOut"))
                ThrowFormError(value.line, QStringLiteral("unknown font style %1").arg(style));
        }
    } else if (property == QLatin1String("Font.Charset")) {
        value.AsIdentifier(property); // Qt fonts are Unicode: only the kind is checked
    } else {
        return false;
    }
    return true;
}

QFont TFont::ToQFont() const
{
    // The face the name stands for on this system, asked for by its own
    // name: Qt then finds it at once, where for a name it does not have it
    // first asks fontconfig for a whole list of fallbacks (a few
    // milliseconds at start-up, per font).
    QFont font(QFont::substitute(Name));
    font.setPixelSize(qMax(1, std::abs(Height)));
    font.setBold(Bold);
    return font;
}
