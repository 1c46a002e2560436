#pragma once
// Which build of the program a desktop test runs. CTest's table of
// programs (tests/desktop/CMakeLists.txt) runs the same tests against the
// Linux build and, where a Windows tree is given, against the Windows
// build under Wine, saying which in VELMARIN_UNDER_TEST.
#include <string>
#include <vector>

enum class Build { Linux, Windows };

Build BuildUnderTest();

// The command that starts the program under test: the Linux program
// itself, or Wine with the Windows one; given a show request ("maximized"
// or "minnoactive"), the Windows one through a launcher that hands it
// over as a shortcut does.
std::vector<std::string> ProgramCommand(const std::string& windowsShowRequest = {});
