#pragma once
// A whole file as bytes, for the test-side readers.
#include "byte_reader.h"

#include <filesystem>

// Throws std::runtime_error when the file cannot be read.
Bytes readFileBytes(const std::filesystem::path& path);
