#pragma once
#include <QString>
#include <optional>

// Qt ends the process with an abort, and a core file, when it cannot open
// the display it is to show the windows on. The program checks first, so
// that it can end as after any other start-up error: exit code 1, here
// with one line on standard error instead of a box, which needs a display.

// Why the display of the backend chosen for Qt (QT_QPA_PLATFORM) cannot
// be opened, naming it; nothing when it opens, or when the backend needs
// no display or is not one this check knows.
std::optional<QString> DisplayOpenError();
