/*
 * Turns each form-reading failure into an EReadError whose text names the resource line, with set
 * wordings for unknown properties and refused values.
 */
#include "FormError.h"
#include "Exception.h"
#include "FormValue.h"

void ThrowFormError(int line, const QString& what)
{
    throw EReadError(QStringLiteral("Error reading form resource, line %1: %2").arg(line).arg(what));
}

void UnknownProperty(const QString& className, const QString& property, const FormValue& value)
{
    ThrowFormError(value.line, QStringLiteral("%1 has no property %2").arg(className, property));
}

void InvalidValue(const QString& property, const FormValue& value)
{
    ThrowFormError(value.line, QStringLiteral("invalid value for %1").arg(property));
}
