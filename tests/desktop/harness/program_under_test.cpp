#include "program_under_test.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

Build BuildUnderTest()
{
    const char* asked = std::getenv("VELMARIN_UNDER_TEST");
    if (!asked || std::string_view(asked) == "linux")
        return Build::Linux;
    if (std::string_view(asked) == "windows")
        return Build::Windows;
    throw std::runtime_error(std::string("VELMARIN_UNDER_TEST names no build: ") + asked);
}

std::vector<std::string> ProgramCommand()
{
    if (BuildUnderTest() == Build::Linux)
        return {VELMARIN_PROGRAM};
    return WindowsProgramCommand({});
}

std::vector<std::string> WindowsProgramCommand(const std::string& showRequest)
{
#ifdef VELMARIN_WINDOWS_PROGRAM
    if (showRequest.empty())
        return {"wine", VELMARIN_WINDOWS_PROGRAM};
    return {"wine", VELMARIN_WINDOWS_LAUNCHER, showRequest, VELMARIN_WINDOWS_PROGRAM};
#else
    (void)showRequest;
    throw std::runtime_error("this tree has no Windows build to test");
#endif
}
