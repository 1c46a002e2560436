#pragma once
#include <functional>

// Runs part of the handling of a window message. No error may unwind
// through the system's code that called the window procedure: one that
// escapes here is shown in the application's error box once the message
// has been handled, as an error inside an event handler would be.
void Guarded(const std::function<void()>& work);
