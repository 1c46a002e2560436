#pragma once
#include "core/String.h"

class FormValue;
class PublishedHandlers;

// The root of everything an event can come from: handlers take the sender
// as a TObject*.
class TObject {
public:
    virtual ~TObject() = default;
};

// A part of a form, built from the form's resource. Each component class
// knows the properties its resource may set.
class TComponent : public TObject {
public:
    // Applies one property read from a form resource. Throws EReadError for
    // a property the class does not have or a value of the wrong kind.
    virtual void ReadProperty(const String& property, const FormValue& value,
                              PublishedHandlers& handlers) = 0;

    // Runs once all of the component's properties have been read.
    virtual void Loaded() {}
};
