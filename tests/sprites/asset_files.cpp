#include "asset_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

std::filesystem::path assetPath(const std::filesystem::path& relative)
{
    const char* dir = std::getenv("VELMARIN_ASSETS");
    if (!dir || !*dir)
        throw std::runtime_error("VELMARIN_ASSETS is not set");
    return std::filesystem::path(dir) / relative;
}

Bytes readAsset(const std::filesystem::path& relative)
{
    const std::filesystem::path path = assetPath(relative);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
