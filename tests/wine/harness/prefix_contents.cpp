/*
 * Snapshots a Wine prefix as text so that two snapshots can be compared. Registry values are keyed
 * by file and key header, and files are keyed by path with a state string. The constructor reads
 * the three registry files, which must exist, then drive_c and the home folder beside the prefix,
 * either of which may be absent. ChangedSince then compares two snapshots key by key and value by
 * value in both directions, so additions, removals and changes all show.
 */
#include "prefix_contents.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The name part of a value line: "Name"=..., @=... (the default value).
std::string ValueName(const std::string& line, const std::string& where)
{
    // The default value has no quoted name and is stored under "@".
    if (line.starts_with("@="))
        return "@";
    if (line.empty() || line[0] != '"')
        throw std::runtime_error(where + ": not a value line: " + line);
    // A backslash skips the next character, so an escaped quote does not end the name; the
    // returned name keeps both quotes, so "Path"="x" yields "Path" with its quotes.
    for (std::size_t at = 1; at < line.size(); ++at) {
        if (line[at] == '\\')
            ++at;
        else if (line[at] == '"')
            return line.substr(0, at + 1);
    }
    throw std::runtime_error(where + ": a value name without its closing quote: " + line);
}

void ReadRegistryFile(const fs::path& file, std::map<std::string, std::map<std::string, std::string>>& keys)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("no registry file " + file.string());
    const std::string name = file.filename().string();
    std::map<std::string, std::string>* key = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A value may go on over several lines, each but the last ending
        // with a backslash.
        while (line.ends_with('\\')) {
            std::string more;
            if (!std::getline(in, more))
                throw std::runtime_error(name + ": the file ends inside a value");
            ++number;
            line.pop_back();
            // Leading spaces and tabs of the continued line are dropped, and a line of only blanks
            // adds nothing.
            line += more.substr(more.find_first_not_of(" \t") == std::string::npos ? more.size()
                                                                                    : more.find_first_not_of(" \t"));
        }
        // Lines are joined before this check, so a continuation line is never read on its own as a
        // comment, key or value.
        if (line.empty() || line.starts_with(";") || line.starts_with("WINE REGISTRY"))
            continue;
        if (line[0] == '[') {
            // "[Software\\Key] 1702831234": the number is the time stamp.
            const std::size_t end = line.find("] ");
            const std::string header = end == std::string::npos ? line : line.substr(0, end + 1);
            if (!header.ends_with(']'))
                throw std::runtime_error(name + ":" + std::to_string(number) + ": a key without its ']'");
            // Keys are prefixed with the file's name so the same key path in two files stays
            // apart; a header repeated within one file merges into the same map.
            key = &keys[name + " " + header];
            continue;
        }
        if (line.starts_with("#")) {
            // Other # lines inside a key count as values, stored under the text before '='.
            if (line.starts_with("#time=") || line.starts_with("#arch="))
                continue;
            if (!key) // the file's own settings, before its first key
                continue;
            (*key)[line.substr(0, line.find('='))] = line;
            continue;
        }
        if (!key)
            throw std::runtime_error(name + ":" + std::to_string(number) + ": a value before the first key");
        (*key)[ValueName(line, name + ":" + std::to_string(number))] = line;
    }
}

void ReadFolder(const fs::path& root, const std::string& as, std::map<std::string, std::string>& files)
{
    std::error_code error;
    // A missing root adds nothing; an iterator error ends the walk and keeps what was read so far.
    if (!fs::exists(root, error))
        return;
    for (auto entry = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string path = as + "/" + fs::relative(entry->path(), root).string();
        std::error_code ignored;
        // Errors are ignored here; a failing file_size with an error_code returns the library's
        // error value (all bits set) instead of throwing.
        std::string state = entry->is_symlink(ignored) ? "link to " + fs::read_symlink(entry->path(), ignored).string()
                                                        : entry->is_directory(ignored) ? std::string("folder")
                                                                                       : std::to_string(entry->file_size(ignored)) + " bytes";
        // Only regular files get a write time, so a rewritten file of the same size still counts
        // as changed; the number is in the file clock's own units.
        if (entry->is_regular_file(ignored) && !entry->is_symlink(ignored))
            state += ", changed " + std::to_string(entry->last_write_time(ignored).time_since_epoch().count());
        files[path] = state;
    }
}

} // namespace

PrefixContents::PrefixContents(const fs::path& prefix)
{
    for (const char* file : {"system.reg", "user.reg", "userdef.reg"})
        ReadRegistryFile(prefix / file, m_keys);
    ReadFolder(prefix / "drive_c", "drive_c", m_files);
    ReadFolder(prefix.parent_path() / "home", "home", m_files);
}

std::set<std::string> PrefixContents::ChangedSince(const PrefixContents& earlier) const
{
    std::set<std::string> changed;
    // Either side may be null for a key present in only one snapshot; the static empty map stands
    // in for it, so every value shows as added or removed.
    auto compareKey = [&](const std::string& key, const std::map<std::string, std::string>* before,
                          const std::map<std::string, std::string>* after) {
        static const std::map<std::string, std::string> none;
        // A key present on one side only is reported by its own name just when it has no values,
        // since otherwise its values below report it.
        if (!before || !after) {
            if ((before ? *before : *after).empty())
                changed.insert(key);
        }
        const auto& b = before ? *before : none;
        const auto& a = after ? *after : none;
        for (const auto& [name, line] : a)
            if (auto found = b.find(name); found == b.end() || found->second != line)
                changed.insert(key + " " + name);
        for (const auto& [name, line] : b)
            if (!a.contains(name))
                changed.insert(key + " " + name);
    };
    // The first loop finds new and changed keys, and the second finds keys that are gone; files
    // are compared the same way below.
    for (const auto& [key, values] : m_keys) {
        const auto found = earlier.m_keys.find(key);
        compareKey(key, found == earlier.m_keys.end() ? nullptr : &found->second, &values);
    }
    for (const auto& [key, values] : earlier.m_keys)
        if (!m_keys.contains(key))
            compareKey(key, &values, nullptr);
    for (const auto& [path, state] : m_files)
        if (auto found = earlier.m_files.find(path); found == earlier.m_files.end() || found->second != state)
            changed.insert(path);
    for (const auto& [path, state] : earlier.m_files)
        if (!m_files.contains(path))
            changed.insert(path);
    return changed;
}
