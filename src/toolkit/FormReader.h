#pragma once
#include "TComponent.h"

#include <functional>

// What a component may ask of the window whose resource is being read.
class FormReader {
public:
    using Handler = std::function<void(TObject*)>;

    // The window's published handler of that name. Throws EReadError when
    // the window has none.
    virtual Handler Event(const QString& handler, int line) = 0;

protected:
    ~FormReader() = default;
};

// Throws the error for a property that a class does not have.
[[noreturn]] void UnknownProperty(const QString& className, const QString& property,
                                  const FormValue& value);
