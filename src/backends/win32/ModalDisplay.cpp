#include "ModalDisplay.h"
#include "MessageLoop.h"

namespace {

struct Blocking {
    HWND modal;
    std::vector<HWND>* blocked;
};

} // namespace

void ModalDisplay::Begin(HWND window)
{
    m_activeBefore = GetActiveWindow();
    m_done = false;
    m_blocked.clear();
    // Every other window of the program that takes input stops taking it
    // until the display ends: the main window, the taskbar entry's.
    Blocking blocking{window, &m_blocked};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND other, LPARAM state) -> BOOL {
            auto* blocking = reinterpret_cast<Blocking*>(state);
            if (other != blocking->modal && IsWindowVisible(other) && IsWindowEnabled(other))
                blocking->blocked->push_back(other);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&blocking));
    for (HWND other : m_blocked)
        EnableWindow(other, FALSE);
}

void ModalDisplay::Run(MessageLoop& loop) { loop.Run(&m_done); }

void ModalDisplay::Exit(MessageLoop& loop)
{
    m_done = true;
    loop.Wake();
}

void ModalDisplay::End(HWND window, HWND mainWindow)
{
    const bool wasActive = window && GetActiveWindow() == window;
    // Enabled again before the window goes, so that the system has a
    // window of the program to pass the activation to.
    for (HWND other : m_blocked)
        if (IsWindow(other))
            EnableWindow(other, TRUE);
    m_blocked.clear();
    if (wasActive) {
        HWND back = m_activeBefore;
        if ((!back || back == window || !IsWindowVisible(back)) && mainWindow)
            back = mainWindow;
        if (back)
            SetActiveWindow(back);
    }
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_activeBefore = nullptr;
}
