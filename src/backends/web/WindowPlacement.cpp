#include "WindowPlacement.h"
#include "PageCalls.h"
#include "core/TForm.h"

bool WindowPlacement::Centred(const TForm& form) { return form.Position() != TPosition::poDesigned; }

// A centred window is centred by the page itself, which keeps it so as the
// viewport changes (a phone turned, a browser window resized).
void WindowPlacement::PlaceFirstTime(const TForm& form, int window)
{
    if (!Centred(form))
        velmarin_window_place(window, form.DesignedLeft(), form.DesignedTop());
}
