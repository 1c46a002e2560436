#pragma once
#include "core/Bitmap.h"
#include "core/String.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class TApplication;
class TControl;
class TForm;
class TImageList;
class TTimer;

// How the launcher asked for the program to start.
enum class TShowRequest { Normal, Maximized, MinimizedNoActivate };

struct TSize {
    int width = 0;
    int height = 0;
    bool operator==(const TSize&) const = default;
};

// A control's window-system side: told of each change of its control that
// shows, it reads the new state from the control itself.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void CaptionChanged() {}
    virtual void ColorChanged() {}
    // The size of a line of text in the control's font, for a control that
    // sizes itself to its text.
    virtual TSize TextExtent(const String&) const { return {}; }
};

// A window's window-system side, made for a form once its resource has
// been read, with a peer for each of its controls.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // The native window exists from here on, still hidden; the main window
    // carries the application's title on the taskbar.
    virtual void BecomeMainWindow(const String& title) = 0;
    // Shows the window in its form's window state, placed as its form asks
    // the first time; an active window's first control takes the focus.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsActive() const = 0;

    virtual void CaptionChanged() = 0;
    virtual void ColorChanged() = 0;
    virtual void WindowStateChanged() = 0;

    // The modal display: BeginModal blocks every other window of the
    // program and keeps this one above the main window; RunModalLoop
    // handles messages until ExitModalLoop, or until the application ends
    // every loop; EndModal hides the window, lifts the block and gives the
    // activation back to the window that had it before, if this window
    // still had it or the window system minimized either of them
    // meanwhile (the one that had it is shown again).
    virtual void BeginModal() = 0;
    virtual void RunModalLoop() = 0;
    virtual void ExitModalLoop() = 0;
    virtual void EndModal() = 0;

    // The canvas: the picture goes straight to the window's pixels at
    // (x, y) of the client area, unscaled, and is not kept.
    virtual void DrawUnretained(int x, int y, const Bitmap& picture) = 0;
    // Image index of the list the same way, in the normal style with the
    // list's background color. A window system with image lists of its
    // own draws with them; the others draw the image as the list gives it.
    virtual void DrawListImage(int x, int y, const TImageList& list, int index);
};

// The system's timers, as TTimer asks for them, and the clock they run by.
// A timer delivers its ticks to TTimer::SystemTick with its id.
class TimerService {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~TimerService() = default;
    // The first tick comes an interval from now; 0 when the system refuses.
    virtual int Start(TTimer& timer, int intervalMs) = 0;
    virtual void Stop(TTimer& timer, int id) = 0;
    virtual Clock::time_point Now() const { return Clock::now(); }
};

// The platform the toolkit runs on: one backend a program, chosen when it
// is linked (CreatePlatform). The backend knows nothing of the program.
class Platform {
public:
    virtual ~Platform() = default;

    // The program file's path, which the application's title comes from.
    virtual String ProgramPath() const = 0;
    // The application's title, once the title rule has made it.
    virtual void TitleKnown(const String& title) = 0;
    virtual TShowRequest LauncherShowRequest() const = 0;

    // Makes the window and its controls' peers (TControl::AttachPeer).
    virtual std::unique_ptr<WindowPeer> Realise(TForm& form) = 0;
    virtual TimerService& Timers() = 0;

    // Handles messages until EndLoops; a quit request posted meanwhile
    // reaches TApplication::QuitRequestTaken once the loop takes it.
    virtual void RunMessageLoop() = 0;
    virtual void PostQuitRequest() = 0;
    // Ends the message loop and every modal loop at once.
    virtual void EndLoops() = 0;

    // Runs the task once the messages posted before it have been handled.
    virtual void Post(std::function<void()> task) = 0;

    // The error box: an error icon, the caption and the text; returns once
    // it has been dismissed.
    virtual void ShowErrorBox(const String& caption, const String& text) = 0;

    // The first step of the exit clean-up: windows of the program's that
    // are not its forms (an error box still open when the session ended)
    // leave the screen.
    virtual void HideOwnedPopups() = 0;
};

// How the backend a program links makes its platform, from the path the
// program was started by; it exits with code 1, naming the display, when
// there is no display to show anything on. The backend puts its factory in
// place with a PlatformRegistration of static storage, so the core needs
// no backend to link: a program that reads resources without an
// application (a fuzzer) has none.
using PlatformFactory = std::unique_ptr<Platform> (*)(TApplication& application, const char* programPath);

struct PlatformRegistration {
    explicit PlatformRegistration(PlatformFactory factory);
};

// The platform the linked backend makes; throws EInvalidOperation when the
// program links none.
std::unique_ptr<Platform> CreatePlatform(TApplication& application, const char* programPath);
