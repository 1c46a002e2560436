#pragma once
// What a Wine prefix holds that a Windows program could leave behind: the
// values of every registry key in the server's three files, and every
// file and folder of drive C and of the home the prefix's user folders
// are linked into. Read while no server runs, since the server keeps the
// registry in memory and writes it only as it ends.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class PrefixContents {
public:
    // Throws when a registry file is missing or malformed.
    explicit PrefixContents(const std::filesystem::path& prefix);

    // Everything that differs from an earlier look, one line each: a
    // registry value ("user.reg [Software\\Key] "Name""), a key with no
    // values ("user.reg [Software\\Key]") or a file ("drive_c/users/...")
    // that came, went or changed. The key's own time stamp and Wine's
    // "#time=" line, which the server rewrites for its own reasons, do
    // not count.
    std::set<std::string> ChangedSince(const PrefixContents& earlier) const;

private:
    // "user.reg [Key]" -> value name -> the value as written.
    std::map<std::string, std::map<std::string, std::string>> m_keys;
    // A file's path -> its size and time of last change.
    std::map<std::string, std::string> m_files;
};
