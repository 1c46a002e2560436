#pragma once
// A fresh empty folder for one test, removed with everything in it when
// the test is done.
#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    // Every file and folder below, as paths relative to this folder.
    std::vector<std::string> Contents() const;

private:
    std::filesystem::path m_path;
};
