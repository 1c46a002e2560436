// The program on a Wayland session, Weston's: with XWayland it runs on X
// and places its windows as on X11; on Wayland alone it runs natively, the
// trick goes from start to end, and the wait dialog's title bar has no box
// that could close it.
#include "artefacts.h"
#include "desktop.h"
#include "input.h"
#include "pictures.h"
#include "temp_dir.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "weston_session.h"
#include "x_display.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr QSize dialogClient(427, 117);

// The program, with HOME and the XDG folders of its own.
std::unique_ptr<ChildProcess> StartProgram(const TempDir& sandbox, Environment environment)
{
    for (const auto& [name, sub] : {std::pair<const char*, const char*>{"HOME", "home"},
                                    {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                                    {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},
                                    {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}}) {
        std::filesystem::create_directory(sandbox.Path() / sub);
        ::chmod((sandbox / sub).c_str(), 0700);
        environment[name] = sandbox / sub;
    }
    environment["LC_ALL"] = "C.UTF-8";
    ChildProcess::Options options;
    options.environment = environment;
    options.errorFile = sandbox / "stderr";
    return std::make_unique<ChildProcess>(std::vector<std::string>{VELMARIN_PROGRAM}, options);
}

std::vector<XWindow> operator+(std::vector<XWindow> list, const std::vector<XWindow>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// A window of the program by its title, and the top-level window (the
// window manager's frame) it lies in.
struct Found {
    XWindow frame = 0;
    XWindow client = 0;
};
std::optional<Found> FindTitled(XDisplay& x, const std::string& prefix)
{
    for (XWindow top : x.TopLevelWindows())
        for (XWindow window : std::vector<XWindow>{top} + x.Children(top))
            if (x.Title(window).rfind(prefix, 0) == 0 && x.Viewable(window))
                return Found{top, window};
    return std::nullopt;
}

bool Black(QRgb pixel) { return qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8; }

// The wait dialog's client area on a screenshot: black, but for the
// spinner in its top-left corner and the message near its bottom; its
// right part is black on every row.
std::optional<QRect> DialogOn(const QImage& screen)
{
    // Its right edge and its top border on lighter pixels (the desktop,
    // the title bar); its left and bottom edges may lie on a dark picture.
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x + 1 < screen.width(); ++x) {
            run = Black(screen.pixel(x, y)) ? run + 1 : 0;
            if (run >= dialogClient.width() - 20 && !Black(screen.pixel(x + 1, y))) {
                const int column = x - 10;
                int top = y, bottom = y;
                while (top > 0 && Black(screen.pixel(column, top - 1)))
                    --top;
                while (bottom + 1 < screen.height() && Black(screen.pixel(column, bottom + 1)))
                    ++bottom;
                if (bottom - top + 1 >= dialogClient.height() - 20)
                    return QRect(QPoint(x + 1 - dialogClient.width(), top), dialogClient);
            }
        }
    }
    return std::nullopt;
}

// A Wayland session with XWayland, as KDE Plasma or Sway have: the
// program finds both displays and no QT_QPA_PLATFORM.
TEST(WaylandSession, WithXWaylandThePlaceOfBothWindowsIsAsOnX11)
{
    WestonSession session({.xwayland = true});
    XDisplay x(session.XWaylandDisplay());
    ASSERT_TRUE(WaitUntil([&] { return x.WindowManagerRunning(); }, 15s));
    const Environment xwayland{{"DISPLAY", session.XWaylandDisplay()}};
    TempDir sandbox;
    auto program = StartProgram(sandbox, session.ClientEnvironment(
        {{"DISPLAY", session.XWaylandDisplay()}, {"XDG_SESSION_TYPE", "wayland"},
         {"XDG_CURRENT_DESKTOP", "KDE"}}));

    std::optional<Found> main;
    // Once the window manager has put it into its frame.
    ASSERT_TRUE(WaitUntil([&] { return (main = FindTitled(x, "Velmarin.")) && main->frame != main->client; }, 15s))
        << "no main window on XWayland; " << ReadWholeFile(sandbox / "stderr") << x.DescribeWindows();
    EXPECT_EQ(x.ClientRect(main->frame).topLeft(), QPoint(0, 0));
    EXPECT_EQ(x.ClientRect(main->client).size(), QSize(721, 541));

    std::this_thread::sleep_for(500ms);
    for (int press = 0; press < 3; ++press) {
        RunToEnd({"xdotool", "key", "Return"}, session.ClientEnvironment(xwayland), 10s);
        std::this_thread::sleep_for(300ms);
    }
    std::optional<Found> dialog;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindTitled(x, "Подождите...")).has_value(); }, 10s));
    // Weston's own window manager for XWayland hands a dialog that is
    // transient for another window to its shell, which places it by
    // itself; where the dialog goes is therefore Weston's choice here, and
    // only that it shows as a window of its own, its title bar on top of
    // its client area, is checked.
    EXPECT_EQ(x.ClientRect(dialog->client).size(), dialogClient + QSize(0, dialogTitleBarHeight));
    ASSERT_TRUE(WaitUntil([&] { return !FindTitled(x, "Подождите..."); }, 15s));
    // The program ends as its frame's close box would end it.
    x.SendDeleteWindow(main->client);
    EXPECT_EQ(program->WaitForExit(10s), 0);
}

// Wayland alone: no X display. Weston runs nested in a test desktop, so
// that the keys typed there reach the program through Weston's seat.
TEST(WaylandSession, AloneTheTrickRunsToTheEndAndTheDialogHasNoBoxes)
{
    Desktop host;
    WestonSession session({.host = &host});
    const QImage empty = session.Screenshot();
    ASSERT_FALSE(empty.isNull()) << "no screenshot from weston";
    // How wide the part of Weston's screen below its panel is that differs
    // between two screenshots.
    const QRect belowPanel(0, 40, empty.width(), empty.height() - 40);
    const auto changedWidth = [&](const QImage& shot, const QImage& before) {
        return DifferenceBox(shot.copy(belowPanel), before.copy(belowPanel), 40).width();
    };
    TempDir sandbox;
    Environment environment = session.ClientEnvironment();
#ifdef VELMARIN_SANITIZED
    // Qt's Wayland backend tries the system's OpenGL first; on Weston's
    // software renderer Mesa loads its driver, fails, and unloads it again,
    // leaving a block of its own that the leak check can no longer trace to
    // it. No OpenGL at all, then: the program draws with the CPU either way.
    environment["__EGL_VENDOR_LIBRARY_FILENAMES"] = "/nonexistent";
#endif
    auto program = StartProgram(sandbox, environment);

    ASSERT_TRUE(WaitUntil([&] {
        return changedWidth(session.Screenshot(), empty) >= 700;
    }, 15s, 200ms)) << "the main window did not show; " << ReadWholeFile(sandbox / "stderr");
    std::this_thread::sleep_for(1s);
    // Weston's window on the test desktop has the keyboard, so the keys go
    // through Weston's seat to the program's window, which Weston made
    // the active one.
    for (XWindow window : host.X().ClientList())
        if (host.X().Title(window).find("Weston") != std::string::npos)
            host.X().RequestActivation(window);
    Input keys(host);
    keys.MoveTo({host.ScreenSize().width() / 2, host.ScreenSize().height() / 2});
    // Each press shows the next picture. Weston hands the program's window
    // the keyboard a moment after it has mapped it, later still when the
    // machine is busy, and a press before that reaches no window: the
    // first press alone is made again until the picture changes.
    const auto changesTheScreen = [&](const QImage& before) {
        return WaitUntil([&] { return changedWidth(session.Screenshot(), before) >= 50; }, 4s, 100ms);
    };
    for (int press = 0; press < 2; ++press) {
        bool changed = false;
        for (int attempt = 0; attempt < (press == 0 ? 3 : 1) && !changed; ++attempt) {
            const QImage before = session.Screenshot();
            keys.Key("Return");
            changed = changesTheScreen(before);
        }
        ASSERT_TRUE(changed) << "press " << press + 1 << " showed no next picture";
    }
    const QImage naming = session.Screenshot();
    keys.Key("Return");
    QImage shown;
    std::optional<QRect> dialog;
    const bool dialogShown =
        WaitUntil([&] { return (dialog = DialogOn(shown = session.Screenshot())).has_value(); }, 10s, 100ms);
    KeepImage(shown, "wayland-alone-dialog");
    ASSERT_TRUE(dialogShown)
        << "no wait dialog after three presses; windows: " << host.X().DescribeWindows();
    const auto appeared = std::chrono::steady_clock::now();

    // The title bar right above the client area: the caption in its
    // middle, and nothing but the bar at its ends, where a close, a
    // minimise or a maximise box would be.
    const QRect bar(dialog->left(), dialog->top() - 24, dialog->width(), 23);
    const QRgb barColour = shown.pixel(bar.right() - 2, bar.center().y());
    EXPECT_TRUE(Uniform(shown, QRect(bar.right() - 99, bar.top() + 2, 100, bar.height() - 4), barColour, 8))
        << "something is drawn at the title bar's right end";
    EXPECT_TRUE(Uniform(shown, QRect(bar.left(), bar.top() + 2, 60, bar.height() - 4), barColour, 8))
        << "something is drawn at the title bar's left end";
    EXPECT_FALSE(Uniform(shown, QRect(bar.center().x() - 50, bar.top() + 2, 100, bar.height() - 4), barColour, 60))
        << "no caption on the title bar";

    // Gone for good, and the reveal in the naming picture's place: the
    // yellow flashes are not black either, and each lasts a tick, so the
    // dialog must stay away on every screenshot for half a second (two in
    // a row can both fall within one flash).
    std::optional<std::chrono::steady_clock::time_point> absentSince;
    QImage reveal;
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        reveal = session.Screenshot();
        if (DialogOn(reveal))
            absentSince.reset();
        else if (!absentSince)
            absentSince = now;
        return absentSince && now - *absentSince >= 500ms && changedWidth(reveal, naming) >= 50;
    }, 20s, 50ms)) << "the dialog did not go, or no reveal followed it";
    EXPECT_GE(std::chrono::steady_clock::now() - appeared, 10s) << "the wait was cut short";
    KeepImage(reveal, "wayland-alone-reveal");
    // The fourth press ends the trick. Whether the main window has the
    // keyboard again after the wait is the compositor's choice here, and
    // Weston gives it back a while after the dialog has gone, later when
    // the machine is busy: a press that reached no window is made again.
    std::optional<int> exitCode;
    for (int press = 0; press < 4 && !exitCode; ++press) {
        keys.Key("Return");
        exitCode = program->WaitForExit(3s);
    }
    EXPECT_EQ(exitCode, 0) << ReadWholeFile(sandbox / "stderr");
}

} // namespace
