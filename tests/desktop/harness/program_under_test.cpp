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
#ifdef VELMARIN_WINDOWS_PROGRAM
    return {"wine", VELMARIN_WINDOWS_PROGRAM};
#else
    throw std::runtime_error("this tree has no Windows build to test");
#endif
}
