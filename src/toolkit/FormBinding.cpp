#include "FormBinding.h"
#include "ComponentFactory.h"
#include "Exception.h"
#include "FormError.h"
#include "FormRanges.h"
#include "FormTree.h"

#include <QWidget>

void FormBinding::PublishHandler(const QString& name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
}

PublishedHandlers::Handler FormBinding::Event(const QString& handler, int line)
{
    const auto found = m_handlers.constFind(handler);
    if (found == m_handlers.constEnd())
        ThrowFormError(line, QStringLiteral("handler %1 not found").arg(handler));
    return *found;
}

void FormBinding::Load(const FormObject& root, const QString& className, const Target& target)
{
    if (root.className != className)
        ThrowFormError(root.line, QStringLiteral("%1 is not a %2").arg(root.className, className));
    target.window.setObjectName(root.name);
    for (const FormProperty& property : root.properties)
        target.form.ReadProperty(property.name, property.value, *this);

    for (const FormObject& child : root.children) {
        if (!child.children.isEmpty())
            ThrowFormError(child.line, QStringLiteral("%1 cannot hold components").arg(child.name));
        const auto bind = m_fields.constFind(child.name);
        if (bind == m_fields.constEnd())
            ThrowFormError(child.line, QStringLiteral("field %1 not found").arg(child.name));
        TComponent* component = CreateComponent(child.className, target.clientArea, target.window,
                                                child.line);
        if (auto* object = dynamic_cast<QObject*>(component))
            object->setObjectName(child.name);
        if (!(*bind)(component))
            ThrowFormError(child.line, QStringLiteral("%1 is not a %2").arg(child.name, child.className));
        for (const FormProperty& property : child.properties)
            component->ReadProperty(property.name, property.value, *this);
        component->Loaded();
        // Each number is in range; a control's far edges must be too.
        if (auto* control = dynamic_cast<QWidget*>(component);
            control && (control->x() + control->width() > kMaxCoordinate
                        || control->y() + control->height() > kMaxCoordinate))
            ThrowFormError(child.line, QStringLiteral("%1 reaches past %2").arg(child.name).arg(kMaxCoordinate));
    }
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        bool found = false;
        for (const FormObject& child : root.children)
            found = found || child.name == field.key();
        if (!found)
            throw EReadError(QStringLiteral("Error reading form resource: component %1 is missing")
                                 .arg(field.key()));
    }
    target.form.Loaded();
}
