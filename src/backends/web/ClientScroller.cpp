/*
 * Tells the page whether the window's client area scrolls, following the form's AutoScroll.
 */
#include "ClientScroller.h"
#include "PageCalls.h"
#include "core/TForm.h"

void ClientScroller::Follow(const TForm& form, int window) { velmarin_window_scrolls(window, form.AutoScroll()); }
