#include "AccessibilityBus.h"

// On Windows, Qt's UI Automation bridge reports windows, visibility and
// descriptions itself.
void AccessibilityBus::platform::Post(QWidget&, const Event&) {}
