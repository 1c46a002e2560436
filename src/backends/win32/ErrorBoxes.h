#pragma once
#include "core/String.h"

// The application's error boxes: the system's message box with the error
// icon. A box belongs to the active window of the program, which it
// blocks while it is open; with none (an error at start-up), it blocks
// every window of the program.
namespace ErrorBoxes {
// Returns once the box has been dismissed.
void Show(const String& caption, const String& text);
// Boxes still open leave the screen, as the program ends.
void HideOpen();
} // namespace ErrorBoxes
