#pragma once
// One run of the program on a test desktop: started with the desktop's
// display and session bus, HOME and every XDG folder pointed at empty
// folders of its own, found by its windows,
// watched through the screen's pixels, and killed if the test ends first.
#include "child_process.h"
#include "desktop.h"
#include "input.h"
#include "pictures.h"
#include "temp_dir.h"

#include <chrono>
#include <memory>
#include <optional>

// The wait dialog's title.
inline const std::string waitTitle = "Подождите...";
// The Windows build's taskbar entry's title, by the title rule: the
// program file's name, velmarin.exe, without its extension.
inline const std::string entryTitle = "velmarin";

// Where the button lies in the main window's client area, at 96 pixels
// per inch.
inline const QRect buttonPlace(12, 500, 105, 29);

// The wait dialog draws its own title bar, this high at 96 pixels per
// inch, at the top of its window; the window manager gives it no frame.
inline constexpr int dialogTitleBarHeight = 24;

class VelmarinRun {
public:
    struct Launch {
        // A test build of the Linux program; empty for the build under
        // test (program_under_test.h).
        std::string program;
        // The Windows build started with this show request through a
        // launcher (ProgramCommand); empty: started as it is.
        std::string windowsShowRequest;
        Environment environment; // entries added to the program's environment
        // The Windows build runs in a Wine server of its own, which reads
        // the prefix's registry as last written and starts Wine's desktop
        // on this test's display; or, for a test that sets the registry
        // through the prefix's own server (wine_density.h), in that one.
        bool inPrefixServer = false;
        int core = -1; // the one core the program runs on; -1: the test's
    };

    VelmarinRun(Desktop& desktop, const Launch& launch);
    explicit VelmarinRun(Desktop& desktop) : VelmarinRun(desktop, Launch{}) {}
    ~VelmarinRun();

    ChildProcess& Process() { return *m_process; }
    Input& Keyboard() { return m_input; }
    Input& Mouse() { return m_input; }

    // The main window, once it is on the screen (it is found once and
    // kept: its X window lives as long as the program).
    XWindow MainWindow();
    std::optional<XWindow> FindMainWindow();
    // The window the window manager lists as the program's taskbar entry,
    // once it manages it: the Linux build's main window, or the window of
    // the Windows build's own that stands for it, titled by the program
    // file's name.
    XWindow TaskbarEntry();
    // The first client window with this title that is on the screen.
    std::optional<XWindow> ViewableWindow(const std::string& title);
    std::optional<XWindow> Dialog() { return ViewableWindow(waitTitle); }
    // Three presses of Return from the greeting, each once its picture is
    // shown, to the wait: throws if a picture does not come.
    void PressOnToTheWait();
    // Waits for the wait dialog to be on the screen and painted.
    XWindow WaitForDialog();
    bool WaitForDialogGone();
    // The dialog's client area on the screen: its window less its title
    // bar, at the scale the program runs at.
    QRect DialogClientRect(XWindow dialog, double scale = 1.0);

    QRect ClientRect() { return m_desktop.X().ClientRect(MainWindow()); }
    // The main window's top-left corner as its platform places it: the
    // corner of the frame the window manager drew for the Linux build; for
    // the Windows build under Wine, which hands the window manager the
    // client area and keeps the Windows frame to itself, the corner of that
    // frame (Windows' default sizing border and caption, 4 and 19 pixels).
    QPoint WindowCorner();
    // Screen point of a point in the main window's client area.
    QPoint OnScreen(QPoint client) { return ClientRect().topLeft() + client; }
    QImage Client();
    std::optional<Layer> VisibleLayer() { return Pictures::Committed().Recognise(Client()); }
    bool WaitForLayer(Layer layer, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Waits for the window manager to make the window the active one.
    bool WaitForActive(XWindow window);

    // Lets the program catch up: it has handled every event sent to it so
    // far, and the repaints those caused have reached the screen.
    void Settle();

    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        return m_process->WaitForExit(limit);
    }
    // Standard error, less the lines Qt itself prints.
    std::vector<std::string> UnexpectedErrorLines() const;

    // The folders the program was given as HOME, XDG_* and TMPDIR, and its
    // working folder: everything found in them.
    std::vector<std::string> LeftBehind() const;

private:
    // Waits until the program has handled every event sent to this window
    // of its so far, and the repaints those caused are on the screen.
    void CatchUp(XWindow window);

    Desktop& m_desktop;
    Input m_input;
    TempDir m_sandbox;
    TempDir m_output;
    std::unique_ptr<ChildProcess> m_process;
    std::optional<XWindow> m_mainWindow;
    // The environment of the run's own Wine server, ended with the run.
    std::optional<Environment> m_ownWineServer;
};
