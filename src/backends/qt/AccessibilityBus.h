#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Events for screen readers that Qt's own bridge to the desktop's
// accessibility bus does not send, or sends in a form they cannot use:
// that a window was created, that a control's visible or focused state
// changed, and what a control's description changed to (Qt names the
// control instead of the text). They go out as the control's own events,
// on the bridge's connection. Where there is no such bus, or no screen
// reader listens, they are not sent.
namespace AccessibilityBus {

void WindowCreated(QWidget& window);
void VisibleChanged(QWidget& control, bool visible);
void FocusedChanged(QWidget& control, bool focused);
void DescriptionChanged(QWidget& control, const QString& description);

// One event, named as a screen reader names it ("window:create",
// "object:state-changed:visible").
struct Event {
    QString kind;    // "window" or "object"
    QString member;  // "create", "state-changed", "property-change"
    QString detail;  // "", "visible", "focused", "accessible-description"
    int detail1 = 0; // the new state, for a state change
    QVariant value;  // the window's title, or the new description
    QString Name() const
    {
        return kind + QLatin1Char(':') + member + (detail.isEmpty() ? QString() : QLatin1Char(':') + detail);
    }
};

// Also hands every event, sent or not, to a listener, such as a test
// without a bus. nullptr removes it.
using Listener = std::function<void(QWidget& control, const Event& event)>;
void SetListener(Listener listener);

} // namespace AccessibilityBus
