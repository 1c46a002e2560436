// wait-dialog-bench.exe
//
// The Windows program's wait dialog, timed from inside: runs the program's
// own windows (velmarin_trick) on the Win32 backend, presses Button1 three
// times from the system's timers, half a second apart so that each layer
// is painted as a user would see it, and times the wait dialog
// (bench/common/WaitTiming.h: Timer1's switches and ticks through the
// backend's own timers). The dialog's showing and hiding and the paints
// of its client area come from a subclass of its window procedure. Then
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
    SetWindowSubclass(FormWindow::Of(Form2)->Handle(), DialogStamps, 1, 0);
    SetTimer(nullptr, 0, 500, NextPress);
    Application->Run();
    return 0;
}
