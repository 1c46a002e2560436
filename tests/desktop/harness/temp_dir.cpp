/*
 * Makes a fresh, uniquely named folder under the system temporary folder, lists everything below
 * it, and removes it with all its contents when destroyed.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmarin-desktop-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so pattern then holds the made folder's path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TempDir::Contents() const
{
    std::vector<std::string> found;
    std::error_code error;
    // Any error, at opening or at a step, ends the walk with what was found so far.
    for (auto entry = std::filesystem::recursive_directory_iterator(m_path, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
        found.push_back(std::filesystem::relative(entry->path(), m_path).string());
    return found;
}
