#pragma once
#include <QDir>

// Draws the spinner strip into out/spinner and the application icon into
// out/icon. Throws std::runtime_error when a file cannot be written.
void writeSprites(const QDir& out);
