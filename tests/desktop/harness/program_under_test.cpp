/*
 * Reads which build to test from the environment, defaulting to Linux, and builds the command that
 * starts it. The Windows command exists only in a tree configured with the Windows program.
 */
#include "program_under_test.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

Build BuildUnderTest()
{
    const char* asked = std::getenv("VELMARIN_UNDER_TEST");
    // Unset and "linux" both mean the Linux build; any other value except "windows" throws.
    if (!asked || std::string_view(asked) == "linux")
        return Build::Linux;
    if (std::string_view(asked) == "windows")
        return Build::Windows;
    throw std::runtime_error(std::string("VELMARIN_UNDER_TEST names no build: ") + asked);
}

std::vector<std::string> ProgramCommand(const std::string& windowsShowRequest)
{
    if (BuildUnderTest() == Build::Linux)
        return {VELMARIN_PROGRAM};
#ifdef VELMARIN_WINDOWS_PROGRAM
    if (windowsShowRequest.empty())
        return {"wine", VELMARIN_WINDOWS_PROGRAM};
    // The launcher takes the show request first, then the path of the program it starts.
    return {"wine", VELMARIN_WINDOWS_LAUNCHER, windowsShowRequest, VELMARIN_WINDOWS_PROGRAM};
#else
    (void)windowsShowRequest;
    throw std::runtime_error("this tree has no Windows build to test");
#endif
}
