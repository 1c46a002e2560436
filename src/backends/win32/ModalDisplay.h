#pragma once
#include <vector>
#include <windows.h>

class MessageLoop;

// A window's modal display: while it lasts, every other window of the
// program that takes input takes none; when it ends they take it again,
// and the activation goes back to the window that had it before, or
// else to the main window.
class ModalDisplay {
public:
    void Begin(HWND window);
    // The nested message loop, until Exit.
    void Run(MessageLoop& loop);
    void Exit(MessageLoop& loop);
    // Enables the others again and hides the window; mainWindow takes the
    // activation where the one that had it before is gone.
    void End(HWND window, HWND mainWindow);

private:
    bool m_done = false;
    std::vector<HWND> m_blocked;
    HWND m_activeBefore = nullptr;
};
