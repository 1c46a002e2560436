#pragma once
#include <QDir>

// Draws the four screen pictures into out/pictures. Throws std::runtime_error
// when a face, a card or a file cannot be had.
void writeScenes(const QDir& out);
