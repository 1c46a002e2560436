// The fuzzers read resources into components and windows but never make
// an application, so nothing is realised and no platform is ever asked
// for. The core still names the function through which a program's
// backend makes one; here it ends the run, as a finding, should a reader
// ever come to ask.
#include "core/Platform.h"

#include <cstdio>
#include <cstdlib>

std::unique_ptr<Platform> CreatePlatform(TApplication&, const char*)
{
    std::fprintf(stderr, "a fuzzer asked for a platform, which it does not have\n");
    std::abort();
}
