#pragma once
// The display density Wine gives the programs of a prefix: the user's
// LogPixels (HKEY_CURRENT_USER\Control Panel\Desktop), as Windows keeps
// it, which each Wine program reads once, as it starts. It is set in the
// prefix's own server, for the programs that run there (VelmarinRun's
// inPrefixServer). The Wine tests share one prefix, so the density the
// prefix had comes back as the test ends, whether it passed or not, and
// is written to the registry's files for the programs that start servers
// of their own.
#include "wine_prefix.h"

#include <optional>

class WineDensity {
public:
    // Throws with Wine's output when the registry cannot be read or set.
    WineDensity(const WinePrefix& prefix, int pixelsPerInch);
    ~WineDensity();
    WineDensity(const WineDensity&) = delete;
    WineDensity& operator=(const WineDensity&) = delete;

private:
    WinePrefix m_prefix;
    std::optional<int> m_before; // none: the prefix had no value of its own
};
