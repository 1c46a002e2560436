#pragma once
#include "core/String.h"

class MessageLoop;

// The application's error boxes: a box of the page's own with the error
// icon, the caption, the text and an OK button, shown modally (the rest of
// the page takes no click, no key, no focus) while it is open.
namespace ErrorBoxes {
// Returns once the box has been dismissed (OK, Enter, Space or Esc), the
// events of the page handled meanwhile.
void Show(MessageLoop& loop, const String& caption, const String& text);
// The same where no program is left to handle the page's other events
// (an error that ended it): they are let go while the box is open.
void ShowAlone(const String& caption, const String& text);
// The page dismissed a box.
void Dismissed(int box);
// Boxes still open leave the page, as the program ends.
void HideOpen();
} // namespace ErrorBoxes
