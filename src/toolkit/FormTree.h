#pragma once
#include "FormValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A form resource parsed into its tree of objects and properties, not
// yet applied to a window. The text it comes from:
//
//   object Form1: TForm1          // a component, its name and its class
//     Caption = 'Подождите...'    // strings are UTF-8, '' is a quote
//     Left = -8                   // integers
//     Color = clBlack             // identifiers, True and False among them
//     BorderIcons = []            // sets of identifiers
//     Bitmap = { 0A1B 2C3D }      // bytes, in hexadecimal
//     object Timer1: TTimer       // components the window holds
//     end
//   end
struct FormProperty {
    QString name;
    FormValue value;
};

struct FormObject {
    QString name;
    QString className;
    int line = 0;
    QList<FormProperty> properties;
    QList<FormObject> children;
};

// Parses a form resource. Throws EReadError, with the line, for anything
// malformed; never reads past the end of the text.
FormObject ParseFormResource(const QByteArray& text);
