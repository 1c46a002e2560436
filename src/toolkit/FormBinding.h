#pragma once
#include "PublishedHandlers.h"
#include "core/String.h"

#include <functional>
#include <map>

struct FormObject;
class QObject;
class QWidget;

// What a window publishes to its form resource, its component fields and
// its event handlers by name, and the reading of that resource into them.
class FormBinding : public PublishedHandlers {
public:
    // The field takes the component of that name once it is created.
    template <class Component>
    void PublishField(const String& name, Component*& field)
    {
        m_fields.insert_or_assign(name, [&field](TComponent* component) {
            field = dynamic_cast<Component*>(component);
            return field != nullptr;
        });
    }
    void PublishHandler(const String& name, Handler handler);

    Handler Event(const String& handler, int line) override;

    // The window a resource is read into: the window as a component and as
    // a widget, and the client area its controls go into.
    struct Target {
        TComponent& form;
        QWidget& window;
        QWidget& clientArea;
    };
    // Checks that the resource's root is of the class className, applies
    // the root's properties to the window, creates each component into its
    // published field and applies its properties. Throws EReadError when a
    // component has no field or a field no component.
    void Load(const FormObject& root, const String& className, const Target& target);

private:
    std::map<String, std::function<bool(TComponent*)>> m_fields;
    std::map<String, Handler> m_handlers;
};
