#pragma once
#include "core/String.h"

#include <functional>

class FormValue;
class PublishedHandlers;

// The root of everything an event can come from: handlers take the sender
// as a TObject*.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler, as a window publishes it and a component calls it.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A part of a form, built from the form's resource. Each component class
// reads the properties its resource may set from a table of its own
// (PropertyTable.h); what a property means is decided there, once, for
// every platform.
class TComponent : public TObject {
public:
    const String& Name() const { return m_name; }
    void SetName(const String& name) { m_name = name; }

    // Applies one property read from a form resource. Throws EReadError for
    // a property the class does not have or a value it does not take.
    virtual void ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers) = 0;
    // Runs once all of the component's properties have been read.
    virtual void Loaded() {}

private:
    String m_name;
};

// The event handlers a window publishes, as a component asks for them by
// the name its resource gives, such as OnClick = Button1Click.
class PublishedHandlers {
public:
    // The handler of that name. Throws EReadError when the window has none.
    virtual TNotifyEvent Event(const String& handler, int line) = 0;

protected:
    ~PublishedHandlers() = default;
};
