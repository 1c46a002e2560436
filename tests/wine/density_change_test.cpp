// A window that Windows moves to a monitor of another density lays itself
// out for that one by the density rule, as it would have had it started
// there: under Wine, in Wine's own desktop, the window probe tells the
// main window of a move from 96 to 144 pixels per inch and back, as
// Windows tells a program aware of each monitor's density (its hook, in
// the program's thread: WM_GETDPISCALEDSIZE, then WM_DPICHANGED with both
// densities and the suggested rectangle); Wine has no monitors of their
// own densities. What the window comes to is compared with a start at 144
// (the prefix's LogPixels, as the density tests set it) and, back at 96,
// with the start at 96: the client area's size as Windows tells it, the
// button's place, and the pixels on the screen, the picture in its own
// pixels and the caption in the font of that density.
#include "pictures.h"
#include "waiting.h"
#include "wine_density.h"
#include "wine_desktop_run.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct Layout {
    QSize client;
    QRect button;    // in the client area, as Windows tells it
    QRect buttonInk; // the caption's dark pixels, in the client area
    QImage shown;    // the client area's pixels
};

std::optional<ProbedWindow> MainIn(const ProbedDesktop& desktop) { return desktop.TitleStartingWith("Velmarin."); }

// The main window as it shows the greeting, once it does, and laid out
// as the last listing has it.
Layout LaidOut(WineDesktopRun& run, const ProbedWindow& main)
{
    Layout layout;
    layout.client = main.client.size();
    for (const ProbedChild& child : main.children)
        if (child.className == "Button")
            layout.button = child.place.translated(-main.client.topLeft());
    EXPECT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == Layer::Greeting; },
                          20s, 50ms))
        << "no greeting";
    layout.shown = run.Grab(main.client);
    layout.buttonInk = InkBox(layout.shown, layout.button.adjusted(4, 4, -4, -4), Dark);
    return layout;
}

// The main window once its client area has that size.
ProbedWindow MainOfSize(WineDesktopRun& run, std::optional<QSize> size = std::nullopt)
{
    const auto found = run.WaitFor([&](const ProbedDesktop& now) {
        const auto main = MainIn(now);
        return main && (!size || main->client.size() == *size);
    });
    if (!found)
        throw std::runtime_error("no main window of the size; " + run.Describe());
    return *MainIn(*found);
}

// All that differs from the unscaled picture on the window colour is the
// button.
QRect Differing(const Layout& layout)
{
    const QRgb windowColour = layout.shown.pixel(layout.client.width() - 1, 0);
    return DifferenceBox(layout.shown, LayerAt(layout.client, Layer::Greeting, windowColour), 40);
}

} // namespace

TEST(WineDensityChange, AWindowMovedToADenserMonitorLaysItselfOutAsAStartThereAndBack)
{
    const WinePrefix prefix;
    std::optional<Layout> startedAt144;
    {
        Desktop desktop({1920, 1200});
        WineDensity density(prefix, 144);
        WineDesktopRun run(desktop, prefix, VELMARIN_WINE_PROGRAM);
        startedAt144 = LaidOut(run, MainOfSize(run));
    }
    ASSERT_GT(startedAt144->client.width(), 721) << "the start at 144 was laid out as at 96";

    Desktop desktop({1920, 1200});
    WineDesktopRun run(desktop, prefix, VELMARIN_WINE_PROGRAM);
    const ProbedWindow main = MainOfSize(run);
    const Layout startedAt96 = LaidOut(run, main);
    ASSERT_EQ(startedAt96.client, QSize(721, 541));

    run.MoveToDensity(main.handle, 96, 144);
    const Layout moved = LaidOut(run, MainOfSize(run, startedAt144->client));
    EXPECT_EQ(moved.client, startedAt144->client);
    EXPECT_EQ(moved.button, startedAt144->button);
    EXPECT_EQ(Differing(moved), startedAt144->button) << "the picture is not in its own pixels";
    EXPECT_EQ(moved.buttonInk, startedAt144->buttonInk) << "the caption is not in the font of 144";
    // The main window keeps its place.
    EXPECT_EQ(MainIn(run.Last())->outer.topLeft(), main.outer.topLeft());

    run.MoveToDensity(main.handle, 144, 96);
    const Layout back = LaidOut(run, MainOfSize(run, startedAt96.client));
    EXPECT_EQ(back.button, startedAt96.button);
    EXPECT_EQ(DifferenceBox(back.shown, startedAt96.shown, 0), QRect()) << "not as at the start";
}
