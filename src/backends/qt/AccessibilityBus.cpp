#include "AccessibilityBus.h"

#include <QWidget>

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
    platform::Post(control, event);
}

} // namespace

void SetListener(Listener listener) { TheListener() = std::move(listener); }

void WindowCreated(QWidget& window)
{
    Emit(window, {QStringLiteral("window"), QStringLiteral("create"), {}, 0, window.windowTitle()});
}

void VisibleChanged(QWidget& control, bool visible)
{
    Emit(control, {QStringLiteral("object"), QStringLiteral("state-changed"), QStringLiteral("visible"),
                   visible ? 1 : 0, 0});
}

void FocusedChanged(QWidget& control, bool focused)
{
    Emit(control, {QStringLiteral("object"), QStringLiteral("state-changed"), QStringLiteral("focused"),
                   focused ? 1 : 0, 0});
}

void DescriptionChanged(QWidget& control, const QString& description)
{
    Emit(control, {QStringLiteral("object"), QStringLiteral("property-change"),
                   QStringLiteral("accessible-description"), 0, description});
}

} // namespace AccessibilityBus
