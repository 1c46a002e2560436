// A whole run of the program under Wine leaves nothing in the prefix: no
// registry key or value, no file in the user's folders (AppData, Temp,
// Documents) or anywhere else on drive C. Wine itself rewrites a few
// things on every start of any program; the minimal window, run first the
// same way, shows which.
#include "prefix_contents.h"
#include "pictures.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "wine_run.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

std::string Lines(const std::set<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "\n  " << line;
    return out.str();
}

// The registry as the server has it now, and drive C.
PrefixContents Now(const WinePrefix& prefix)
{
    prefix.WriteRegistry();
    return PrefixContents(prefix.Path());
}

// The minimal window: opened, then closed by its button.
void RunMinimalWindow(const WinePrefix& prefix)
{
    Desktop desktop;
    WineRun run(desktop, prefix, {VELMARIN_WIN32_MINIMAL});
    const XWindow window = run.WaitForWindow("Минимальное окно");
    ASSERT_TRUE(WaitUntil([&] { return desktop.X().ActiveWindow() == window; }, 10s)) << "never active";
    run.Mouse().Click(desktop.X().ClientRect(window).topLeft() + buttonPlace.center());
    ASSERT_EQ(run.WaitForExit(10s), 0) << run.Errors();
}

// The trick, from the greeting through the wait to the end.
void RunTheTrick(const WinePrefix& prefix)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    WineRun run(desktop, prefix, {VELMARIN_WINE_PROGRAM});
    std::optional<XWindow> window;
    ASSERT_TRUE(WaitUntil([&] {
        for (XWindow each : x.ClientList())
            if (x.Title(each).starts_with("Velmarin.") && x.Viewable(each))
                return (window = each).has_value();
        return false;
    }, 30s, 20ms)) << "no main window: " << run.Errors();
    ASSERT_TRUE(WaitUntil([&] { return x.ActiveWindow() == *window; }, 10s)) << "never active";
    auto shows = [&](Layer layer) {
        return WaitUntil([&] { return Pictures::Committed().Recognise(x.Grab(x.ClientRect(*window))) == layer; },
                         20s, 50ms);
    };
    ASSERT_TRUE(shows(Layer::Greeting));
    run.Keyboard().Key("Return");
    ASSERT_TRUE(shows(Layer::Choice));
    run.Keyboard().Key("Return");
    ASSERT_TRUE(shows(Layer::Naming));
    run.Keyboard().Key("Return");
    run.WaitForWindow(waitTitle, 10s);
    ASSERT_TRUE(shows(Layer::Reveal));
    ASSERT_TRUE(WaitUntil([&] { return x.ActiveWindow() == *window; }, 5s)) << "no activation after the wait";
    run.Keyboard().Key("Return");
    ASSERT_EQ(run.WaitForExit(10s), 0) << run.Errors();
}

} // namespace

TEST(TracesUnderWine, AWholeRunLeavesNothingInThePrefix)
{
    const WinePrefix prefix;
    const PrefixContents start = Now(prefix);
    RunMinimalWindow(prefix);
    if (HasFatalFailure())
        return;
    const PrefixContents afterMinimal = Now(prefix);
    const std::set<std::string> wines = afterMinimal.ChangedSince(start);

    RunTheTrick(prefix);
    if (HasFatalFailure())
        return;
    const std::set<std::string> changed = Now(prefix).ChangedSince(afterMinimal);
    std::set<std::string> programs;
    for (const std::string& line : changed)
        if (!wines.contains(line))
            programs.insert(line);
    EXPECT_TRUE(programs.empty()) << "new in the prefix after the trick:" << Lines(programs)
                                  << "\nwhat any program's run changes:" << Lines(wines);
}
