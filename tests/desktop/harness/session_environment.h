#pragma once
// The tests may be started from inside a person's desktop session. What
// that session puts into the environment (its display, its Wayland
// socket, its session bus, its accessibility bus, its session manager,
// its runtime folder, its toolkit settings) must reach none of the
// programs the tests start, or they would show windows on the person's
// screen and talk to the person's services.
#include "child_process.h"

// The environment less every entry that leads to a desktop session.
Environment WithoutDesktopSession(const Environment& environment);
