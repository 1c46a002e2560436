/*
 * Resolves asset paths against VELMARIN_ASSETS, throwing when it is unset or empty, and reads such
 * files whole.
 */
#include "asset_files.h"

#include <cstdlib>

std::filesystem::path assetPath(const std::filesystem::path& relative)
{
    const char* dir = std::getenv("VELMARIN_ASSETS");
    if (!dir || !*dir)
        throw std::runtime_error("VELMARIN_ASSETS is not set");
    return std::filesystem::path(dir) / relative;
}

Bytes readAsset(const std::filesystem::path& relative) { return readFileBytes(assetPath(relative)); }
