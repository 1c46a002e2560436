#pragma once
#include "core/String.h"
#include "TaskbarPreview.h"

#include <windows.h>

class TApplication;

// The window that stands for the program on the taskbar. It carries the
// application's title and icon and owns the main window, which therefore
// has no taskbar entry of its own while its title bar keeps the window's
// caption. It has no size, so it is never seen itself. Closing its entry
// closes the main window; minimising the main window minimises it (which
// hides the windows it owns), and restoring it from its entry shows them
// again. The taskbar's thumbnail, its peek and the window switcher show
// the main window's picture for it (TaskbarPreview).
class ApplicationWindow {
public:
    ApplicationWindow(TApplication& application, HINSTANCE instance, HICON icon, HICON smallIcon);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return m_window; }
    void SetTitle(const String& title);
    // Puts the entry on the taskbar, minimised if the program starts as
    // its entry only. Shown before the main window, so that a taskbar
    // that looks again when the activation changes finds it then.
    void Show(bool minimized);
    // The main window is on the screen: the entry follows it there.
    void MainWindowShown();
    void Minimize();
    // What the program's windows show changed.
    void PicturesChanged() const { m_preview.Invalidate(m_window); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Restored();
    void PassActivation();
    void LeaveTheScreen();
    void MoveOntoTheScreen();

    TApplication& m_application;
    TaskbarPreview m_preview;
    HWND m_window = nullptr;
    bool m_shown = false;
};
