// The icon and the title the window manager gets for the main window, and
// so for the taskbar entry: the 32 x 32 image of the icon file, yellow
// exactly on the question mark and transparent everywhere else, and the
// application's title as the icon name.
#include "file_bytes.h"
#include "ico_reader.h"
#include "net_wm_icon.h"
#include "velmarin_run.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

TEST(Icon, MainWindowCarriesTheIconFile)
{
    // The suite's own reading of the file, not Qt's.
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    ASSERT_EQ(file.image.side(), 32);
    Desktop desktop;
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));

    const QImage icon = NetWmIconOfSize(desktop.X().Cardinals(main, "_NET_WM_ICON"), 32);
    ASSERT_FALSE(icon.isNull()) << "no 32 x 32 image in _NET_WM_ICON";
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!file.image.isTransparent(x, y)) {
                EXPECT_EQ(file.image.palette[file.image.indexAt(x, y)] & 0xFFFFFF, 0xFFFF00u)
                    << "the file's mark at " << x << "," << y;
                EXPECT_EQ(icon.pixel(x, y), qRgb(255, 255, 0)) << "at " << x << "," << y;
                ++yellow;
            } else {
                EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "at " << x << "," << y;
            }
        }
    EXPECT_GT(yellow, 40) << "the question mark is missing";
    run.Process().Stop();
}

namespace {

// What xprop, as any other client of the X server, says of the window's
// text properties: each one's value, unquoted.
std::map<std::string, std::string> TextProperties(Desktop& desktop, XWindow window,
                                                  const std::vector<std::string>& names)
{
    std::vector<std::string> command{"xprop", "-id", std::to_string(window), "-notype"};
    command.insert(command.end(), names.begin(), names.end());
    std::string output;
    EXPECT_EQ(RunToEnd(command, desktop.ChildEnvironment({{"LC_ALL", "C.UTF-8"}}), std::chrono::seconds(10), &output),
              0) << output;
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find(" = \"");
        if (equals != std::string::npos && line.back() == '"')
            values[line.substr(0, equals)] = line.substr(equals + 4, line.size() - equals - 5);
    }
    return values;
}

struct Named {
    const char* name;
    const char* program;
    const char* title; // by the title rule, from the program file's name
};

class TaskbarTitle : public ::testing::TestWithParam<Named> {};

} // namespace

// The taskbar entry is titled with the application's title: the main
// window's icon name carries it, while the title bar keeps the caption.
TEST_P(TaskbarTitle, IsTheApplicationTitleAndTheCaptionStays)
{
    Desktop desktop;
    VelmarinRun::Launch launch;
    launch.program = GetParam().program;
    VelmarinRun run(desktop, launch);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));

    const auto values = TextProperties(desktop, main, {"_NET_WM_ICON_NAME", "WM_ICON_NAME", "_NET_WM_NAME"});
    EXPECT_EQ(values.count("_NET_WM_ICON_NAME") ? values.at("_NET_WM_ICON_NAME") : "(none)", GetParam().title);
    EXPECT_EQ(values.count("WM_ICON_NAME") ? values.at("WM_ICON_NAME") : "(none)", GetParam().title);
    const std::string caption = values.count("_NET_WM_NAME") ? values.at("_NET_WM_NAME") : "";
    EXPECT_EQ(caption.rfind("Velmarin.       ", 0), 0u) << caption;
    EXPECT_EQ(caption, desktop.X().Title(main));
    desktop.X().RequestClose(main);
    EXPECT_EQ(run.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(, TaskbarTitle,
                         ::testing::Values(Named{"Program", VELMARIN_PROGRAM, "velmarin"},
                                           Named{"OtherFileName", VELMARIN_START_MAXIMISED,
                                                 "velmarin-start-maximised"}),
                         [](const ::testing::TestParamInfo<Named>& info) { return std::string(info.param.name); });
