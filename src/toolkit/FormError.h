#pragma once
#include <QString>

class FormValue;

// The one way a form resource is refused: EReadError with the text
// "Error reading form resource, line <line>: <what>".
[[noreturn]] void ThrowFormError(int line, const QString& what);

// A property that the class does not have.
[[noreturn]] void UnknownProperty(const QString& className, const QString& property,
                                  const FormValue& value);
// A value of the right kind that the property does not take.
[[noreturn]] void InvalidValue(const QString& property, const FormValue& value);
