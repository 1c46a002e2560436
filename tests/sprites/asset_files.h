#pragma once
// Where the artwork under test lies: the folder named by the environment
// variable VELMARIN_ASSETS (the committed assets, or a fresh drawing).
#include "file_bytes.h"

#include <filesystem>

std::filesystem::path assetPath(const std::filesystem::path& relative);

// The whole file; throws std::runtime_error when it cannot be read.
Bytes readAsset(const std::filesystem::path& relative);
