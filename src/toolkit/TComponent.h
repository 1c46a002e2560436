#pragma once
#include <QString>

class FormValue;
class FormReader;

// The root of everything an event can come from: handlers take the sender
// as a TObject*.
class TObject {
public:
    virtual ~TObject() = default;
};

// A named part of a form, built from the form's resource. Each component
// class knows the properties its resource may set.
class TComponent : public TObject {
public:
    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // Applies one property read from a form resource. Throws EReadError for
    // a property the class does not have or a value of the wrong kind.
    virtual void ReadProperty(const QString& property, const FormValue& value,
                              FormReader& reader) = 0;

    // Runs once all of the component's properties have been read.
    virtual void Loaded() {}

private:
    QString m_name;
};
