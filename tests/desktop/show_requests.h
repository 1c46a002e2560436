#pragma once
// The launcher's show requests, for either build: the Linux program's
// come from its test builds, which put them in through the toolkit's
// seam; the Windows program's from a launcher, as a shortcut's do.
#include "program_under_test.h"
#include "velmarin_run.h"

inline VelmarinRun::Launch StartedMaximised()
{
    VelmarinRun::Launch launch;
    if (BuildUnderTest() == Build::Windows)
        launch.windowsShowRequest = "maximized";
    else
        launch.program = VELMARIN_START_MAXIMISED;
    return launch;
}

inline VelmarinRun::Launch StartedMinimised()
{
    VelmarinRun::Launch launch;
    if (BuildUnderTest() == Build::Windows)
        launch.windowsShowRequest = "minnoactive";
    else
        launch.program = VELMARIN_START_MINIMISED;
    return launch;
}
