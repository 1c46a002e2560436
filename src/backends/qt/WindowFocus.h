#pragma once

class QWidget;

// Brings Qt up to date where the window system's keyboard focus already
// rests on this top-level window but Qt takes another of the
// application's windows for the focused one. That happens when the
// window was focused while a modal window blocked it: Qt passed the
// activation on to the modal window, and once that is gone, hears of no
// change, since the focus stays where it is. Until then the keys typed in
// the window would go to the hidden one.
void CatchUpWithSystemFocus(QWidget& window);
