#pragma once
// Screenshots kept in the build tree, one folder per test, numbered in the
// order they were taken: what the user saw at each step; and texts, such
// as what a screen reader said.
#include <QImage>
#include <string>

class Desktop;

// Saves the whole screen as <artefacts>/<suite>.<test>/<nn>-<label>.png.
void KeepScreenshot(Desktop& desktop, const std::string& label);
void KeepImage(const QImage& image, const std::string& label);
// Saves the text as <artefacts>/<suite>.<test>/<nn>-<label>.txt.
void KeepText(const std::string& text, const std::string& label);
