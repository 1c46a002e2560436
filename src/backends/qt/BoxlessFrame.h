#pragma once

class QWidget;

// Asks the X window manager for no frame and no commands on a fixed window
// that draws its own title bar (TitleStrip): nothing to do with the window
// but move it, so that neither a box nor the window menu, the keys or a
// taskbar can close, minimize or maximize it. Made before the window is
// first mapped, over the hints Qt wrote, which say less. Nothing happens
// where the program is not on X.
void AskForBoxlessFrame(QWidget& window);
