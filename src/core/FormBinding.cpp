/*
 * Holds a window's fields and handlers by name. Load applies a parsed tree's root properties to
 * the window, then creates each child, gives it to the form, binds it to its field and applies its
 * properties. Finally it requires every field to have been filled.
 */
#include "core/FormBinding.h"
#include "core/ComponentFactory.h"
#include "core/Exception.h"
#include "core/FormTree.h"
#include "core/TControl.h"
#include "core/TForm.h"

void FormBinding::PublishHandler(const String& name, TNotifyEvent handler)
{
    // A second handler under the same name replaces the first.
    m_handlers[name] = std::move(handler);
}

TNotifyEvent FormBinding::Event(const String& handler, int line)
{
    const auto found = m_handlers.find(handler);
    if (found == m_handlers.end())
        ThrowFormError(line, "handler " + handler + " not found");
    return found->second;
}

void FormBinding::Load(const FormObject& root, const String& className, TForm& form)
{
    if (root.className != className)
        ThrowFormError(root.line, root.className + " is not a " + className);
    form.SetName(root.name);
    for (const FormProperty& property : root.properties)
        form.ReadProperty(property.name, property.value, *this);

    for (const FormObject& child : root.children) {
        if (!child.children.empty())
            ThrowFormError(child.line, child.name + " cannot hold components");
        // The field is looked up before the component is created, so a resource naming no field
        // fails without constructing anything.
        const auto bind = m_fields.find(child.name);
        if (bind == m_fields.end())
            ThrowFormError(child.line, "field " + child.name + " not found");
        std::unique_ptr<TComponent> made = CreateComponent(child.className, child.line);
        TComponent* component = made.get();
        component->SetName(child.name);
        form.Adopt(std::move(made));
        if (!bind->second(component))
            ThrowFormError(child.line, child.name + " is not a " + child.className);
        for (const FormProperty& property : child.properties)
            component->ReadProperty(property.name, property.value, *this);
        // The edge check below follows Loaded and uses the values the properties left; Left 30000
        // with Width 3000 reaches 33000 and is refused.
        component->Loaded();
        // Each number is in range; a control's far edges must be too.
        if (auto* control = dynamic_cast<TControl*>(component); control
            && (control->Left() + control->Width() > kMaxCoordinate
                || control->Top() + control->Height() > kMaxCoordinate))
            ThrowFormError(child.line, child.name + " reaches past " + std::to_string(kMaxCoordinate));
    }
    // A field that no child filled is refused here, after every child has been created.
    for (const auto& [name, bind] : m_fields) {
        bool found = false;
        for (const FormObject& child : root.children)
            found = found || child.name == name;
        if (!found)
            throw EReadError("Error reading form resource: component " + name + " is missing");
    }
    form.Loaded();
}
