// A fault found while the windows are created, under Wine: the Windows
// test build whose main window's resource names a class there is none of
// shows the error box, captioned with the application title and showing
// the error icon and the error's message, and ends with exit code 1 once
// the box is dismissed, without the main window ever coming up.
#include "pictures.h"
#include "waiting.h"
#include "wine_run.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The title rule: the file's name, velmarin-broken-form.exe, without its
// extension.
const std::string boxTitle = "velmarin-broken-form";

bool AnyMainWindow(XDisplay& x)
{
    for (XWindow window : x.ClientList())
        if (x.Title(window).starts_with("Velmarin."))
            return true;
    return false;
}

} // namespace

TEST(StartupErrorUnderWine, ShowsTheErrorBoxAndEndsWithCode1)
{
    Desktop desktop;
    XDisplay& x = desktop.X();
    const WinePrefix prefix;
    WineRun run(desktop, prefix, {VELMARIN_BROKEN_FORM});

    // The application's taskbar entry has the same title: the box is the
    // one that shows the icon.
    std::optional<XWindow> box;
    WaitUntil([&] {
        for (XWindow window : x.ClientList())
            if (x.Title(window) == boxTitle && x.Viewable(window) && ShowsRedDisc(x.Grab(x.ClientRect(window))))
                return (box = window).has_value();
        return false;
    }, 30s, 50ms);
    ASSERT_TRUE(box.has_value()) << "no box titled " << boxTitle << " with the error icon; " << x.DescribeWindows()
                                 << "; " << run.Errors();
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == *box; }, 10s)) << "the box is not active";
    EXPECT_FALSE(AnyMainWindow(x)) << "the main window came up";

    // The message, "Error reading form resource, line 67: class
    // TPushButton not found.", as dark text beside the icon, above the
    // button: two lines of it in the box's width.
    const QImage client = x.Grab(x.ClientRect(*box));
    int dark = 0;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < client.height() - 45; ++y) {
        int row = 0;
        for (int px = 60; px < client.width(); ++px)
            row += qGray(client.pixel(px, y)) < 60;
        dark += row;
        lines += row > 0 && !inLine;
        inLine = row > 0;
    }
    EXPECT_GT(dark, 300) << "no text in the box";
    EXPECT_EQ(lines, 2) << "not the message's two lines";

    run.Keyboard().Key("Return");
    EXPECT_EQ(run.WaitForExit(10s), 1) << run.Errors();
    EXPECT_FALSE(AnyMainWindow(x)) << "the main window came up";
}
