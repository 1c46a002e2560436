// Faults in the built-in data. One found while the windows are created
// shows the error box, captioned with the application title, and ends the
// program with exit code 1 once the box is dismissed; a picture that
// fails only when its layer is first painted shows the box and the trick
// goes on. With no display to show anything on, the program says so on
// one line and ends with exit code 1 as well, without aborting.
#include "artefacts.h"
#include "session_environment.h"
#include "velmarin_run.h"
#include "waiting.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

struct BrokenBuild {
    const char* name;
    const char* program;
    const char* title; // the program file's name by the title rule
};

// The error box: the one window with the title, on the screen, and
// painted by the time its owner has answered a second ping (the first
// comes back before the events that came with it are handled, the second
// after the repaints those asked for).
std::optional<XWindow> WaitForBox(VelmarinRun& run, XDisplay& x, const std::string& title)
{
    std::optional<XWindow> box;
    if (!WaitUntil([&] { return (box = run.ViewableWindow(title)).has_value(); }, 10s))
        return std::nullopt;
    x.Ping(*box, 5s);
    x.Ping(*box, 5s);
    return box;
}

class StartupError : public ::testing::TestWithParam<BrokenBuild> {};

} // namespace

TEST_P(StartupError, ShowsTheBoxAndEndsWithCode1)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun::Launch launch;
    launch.program = GetParam().program;
    VelmarinRun run(desktop, launch);

    const auto box = WaitForBox(run, x, GetParam().title);
    ASSERT_TRUE(box.has_value()) << "no window titled " << GetParam().title;
    KeepScreenshot(desktop, "error-box");
    EXPECT_TRUE(ShowsRedDisc(x.Grab(x.ClientRect(*box))));
    EXPECT_TRUE(run.WaitForActive(*box));
    EXPECT_FALSE(run.FindMainWindow().has_value()) << "the main window came up";

    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(5s), 1);
    EXPECT_FALSE(run.FindMainWindow().has_value()) << "the main window came up";
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    , StartupError,
    ::testing::Values(BrokenBuild{"BrokenFormResource", VELMARIN_BROKEN_FORM, "velmarin-broken-form"},
                      BrokenBuild{"BrokenPictureStream", VELMARIN_BROKEN_PICTURE, "Velmarin-broken-picture"},
                      BrokenBuild{"BrokenImageListStream", VELMARIN_BROKEN_IMAGE_LIST,
                                  "velmarin-broken-image-list"}),
    [](const ::testing::TestParamInfo<BrokenBuild>& info) { return std::string(info.param.name); });

TEST(CorruptPicture, ShowsTheBoxWhenFirstPaintedAndTheTrickGoesOn)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    VelmarinRun::Launch launch;
    launch.program = VELMARIN_CORRUPT_PICTURE;
    VelmarinRun run(desktop, launch);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    EXPECT_FALSE(run.ViewableWindow("velmarin-corrupt-picture")) << "the box came before the picture was shown";

    // The choice layer is painted for the first time.
    run.Keyboard().Key("Return");
    const auto box = WaitForBox(run, x, "velmarin-corrupt-picture");
    ASSERT_TRUE(box.has_value()) << "no error box";
    KeepScreenshot(desktop, "error-box");
    EXPECT_TRUE(ShowsRedDisc(x.Grab(x.ClientRect(*box))));
    EXPECT_NE(run.VisibleLayer(), Layer::Greeting);

    run.Keyboard().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !run.ViewableWindow("velmarin-corrupt-picture"); }, 5s));
    run.Settle();
    KeepScreenshot(desktop, "after-the-box");
    EXPECT_TRUE(run.Process().Running());
    // The damaged layer stays empty rather than failing again, and the
    // button goes on to the next step.
    EXPECT_FALSE(run.VisibleLayer().has_value());
    EXPECT_TRUE(run.WaitForActive(main));
    run.Keyboard().Key("space");
    ASSERT_TRUE(run.WaitForLayer(Layer::Naming));
    run.Settle();
    KeepScreenshot(desktop, "naming");
    EXPECT_FALSE(run.ViewableWindow("velmarin-corrupt-picture")) << "the box came again";
    x.RequestClose(main);
    EXPECT_EQ(run.WaitForExit(5s), 0);
    EXPECT_TRUE(run.UnexpectedErrorLines().empty()) << run.UnexpectedErrorLines().front();
}

namespace {

struct MissingDisplay {
    const char* name;
    Environment given; // what the session gave, on top of none at all
    std::string named; // what the line must say of the display
};

class NoDisplay : public ::testing::TestWithParam<MissingDisplay> {};

} // namespace

TEST_P(NoDisplay, OneLineNamingItAndExitCode1)
{
    // As from a text console: no session, no display, no Wayland socket.
    TempDir folder;
    Environment environment = WithoutDesktopSession(CurrentEnvironmentWith({}));
    environment["HOME"] = folder.Path().string();
    environment["XDG_RUNTIME_DIR"] = folder.Path().string();
    for (const auto& [name, value] : GetParam().given)
        environment[name] = value;
    std::optional<int> code;
    {
        ChildProcess program({VELMARIN_PROGRAM}, {environment, folder.Path().string(), folder / "stdout", folder / "stderr"});
        code = program.WaitForExit(10s);
    }
    EXPECT_EQ(code, 1) << "134 is an abort";
    std::vector<std::string> lines;
    std::istringstream error(ReadWholeFile(folder / "stderr"));
    for (std::string line; std::getline(error, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << ReadWholeFile(folder / "stderr");
    EXPECT_EQ(lines[0].rfind("velmarin: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().named), std::string::npos) << lines[0];
    EXPECT_EQ(ReadWholeFile(folder / "stdout"), "");
    EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"stderr", "stdout"})) << "a core file or other traces";
}

// No X server takes display numbers this high, nor a compositor this
// socket: the tests' own count up from 0.
INSTANTIATE_TEST_SUITE_P(
    , NoDisplay,
    ::testing::Values(MissingDisplay{"NoneSet", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      MissingDisplay{"NoXServer", {{"DISPLAY", ":4917"}}, "X display \":4917\""},
                      MissingDisplay{"Malformed", {{"DISPLAY", "no display here"}}, "\"no display here\""},
                      MissingDisplay{"NoCompositor", {{"WAYLAND_DISPLAY", "wayland-4917"}},
                                     "Wayland display \"wayland-4917\""},
                      MissingDisplay{"WaylandSessionWithoutCompositor", {{"XDG_SESSION_TYPE", "wayland"}},
                                     "Wayland display \"wayland-0\""}),
    [](const ::testing::TestParamInfo<MissingDisplay>& info) { return std::string(info.param.name); });
