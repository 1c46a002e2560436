#pragma once
#include "core/FormValue.h"
#include "core/TComponent.h"

#include <span>
#include <string_view>

// One property a component class reads from its resource, and how.
struct PropertyRead {
    const String& property;
    const FormValue& value;
    PublishedHandlers& handlers;

    int Integer(IntegerRange range) const { return value.AsInteger(property, range); }
    bool Boolean() const { return value.AsBoolean(property); }
    String Text() const { return value.AsString(property); }
    TNotifyEvent Handler() const { return handlers.Event(value.AsIdentifier(property), value.line); }
};

template <class Component>
struct PropertyRow {
    std::string_view name;
    void (*read)(Component& component, const PropertyRead& read);
};

// A class's properties, one row each, read at a glance.
template <class Component>
using PropertyTable = std::span<const PropertyRow<Component>>;

// Applies the property through the table's row of that name; false when
// the table has none.
template <class Component>
bool ReadFromTable(PropertyTable<Component> table, Component& component, const PropertyRead& read)
{
    for (const PropertyRow<Component>& row : table) {
        if (row.name == read.property) {
            row.read(component, read);
            return true;
        }
    }
    return false;
}

// Rows for properties a class accepts but that change nothing: the
// designer writes them, and the value must still be of the right kind.
template <class Component>
void IgnoreBoolean(Component&, const PropertyRead& read)
{
    read.Boolean();
}
template <class Component>
void IgnoreIdentifier(Component&, const PropertyRead& read)
{
    read.value.AsIdentifier(read.property);
}
// For a feature the toolkit does not have: only its default, off, is taken.
template <class Component>
void OnlyOff(Component&, const PropertyRead& read)
{
    if (read.Boolean())
        ThrowFormError(read.value.line, read.property + " is not supported");
}
