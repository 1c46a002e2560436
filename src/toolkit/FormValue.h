#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

// The numbers a property takes, both ends included.
struct IntegerRange {
    int min;
    int max;
};

// One property's value as a form resource gives it: an integer, a string,
// an identifier (True and False among them), a set of identifiers or
// binary data, with the line it stands on.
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
    // of another kind. A number must also lie in the property's range.
    int AsInteger(const QString& property, IntegerRange range) const;
    QString AsString(const QString& property) const;
    QString AsIdentifier(const QString& property) const;
    bool AsBoolean(const QString& property) const;
    QStringList AsSet(const QString& property) const;
    QByteArray AsBinary(const QString& property) const;

    // The identifier as one of the names a property takes, each standing
    // for a value, such as {"bsDialog", TBorderStyle::bsDialog}. Throws
    // EReadError for an identifier that is none of them.
    template <class Value, std::size_t Count>
    Value AsOneOf(const QString& property,
                  const std::pair<const char*, Value> (&names)[Count]) const
    {
        const QString name = AsIdentifier(property);
        for (const auto& [candidate, result] : names)
            if (name == QLatin1String(candidate))
                return result;
        Refuse(property);
    }

private:
    [[noreturn]] void Refuse(const QString& property) const;
};
