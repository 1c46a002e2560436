#pragma once
#include "core/TComponent.h"

#include <functional>
#include <map>

struct FormObject;
class TForm;

// What a window publishes to its form resource, its component fields and
// its event handlers by name, and the reading of that resource into them.
class FormBinding : public PublishedHandlers {
public:
    // The field takes the component of that name once it is created.
    template <class Component>
    void PublishField(const String& name, Component*& field)
    {
        m_fields[name] = [&field](TComponent* component) {
            field = dynamic_cast<Component*>(component);
            return field != nullptr;
        };
    }
    void PublishHandler(const String& name, TNotifyEvent handler);

    TNotifyEvent Event(const String& handler, int line) override;

    // Checks that the resource's root is of the class className, applies
    // the root's properties to the window, creates each component into its
    // published field and applies its properties. Throws EReadError when a
    // component has no field or a field no component.
    void Load(const FormObject& root, const String& className, TForm& form);

private:
    std::map<String, std::function<bool(TComponent*)>, std::less<>> m_fields;
    std::map<String, TNotifyEvent, std::less<>> m_handlers;
};
