/*
 * Checks a property value's kind, and for numbers its range, before handing it out. Every form
 * error is raised as EReadError carrying the value's line.
 */
#include "core/FormValue.h"
#include "core/Exception.h"

namespace {

// Names the kind the property needed, as in 'Caption must be a string'.
[[noreturn]] void WrongKind(const FormValue& value, std::string_view property, std::string_view kind)
{
    ThrowFormError(value.line, Concat(property, " must be ", kind));
}

} // namespace

int FormValue::AsInteger(std::string_view property, IntegerRange range) const
{
    if (kind != Kind::Integer)
        WrongKind(*this, property, "a number");
    // Compared in 64 bits before narrowing, so 40000 against kPosition fails with 'must be from
    // -32768 to 32767'.
    if (integer < range.min || integer > range.max)
        ThrowFormError(line, Concat(property, " must be from ", range.min, " to ", range.max));
    return int(integer);
}

const String& FormValue::AsString(std::string_view property) const
{
    if (kind != Kind::String)
        WrongKind(*this, property, "a string");
    return text;
}

const String& FormValue::AsIdentifier(std::string_view property) const
{
    if (kind != Kind::Identifier)
        WrongKind(*this, property, "a name");
    return text;
}

bool FormValue::AsBoolean(std::string_view property) const
{
    // Only the exact identifiers True and False are taken; 'true', or the string 'True', is
    // refused.
    if (kind == Kind::Identifier && text == "True")
        return true;
    if (kind == Kind::Identifier && text == "False")
        return false;
    WrongKind(*this, property, "True or False");
}

const std::vector<String>& FormValue::AsSet(std::string_view property) const
{
    if (kind != Kind::Set)
        WrongKind(*this, property, "a set");
    return items;
}

const SharedBytes& FormValue::AsBinary(std::string_view property) const
{
    if (kind != Kind::Binary)
        WrongKind(*this, property, "binary data");
    return bytes;
}

// AsOneOf, a header template, reaches the shared invalid-value message through this.
void FormValue::Refuse(std::string_view property) const { InvalidValue(property, *this); }

void ThrowFormError(int line, std::string_view what)
{
    throw EReadError(Concat("Error reading form resource, line ", line, ": ", what));
}

void UnknownProperty(std::string_view className, std::string_view property, const FormValue& value)
{
    // The line reported is the value's line.
    ThrowFormError(value.line, Concat(className, " has no property ", property));
}

void InvalidValue(std::string_view property, const FormValue& value)
{
    ThrowFormError(value.line, Concat("invalid value for ", property));
}
