#pragma once
#include <windows.h>

class TForm;

// The frame a form's border style and border icons ask for, as window
// styles. A sizeable window with every box is the system's overlapped
// window; a dialog has a title bar and a dialog frame, and never a
// minimise or maximise box.
struct FormFrame {
    DWORD style = 0;
    DWORD exStyle = 0;

    static FormFrame Of(const TForm& form);
};
