#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text of a form resource, parsed but not yet applied to a window:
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
class FormValue {
public:
    enum class Kind { Integer, String, Identifier, Set, Binary };

    Kind kind = Kind::Integer;
    int line = 0;
    qint64 integer = 0;
    QString text;        // a string, or an identifier
    QStringList items;   // a set
    QByteArray bytes;    // binary data

    // Each accessor throws EReadError naming the property when the value is
    // of another kind.
    int AsInteger(const QString& property) const;
    QString AsString(const QString& property) const;
    QString AsIdentifier(const QString& property) const;
    bool AsBoolean(const QString& property) const;
    QStringList AsSet(const QString& property) const;
    QByteArray AsBinary(const QString& property) const;
};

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
