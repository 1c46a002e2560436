// Which backend the program asks Qt for, by what the environment offers.
// That the choice shows on a real compositor is the desktop tests' part.
#include "PlatformChoice.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* display;
    const char* waylandDisplay;
    const char* sessionType;
    const char* asked;
    const char* chosen;
};

const Case kCases[] = {
    {"XWaylandOnAWaylandSession", ":1", "wayland-0", "wayland", nullptr, "xcb"},
    {"X11Alone", ":0", nullptr, "x11", nullptr, "xcb"},
    {"WaylandAlone", nullptr, "wayland-1", nullptr, nullptr, "wayland"},
    {"WaylandSessionOnItsStockSocket", "", nullptr, "wayland", nullptr, "wayland"},
    {"UserAskedForWayland", ":1", "wayland-0", "wayland", "wayland", ""},
    {"LauncherAskedForXcb", nullptr, "wayland-0", nullptr, "xcb", ""},
    {"NoDisplayAtAll", nullptr, nullptr, "tty", nullptr, ""},
    {"EmptyValuesCountAsUnset", "", "", "", "", ""},
};

class PlatformChoice : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoice, PicksTheBackend)
{
    const Case& c = GetParam();
    EXPECT_EQ(std::string(PlatformFor(c.display, c.waylandDisplay, c.sessionType, c.asked)), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Environments, PlatformChoice, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
