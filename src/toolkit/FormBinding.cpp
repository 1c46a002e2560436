/*
 * Reads a parsed form tree into a window. The root's properties go to the form, and each child is
 * created, bound to the field published under its name and given its properties. This object is
 * the reader for every property, so Event resolves handler names while properties are read. Every
 * child needs a field, and every field needs a child.
 */
#include "FormBinding.h"
#include "ComponentFactory.h"
#include "QtConversion.h"
#include "core/Exception.h"
#include "core/FormTree.h"
#include "core/FormValue.h"

#include <QWidget>

void FormBinding::PublishHandler(const String& name, Handler handler)
{
    // A second publication under the same name replaces the first.
    m_handlers.insert_or_assign(name, std::move(handler));
}

PublishedHandlers::Handler FormBinding::Event(const String& handler, int line)
{
    const auto found = m_handlers.find(handler);
    if (found == m_handlers.end())
        ThrowFormError(line, Concat("handler ", handler, " not found"));
    return found->second;
}

void FormBinding::Load(const FormObject& root, const String& className, const Target& target)
{
    if (root.className != className)
        ThrowFormError(root.line, Concat(root.className, " is not a ", className));
    target.window.setObjectName(ToQString(root.name));
    for (const FormProperty& property : root.properties)
        target.form.ReadProperty(property.name, property.value, *this);

    // Only one level of components is taken; a child with children of its own is refused.
    for (const FormObject& child : root.children) {
        if (!child.children.empty())
            ThrowFormError(child.line, Concat(child.name, " cannot hold components"));
        const auto bind = m_fields.find(child.name);
        if (bind == m_fields.end())
            ThrowFormError(child.line, Concat("field ", child.name, " not found"));
        TComponent* component = CreateComponent(child.className, target.clientArea, target.window,
                                                child.line);
        if (auto* object = dynamic_cast<QObject*>(component))
            object->setObjectName(ToQString(child.name));
        // The binder casts to the field's declared type. A class that doesn't match leaves the
        // field null and is refused.
        if (!bind->second(component))
            ThrowFormError(child.line, Concat(child.name, " is not a ", child.className));
        for (const FormProperty& property : child.properties)
            component->ReadProperty(property.name, property.value, *this);
        component->Loaded();
        // Each number is in range; a control's far edges must be too.
        if (auto* control = dynamic_cast<QWidget*>(component);
            control && (control->x() + control->width() > kMaxCoordinate
                        || control->y() + control->height() > kMaxCoordinate))
            ThrowFormError(child.line, Concat(child.name, " reaches past ", kMaxCoordinate));
    }
    // This check runs after every child is bound, so a field with no child is reported only once
    // all components exist. The error it throws carries no line.
    for (const auto& [name, bind] : m_fields) {
        bool found = false;
        for (const FormObject& child : root.children)
            found = found || child.name == name;
        if (!found)
            throw EReadError(Concat("Error reading form resource: component ", name, " is missing"));
    }
    // The form's Loaded comes last, when each published field holds its component.
    target.form.Loaded();
}
