#pragma once
#include "core/TForm.h"

#include <windows.h>

// Where a form's window goes when it is first shown: where it was made
// for a designed position, else centred with its outer size, on the
// desktop that spans every monitor or on the primary screen, never off
// its top or left edge.
class WindowPlacement {
public:
    static void PlaceFirstTime(HWND window, TPosition position);
};
