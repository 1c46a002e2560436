// wait-dialog-bench.exe
//
// The Windows program's wait dialog, timed from inside: runs the program's
// own windows (velmarin_trick) on the Win32 backend, presses Button1 three
// times from the system's timers, half a second apart so that each layer
// is painted as a user would see it, and times the wait dialog
// (bench/common/WaitTiming.h: Timer1's switches and ticks through the
// backend's own timers). The dialog's showing and hiding and the paints
// of its client area come from a subclass of its window procedure, put in
// place as the backend makes the window (at its first showing). Then
// it presses a fourth time, which ends the program. Prints what
// WaitTiming reports, on the standard output.
#include "Boi.h"
#include "ControlView.h"
#include "FormWindow.h"
#include "Main.h"
#include "WaitTiming.h"
#include "core/TApplication.h"

#include <commctrl.h>
#include <windows.h>

namespace {

WaitTiming* timing = nullptr;
int pressesMade = 0;

LRESULT CALLBACK DialogStamps(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR)
{
    if (message == WM_PAINT)
        timing->Painted(Form2->Color());
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    // After the change: the window is on the screen, or has left it.
    if (message == WM_WINDOWPOSCHANGED) {
        const auto& place = *reinterpret_cast<const WINDOWPOS*>(lParam);
        if (place.flags & SWP_SHOWWINDOW)
            timing->DialogShown();
        if (place.flags & SWP_HIDEWINDOW)
            timing->DialogHidden();
    }
    return result;
}

// The dialog's window is made when it is first shown; the subclass goes
// on it as it is made, before it takes any message of its own.
HHOOK creationHook = nullptr;

LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND &&
        reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpCreateParams == FormWindow::Of(Form2)) {
        SetWindowSubclass(reinterpret_cast<HWND>(wParam), DialogStamps, 1, 0);
        UnhookWindowsHookEx(creationHook);
        creationHook = nullptr;
        return 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Press()
{
    auto* button = dynamic_cast<ControlView*>(Form1->Button1->Peer());
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
}

// Each press half a second after the one before; the third returns once
// the dialog has gone, and the fourth ends the program.
void CALLBACK NextPress(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    ++pressesMade;
    if (pressesMade < 3) {
        SetTimer(nullptr, 0, 500, NextPress);
        Press(); // to the choice, to the naming
        return;
    }
    Press(); // the wait
    timing->Report();
    Press(); // the end
}

} // namespace

int main(int, char* argv[])
{
    // Declared first, so that it outlives every timer of the program.
    WaitTiming stamps;
    timing = &stamps;

    TApplication application(argv[0]);
    stamps.Install(application);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);

    stamps.WatchDialog();
    if (FormWindow* dialog = FormWindow::Of(Form2); dialog && dialog->Handle())
        SetWindowSubclass(dialog->Handle(), DialogStamps, 1, 0);
    else
        creationHook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    SetTimer(nullptr, 0, 500, NextPress);
    Application->Run();
    return 0;
}
