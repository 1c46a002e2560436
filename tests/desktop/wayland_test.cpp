// The program on a Wayland session, Weston's: with XWayland it runs on X
// and places its windows as on X11; on Wayland alone it runs natively, the
// trick goes from start to end, and the wait dialog's title bar has no box
// that could close it.
#include "artefacts.h"
#include "desktop.h"
#include "input.h"
#include "mutter_wayland_session.h"
#include "pictures.h"
#include "temp_dir.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "weston_session.h"
#include "x_display.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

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
                // Its left edge where the black run begins, if it begins
                // on a lighter pixel (mutter shows it a little narrower).
                if (bottom - top + 1 >= dialogClient.height() - 20)
                    return QRect(QPoint(x + 1 - std::min(run, dialogClient.width()), top),
                                 QSize(std::min(run, dialogClient.width()), dialogClient.height()));
            }
        }
    }
    return std::nullopt;
}

// The picture a client area on a screenshot shows, if any.
std::optional<Layer> LayerOn(const QImage& screen, const QRect& client)
{
    return Pictures::Committed().Recognise(screen.copy(client).convertToFormat(QImage::Format_RGB32));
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

    // Each press once the picture before it is on the screen, as a person
    // makes it. Weston hands the program's window the keyboard a moment
    // after it has mapped it, later when the machine is busy, and says so
    // nowhere on XWayland's root (the X focus stays None): a first press
    // that reached no window is made again until the picture changes.
    const auto shownLayer = [&] { return LayerOn(session.Screenshot(), x.ClientRect(main->client)); };
    const auto press = [&] { RunToEnd({"xdotool", "key", "Return"}, session.ClientEnvironment(xwayland), 10s); };
    ASSERT_TRUE(WaitUntil([&] { return shownLayer() == Layer::Greeting; }, 5s, 100ms)) << "no greeting on the screen";
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        bool changed = false;
        for (int attempt = 0; attempt < (next == Layer::Choice ? 3 : 1) && !changed; ++attempt) {
            press();
            changed = WaitUntil([&] { return shownLayer() == next; }, 4s, 100ms);
        }
        ASSERT_TRUE(changed) << "no " << NameOf(next) << " picture after a press";
    }
    press();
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

// How a person asks the compositor to close the main window: mutter's
// Alt+F4 (xdg_toplevel.close), or the close box on the title bar that Qt
// draws for the window where the compositor draws none.
enum class CloseRequest { AltF4, CloseBox };

// A compositor of Wayland alone, nested in a test desktop, so that the
// keys and clicks made there reach the program through its seat.
struct AloneCase {
    const char* name;
    QSize hostScreen;
    WindowManager hostManager;
    std::function<std::unique_ptr<NestedCompositor>(Desktop&)> start;
    int panelHeight; // the compositor's own panel at the top of its output
    // Whether a click on the main window during the wait activates it:
    // mutter's choice; Weston leaves the activation with the dialog.
    bool clickActivatesMain;
    std::vector<CloseRequest> closeRequests; // made during the wait
    bool closeBoxEnds; // the close box ends the program after the wait, not the fourth press
};

class WaylandAlone : public ::testing::TestWithParam<AloneCase> {};

// Qt's title bar of a window on Wayland: this high, and a border this wide
// on the other three sides.
constexpr int decorationTop = 30;
constexpr int decorationSide = 3;
constexpr QSize mainClient(721, 541);

// The main window's client area inside the box of what it drew, title
// bar and border included where Qt draws them.
QRect ClientIn(const QRect& window)
{
    const int side = window.width() > mainClient.width() ? decorationSide : 0;
    return QRect(QPoint(window.right() + 1 - side - mainClient.width(),
                        window.bottom() + 1 - side - mainClient.height()), mainClient);
}

// The close box at the right end of a title bar: the rightmost glyph
// there, darker than the bar, up to the clear columns between it and the
// next box. The bar's rounded corners, where the desktop shows, are left
// out.
std::optional<QRect> CloseBoxOn(const QImage& screen, const QRect& bar)
{
    const int barGray = qGray(screen.pixel(bar.left() + 60, bar.center().y()));
    QRect glyph;
    int clearColumns = 0;
    for (int x = bar.right() - 6; x > bar.right() - 60 && clearColumns < 4; --x) {
        QRect column;
        for (int y = bar.top() + 6; y <= bar.bottom() - 2; ++y)
            if (qGray(screen.pixel(x, y)) < barGray - 30)
                column |= QRect(x, y, 1, 1);
        if (!column.isEmpty()) {
            glyph |= column;
            clearColumns = 0;
        } else if (!glyph.isEmpty()) {
            ++clearColumns;
        }
    }
    if (glyph.isEmpty() || glyph.width() > 24 || glyph.height() > 24)
        return std::nullopt;
    return glyph;
}

// The trick from start to end with no X display at all: the dialog's own
// title bar has no box, and no close request made to the main window
// while the dialog is up ends the wait or the program, though the
// compositor lets the person click the main window and ask (and mutter
// activates it for the click); after the wait the program ends with
// code 0.
TEST_P(WaylandAlone, TheTrickRunsToItsEndThroughCloseRequestsAndTheDialogHasNoBoxes)
{
    Desktop host(GetParam().hostScreen, GetParam().hostManager);
    const std::unique_ptr<NestedCompositor> session = GetParam().start(host);
    // The empty desktop, once the compositor has drawn all of it: its
    // background, not the blank window it starts in, on two screenshots in
    // a row alike below its panel, where a clock may tick.
    const QSize output = session->Screenshot().size();
    ASSERT_FALSE(output.isEmpty()) << "no screenshot of the compositor's output";
    const QRect belowPanel(0, GetParam().panelHeight, output.width(), output.height() - GetParam().panelHeight);
    QImage empty;
    ASSERT_TRUE(WaitUntil([&] {
        const QImage before = std::exchange(empty, session->Screenshot());
        return before.copy(belowPanel) == empty.copy(belowPanel)
            && !Uniform(empty, belowPanel, empty.pixel(belowPanel.topLeft()), 0);
    }, 10s, 200ms)) << "the compositor's output does not settle";
    TempDir sandbox;
    Environment environment = session->ClientEnvironment();
#ifdef VELMARIN_SANITIZED
    // Qt's Wayland backend tries the system's OpenGL first; on a software
    // renderer Mesa loads its driver, fails, and unloads it again, leaving
    // a block of its own that the leak check can no longer trace to it. No
    // OpenGL at all, then: the program draws with the CPU either way. But
    // Qt draws no title bars without it (its decorations need OpenGL's
    // buffers), so the main window has no close box to click here.
    environment["__EGL_VENDOR_LIBRARY_FILENAMES"] = "/nonexistent";
    constexpr bool titleBars = false;
#else
    constexpr bool titleBars = true;
#endif
    auto program = StartProgram(sandbox, environment);

    // The main window where the compositor put it: the box of what
    // changed on the screen, once it shows the first picture.
    QRect window;
    QImage first;
    const auto shownLayer = [&] { return LayerOn(session->Screenshot(), ClientIn(window)); };
    const bool mainShown = WaitUntil([&] {
        first = session->Screenshot();
        window = DifferenceBox(first.copy(belowPanel), empty.copy(belowPanel), 40).translated(belowPanel.topLeft());
        return window.width() >= mainClient.width() && LayerOn(first, ClientIn(window)) == Layer::Greeting;
    }, 15s, 200ms);
    KeepImage(first, "main-window");
    ASSERT_TRUE(mainShown) << "the main window did not show, or not the greeting; what changed on the screen: "
                           << window.x() << ", " << window.y() << ", " << window.width() << " x " << window.height()
                           << "; " << ReadWholeFile(sandbox / "stderr");
    // The compositor's window on the test desktop has the keyboard, so
    // the keys go through its seat to the program's window, which the
    // compositor made the active one.
    for (XWindow compositor : host.X().ClientList())
        host.X().RequestActivation(compositor);
    // Weston's X11 backend moves its own pointer by as far as the X
    // pointer moved since the last motion it saw, and holds it inside its
    // output: to the one corner, the other and back brings both to the
    // same point, whatever each held before.
    Input input(host);
    for (QPoint corner : {QPoint(0, 0), QPoint(output.width() - 1, output.height() - 1), QPoint(0, 0)})
        input.MoveTo(session->OnHost(corner));
    input.MoveTo(session->OnHost(window.center()));
    // Each press shows the next picture. The compositor hands the
    // program's window the keyboard a moment after it has mapped it, later
    // still when the machine is busy, and a press before that reaches no
    // window: the first press alone is made again until the picture changes.
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        bool changed = false;
        for (int attempt = 0; attempt < (next == Layer::Choice ? 3 : 1) && !changed; ++attempt) {
            input.Key("Return");
            changed = WaitUntil([&] { return shownLayer() == next; }, 4s, 100ms);
        }
        ASSERT_TRUE(changed) << "no " << NameOf(next) << " picture after a press";
    }
    // The wait's eleven seconds count from the press that starts it: the
    // dialog's ticks are aimed at deadlines from then on, however late a
    // busy compositor shows its first frame, or the test sees it.
    const auto pressed = std::chrono::steady_clock::now();
    input.Key("Return");
    QImage shown;
    std::optional<QRect> dialog;
    const bool dialogShown =
        WaitUntil([&] { return (dialog = DialogOn(shown = session->Screenshot())).has_value(); }, 10s, 100ms);
    KeepImage(shown, "dialog");
    ASSERT_TRUE(dialogShown) << "no wait dialog after three presses";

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

    // A click on the main window where the dialog leaves it bare; where
    // the compositor activates it for that, its title bar shows it.
    const QRect dialogWindow = dialog->adjusted(0, -24, 0, 0);
    const QRect mainBar(window.left(), window.top(), window.width(), decorationTop);
    std::optional<QPoint> bare;
    for (QPoint point : {ClientIn(window).topLeft() + QPoint(40, 40), ClientIn(window).topRight() + QPoint(-40, 40),
                         ClientIn(window).center()})
        if (!dialogWindow.contains(point) && !bare)
            bare = point;
    ASSERT_TRUE(bare) << "the dialog covers the main window";
    const QImage inactiveBar = session->Screenshot().copy(mainBar);
    input.Click(session->OnHost(*bare));
    QImage clicked;
    const bool barChanged =
        WaitUntil([&] { return (clicked = session->Screenshot()).copy(mainBar) != inactiveBar; }, 2s, 100ms);
    KeepImage(clicked, "main-window-clicked");
    EXPECT_EQ(barChanged, titleBars && GetParam().clickActivatesMain)
        << (barChanged ? "the click changed the main window's title bar" : "the click did not activate the main window");
    for (CloseRequest request : GetParam().closeRequests) {
        if (request == CloseRequest::CloseBox && !titleBars)
            continue;
        if (request == CloseRequest::AltF4) {
            input.Key("alt+F4");
        } else {
            const auto closeBox = CloseBoxOn(session->Screenshot(), mainBar);
            ASSERT_TRUE(closeBox) << "no close box at the right end of the main window's title bar";
            input.Click(session->OnHost(closeBox->center()));
        }
        // A close that got through ends the program at once.
        ASSERT_EQ(program->WaitForExit(1500ms), std::nullopt)
            << (request == CloseRequest::AltF4 ? "Alt+F4" : "the close box") << " ended the program during the wait; "
            << ReadWholeFile(sandbox / "stderr");
    }

    // Gone for good, and the reveal in the naming picture's place: the
    // yellow flashes are not black either, and each lasts a tick, so the
    // dialog must stay away on every screenshot for half a second (two in
    // a row can both fall within one flash). Each screenshot was taken
    // before it returned, so the first of those that show it gone tells
    // that it had gone by then.
    std::optional<std::chrono::steady_clock::time_point> goneBy;
    QImage reveal;
    ASSERT_TRUE(WaitUntil([&] {
        const auto before = std::chrono::steady_clock::now();
        reveal = session->Screenshot();
        if (DialogOn(reveal))
            goneBy.reset();
        else if (!goneBy)
            goneBy = std::chrono::steady_clock::now();
        return goneBy && before - *goneBy >= 500ms && LayerOn(reveal, ClientIn(window)) == Layer::Reveal;
    }, 20s, 50ms)) << "the dialog did not go, or no reveal followed it";
    // Its 111th tick closes it, 11.1 s after the press at the earliest.
    EXPECT_GE(*goneBy - pressed, 11s) << "the wait was cut short";
    KeepImage(reveal, "reveal");
    // The fourth press ends the trick, or the close box, which the same
    // click as during the wait now reaches. Whether the main window has
    // the keyboard again after the wait is the compositor's choice here,
    // and Weston gives it back a while after the dialog has gone, later
    // when the machine is busy: a press that reached no window is made
    // again.
    std::optional<int> exitCode;
    if (GetParam().closeBoxEnds && titleBars) {
        const auto closeBox = CloseBoxOn(session->Screenshot(), mainBar);
        ASSERT_TRUE(closeBox) << "no close box on the main window's title bar after the wait";
        input.Click(session->OnHost(closeBox->center()));
        exitCode = program->WaitForExit(5s);
    } else {
        for (int press = 0; press < 4 && !exitCode; ++press) {
            input.Key("Return");
            exitCode = program->WaitForExit(3s);
        }
    }
    EXPECT_EQ(exitCode, 0) << ReadWholeFile(sandbox / "stderr");
}

INSTANTIATE_TEST_SUITE_P(
    , WaylandAlone,
    ::testing::Values(
        // Weston's X11 backend, fullscreen on the test desktop's screen.
        AloneCase{"Weston", {1280, 1024}, WindowManager::Openbox,
                  [](Desktop& host) { return std::make_unique<WestonSession>(WestonSession::Options{.host = &host}); },
                  40, false, {CloseRequest::CloseBox}, false},
        // mutter's output is a window of its size on the test desktop,
        // which has no window manager to take Alt+F4 for itself.
        AloneCase{"Mutter", {1280, 1024}, WindowManager::None,
                  [](Desktop& host) {
                      return std::make_unique<MutterWaylandSession>(MutterWaylandSession::Options{.host = &host});
                  },
                  0, true, {CloseRequest::AltF4, CloseRequest::CloseBox}, true}),
    [](const ::testing::TestParamInfo<AloneCase>& info) { return std::string(info.param.name); });

// GNOME on Wayland with Xwayland: the program finds both displays and
// runs on X, and mutter, with modal dialogs attached as GNOME has them,
// leaves its windows where it put them: the main window in the top-left
// corner, the dialog centred on the desktop rather than on the main
// window's top edge. After the wait the main window is active again and
// Return presses its button.
TEST(WaylandSession, UnderMutterWithXWaylandTheWindowsAreWhereTheProgramPutsThem)
{
    Desktop host({1280, 1024}, WindowManager::None);
    MutterWaylandSession session({.host = &host, .xwayland = true});
    XDisplay x(session.XWaylandDisplay(), session.XWaylandAuthority());
    TempDir sandbox;
    auto program = StartProgram(sandbox, session.ClientEnvironment(
        {{"DISPLAY", session.XWaylandDisplay()}, {"XAUTHORITY", session.XWaylandAuthority()},
         {"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}));

    std::optional<Found> main;
    // Once the window manager has put it into its frame.
    ASSERT_TRUE(WaitUntil([&] { return (main = FindTitled(x, "Velmarin.")) && main->frame != main->client; }, 15s))
        << "no main window on Xwayland; " << ReadWholeFile(sandbox / "stderr") << x.DescribeWindows();
    // The corner of the frame mutter draws, as it gives it: its X frame
    // window reaches farther, by the invisible borders it is resized by.
    EXPECT_EQ(x.FrameRect(main->client).topLeft(), QPoint(0, 0));
    EXPECT_EQ(x.ClientRect(main->client).size(), mainClient);
    ASSERT_TRUE(WaitUntil([&] { return x.ActiveWindow() == main->client; }, 5s)) << "the main window is not active";
    // Xwayland's X windows are where mutter composes them on its output.
    const auto shownLayer = [&] { return LayerOn(session.Screenshot(), x.ClientRect(main->client)); };
    ASSERT_TRUE(WaitUntil([&] { return shownLayer() == Layer::Greeting; }, 5s, 100ms)) << "no greeting on the screen";
    Input input(host);
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        input.Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return shownLayer() == next; }, 4s, 100ms)) << "no " << NameOf(next) << " picture";
    }
    input.Key("Return");
    std::optional<Found> dialog;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindTitled(x, "Подождите...")).has_value(); }, 10s));
    const QRect window = x.ClientRect(dialog->client);
    EXPECT_EQ(x.FrameRect(dialog->client), window) << "mutter framed the dialog";
    EXPECT_EQ(window.size(), dialogClient + QSize(0, dialogTitleBarHeight));
    EXPECT_NEAR(window.left(), (1280 - window.width()) / 2, 1);
    EXPECT_NEAR(window.top(), (1024 - window.height()) / 2, 1);
    // And it is there on the screen, below its own title bar.
    std::optional<QRect> shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = DialogOn(session.Screenshot())) == window.adjusted(0, dialogTitleBarHeight, 0, 0); },
                          5s, 100ms))
        << "the dialog's client area is not on the screen where its window is";
    KeepImage(session.Screenshot(), "dialog");
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == dialog->client; }, 5s)) << "the dialog is not active";

    ASSERT_TRUE(WaitUntil([&] { return !FindTitled(x, "Подождите..."); }, 15s)) << "the dialog did not go";
    EXPECT_TRUE(WaitUntil([&] { return shownLayer() == Layer::Reveal; }, 5s, 100ms)) << "no reveal after the wait";
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveWindow() == main->client; }, 5s)) << "the main window is not active again";
    input.Key("Return");
    EXPECT_EQ(program->WaitForExit(10s), 0) << "Return did not press the button after the wait; "
                                            << ReadWholeFile(sandbox / "stderr");
}

} // namespace
