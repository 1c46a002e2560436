#include "AccessibilityBus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace {

// Qt's AT-SPI bridge keeps its connection to the accessibility bus under
// this name and gives each object the path of its accessible id; an event
// must come from that connection and that path for a screen reader to know
// the object it is about. The AT-SPI desktop test proves both.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPaths = QStringLiteral("/org/a11y/atspi/accessible/");

// "state-changed" -> "StateChanged", the signal's name on the bus.
QString SignalName(const QString& member)
{
    QString name;
    for (const QString& word : member.split(QLatin1Char('-')))
        name += word.left(1).toUpper() + word.mid(1);
    return name;
}

// Puts the event on the bus.
void Post(QWidget& control, const AccessibilityBus::Event& event)
{
    if (!QAccessible::isActive())
        return;
    QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    if (!face)
        return;
    const QString interface = event.kind == QLatin1String("window")
        ? QStringLiteral("org.a11y.atspi.Event.Window")
        : QStringLiteral("org.a11y.atspi.Event.Object");
    QDBusMessage signal = QDBusMessage::createSignal(objectPaths + QString::number(QAccessible::uniqueId(face)),
                                                     interface, SignalName(event.member));
    // The application the event comes from, as Qt's own events name it.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(objectPaths + QStringLiteral("root"));
    application.endStructure();
    signal << event.detail << event.detail1 << 0 << QVariant::fromValue(QDBusVariant(event.value))
           << QVariant::fromValue(application);
    bus.send(signal);
}

} // namespace

namespace AccessibilityBus {
namespace {

Listener& TheListener()
{
    static Listener listener;
    return listener;
}

void Emit(QWidget& control, const Event& event)
{
    if (TheListener())
        TheListener()(control, event);
    Post(control, event);
}

} // namespace

void SetListener(Listener listener) { TheListener() = std::move(listener); }

void WindowCreated(QWidget& window)
{
    Emit(window, {QStringLiteral("window"), QStringLiteral("create"), {}, 0, window.windowTitle()});
}

void VisibleChanged(QWidget& control, bool visible)
{
    Emit(control,
         {QStringLiteral("object"), QStringLiteral("state-changed"), QStringLiteral("visible"), visible ? 1 : 0,
          0});
}

void FocusedChanged(QWidget& control, bool focused)
{
    Emit(control,
         {QStringLiteral("object"), QStringLiteral("state-changed"), QStringLiteral("focused"), focused ? 1 : 0,
          0});
}

void DescriptionChanged(QWidget& control, const QString& description)
{
    Emit(control,
         {QStringLiteral("object"), QStringLiteral("property-change"), QStringLiteral("accessible-description"), 0,
          description});
}

} // namespace AccessibilityBus
