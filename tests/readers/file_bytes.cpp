/*
 * Reads a file whole in binary mode, so no byte is translated or skipped.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>

Bytes readFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
