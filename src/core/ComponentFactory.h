#pragma once
#include "core/TComponent.h"

#include <memory>

// Makes a component of a class that form resources may name (TButton,
// TImage, TImageList, TLabel, TTimer). Throws
// EReadError for any other class.
std::unique_ptr<TComponent> CreateComponent(const String& className, int line);
