#include "ScreenReaderInterface.h"
#include "ScreenReaderFacts.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

// Qt looks an interface up by class name, from the most derived class up.
// The toolkit's controls declare no class of their own to Qt, so they come
// as "QWidget", with Qt's plain widgets; this interface serves them all
// and falls back to Qt's behavior for widgets that are no control.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    return new ScreenReaderInterface(static_cast<QWidget*>(object));
}

} // namespace

void InstallScreenReaderInterfaces() { QAccessible::installFactory(CreateInterface); }

ScreenReaderInterface::ScreenReaderInterface(QWidget* widget) : QAccessibleWidget(widget) {}

ScreenReaderFacts* ScreenReaderInterface::Control() const { return dynamic_cast<ScreenReaderFacts*>(widget()); }

QAccessible::Role ScreenReaderInterface::role() const
{
    const ScreenReaderFacts* control = Control();
    return control ? control->AccessibleRole() : QAccessibleWidget::role();
}

QAccessible::State ScreenReaderInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const ScreenReaderFacts* control = Control())
        control->AdjustAccessibleState(state);
    return state;
}

QString ScreenReaderInterface::text(QAccessible::Text kind) const
{
    if (const ScreenReaderFacts* control = Control()) {
        const QString text = control->AccessibleText(kind);
        if (!text.isNull())
            return text;
    }
    return QAccessibleWidget::text(kind);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ScreenReaderInterface::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    const ScreenReaderFacts* control = Control();
    QWidget* labelled = control ? control->AccessibleLabelFor() : nullptr;
    // Qt names the relation of the other object to this one: the window
    // is labelled by this control.
    if (labelled && (match & QAccessible::Labelled)) {
        if (QAccessibleInterface* target = QAccessible::queryAccessibleInterface(labelled))
            found.append({target, QAccessible::Labelled});
    }
    return found;
}

void* ScreenReaderInterface::interface_cast(QAccessible::InterfaceType type)
{
    const ScreenReaderFacts* control = Control();
    if (type == QAccessible::TextInterface && control && control->HasAccessibleText())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void ScreenReaderInterface::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ScreenReaderInterface::text(int startOffset, int endOffset) const
{
    return Line().mid(startOffset, endOffset - startOffset);
}

int ScreenReaderInterface::characterCount() const { return int(Line().size()); }

// The line is drawn from the control's top-left corner in its font.
QRect ScreenReaderInterface::characterRect(int offset) const
{
    const QString line = Line();
    if (offset < 0 || offset >= line.size())
        return {};
    const QFontMetrics metrics(widget()->font());
    const int left = metrics.horizontalAdvance(line.left(offset));
    const QRect local(left, 0, metrics.horizontalAdvance(line.mid(offset, 1)), metrics.height());
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
}

int ScreenReaderInterface::offsetAtPoint(const QPoint& point) const
{
    const QString line = Line();
    const QFontMetrics metrics(widget()->font());
    const QPoint local = widget()->mapFromGlobal(point);
    if (local.y() < 0 || local.y() >= metrics.height())
        return -1;
    for (int offset = 0; offset < line.size(); ++offset)
        if (local.x() < metrics.horizontalAdvance(line.left(offset + 1)))
            return local.x() < 0 ? -1 : offset;
    return -1;
}

QString ScreenReaderInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > characterCount())
        *startOffset = *endOffset = -1;
    return {};
}
