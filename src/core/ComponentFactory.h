#pragma once
#include "core/TComponent.h"

#include <memory>

class TForm;

// Makes a component of a class that form resources may name (TButton,
// TImage, TImageList, TLabel, TTimer) for the window form. Throws
// EReadError for any other class.
std::unique_ptr<TComponent> CreateComponent(const String& className, TForm& form, int line);
