#include "WindowFocus.h"

// Windows activates a window only through the system, which tells Qt of
// every activation, blocked window or not: there is nothing to catch up.
void CatchUpWithSystemFocus(QWidget&) {}
