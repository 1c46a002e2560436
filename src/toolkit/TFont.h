#pragma once
#include "Colors.h"

#include <QFont>
#include <QString>

class FormValue;

// A font as a form resource describes it. Height is in pixels at 96 pixels
// per inch; a negative height is the character height without leading.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;

    // Reads Font.Name, Font.Height, Font.Size, Font.Color, Font.Style or
    // Font.Charset; false when the property is not a font property.
    bool Read(const QString& property, const FormValue& value);

    QFont ToQFont() const;
};
