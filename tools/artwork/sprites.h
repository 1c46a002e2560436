#pragma once
#include <QDir>

// Draws the spinner strip into out/spinner (spinner-colour.bmp,
// spinner-mask.bmp) and the application icon into out/icon (mainicon.ico,
// plus velmarin-32/64/128.png for desktop icon themes, enlarged by whole
// pixel factors). Throws std::runtime_error when a file cannot be written.
void writeSprites(const QDir& out);
