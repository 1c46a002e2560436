#pragma once
// The launcher's show requests, for either build: the Linux program's
// come from its test builds, which put them in through the toolkit's
// seam; the Windows program's from a launcher, as a shortcut's do.
#include "program_under_test.h"
#include "velmarin_run.h"

enum class LauncherRequest { Maximised, MinimisedWithoutActivation };

inline VelmarinRun::Launch StartedWith(LauncherRequest request)
{
    const bool maximised = request == LauncherRequest::Maximised;
    VelmarinRun::Launch launch;
    if (BuildUnderTest() == Build::Windows)
        launch.windowsShowRequest = maximised ? "maximized" : "minnoactive";
    else
        launch.program = maximised ? VELMARIN_START_MAXIMISED : VELMARIN_START_MINIMISED;
    return launch;
}
