/*
 * Each accessor checks the value's kind and hands back the matching field. Otherwise it throws
 * through ThrowFormError with the value's own line and the property's name.
 */
#include "FormValue.h"
#include "FormError.h"

namespace {

[[noreturn]] void WrongKind(const FormValue& value, const QString& property, const char* kind)
{
    ThrowFormError(value.line, QStringLiteral("%1 must be %2").arg(property, QLatin1String(kind)));
}

} // namespace

int FormValue::AsInteger(const QString& property, IntegerRange range) const
{
    if (kind != Kind::Integer) WrongKind(*this, property, "a number");
    // The range is checked on the 64-bit value before narrowing, so the cast cannot lose bits.
    // Left = 40000 with kPosition fails as 'Left must be from -32768 to 32767'.
    if (integer < range.min || integer > range.max)
        ThrowFormError(line, QStringLiteral("%1 must be from %2 to %3")
                                 .arg(property).arg(range.min).arg(range.max));
    return int(integer);
}

QString FormValue::AsString(const QString& property) const
{
    if (kind != Kind::String) WrongKind(*this, property, "a string");
    return text;
}

QString FormValue::AsIdentifier(const QString& property) const
{
    if (kind != Kind::Identifier) WrongKind(*this, property, "a name");
    return text;
}

bool FormValue::AsBoolean(const QString& property) const
{
    // Case matters: only True and False are taken, and true or 1 is refused.
    if (kind == Kind::Identifier && text == QLatin1String("True")) return true;
    if (kind == Kind::Identifier && text == QLatin1String("False")) return false;
    WrongKind(*this, property, "True or False");
}

QStringList FormValue::AsSet(const QString& property) const
{
    if (kind != Kind::Set) WrongKind(*this, property, "a set");
    return items;
}

QByteArray FormValue::AsBinary(const QString& property) const
{
    if (kind != Kind::Binary) WrongKind(*this, property, "binary data");
    return bytes;
}

void FormValue::Refuse(const QString& property) const
{
    InvalidValue(property, *this);
}
