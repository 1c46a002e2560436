#pragma once
// The Wine prefix the Wine tests share: made anew once per test run in
// the build tree (never the user's ~/.wine), by the fixture that sets the
// Wine tests up, and its every process ended by the fixture that closes
// them. Its server stays up for a while between programs, so that each
// program finds Wine's services running instead of starting them again.
#include "child_process.h"

#include <chrono>
#include <filesystem>

class WinePrefix {
public:
    explicit WinePrefix(std::filesystem::path path = VELMARIN_WINE_PREFIX);

    const std::filesystem::path& Path() const { return m_path; }
    bool Made() const; // the prefix has its registry

    // The environment a Wine program runs with here: the base (a test
    // desktop's, or the test's own) with this prefix, the temporary folder
    // in which its programs find its server, Wine's debugging
    // output off, no offer to install Mono or Gecko, and no menu entries
    // or file associations written into a desktop's folders.
    Environment ForWine(const Environment& base) const;

    // Removes whatever the folder holds and makes the prefix there, with
    // the fonts Wine ships in its Fonts folder; throws with Wine's output
    // when that fails. Returns how long it took.
    std::chrono::milliseconds Make() const;
    // Ends every process of this prefix, its server included, and waits
    // for them to be gone. Nothing happens when none runs.
    void EndAll() const;
    // Ends them, so that the server writes the registry to the prefix's
    // files as it ends, and starts the lingering server again.
    void WriteRegistry() const;
    // Ends them and removes the prefix.
    void Remove() const;

private:
    std::filesystem::path TemporaryFolder() const;
    void StartServer(const Environment& environment) const;

    std::filesystem::path m_path;
};
