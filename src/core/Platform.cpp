/*
 * Keeps the one backend factory that a static PlatformRegistration installs and calls it when
 * asked. A later registration replaces an earlier one.
 */
#include "core/Platform.h"
#include "core/Exception.h"
#include "core/TImageList.h"

namespace {
PlatformFactory g_platformFactory = nullptr;
} // namespace

PlatformRegistration::PlatformRegistration(PlatformFactory factory) { g_platformFactory = factory; }

std::unique_ptr<Platform> CreatePlatform(TApplication& application, const char* programPath)
{
    if (!g_platformFactory)
        throw EInvalidOperation("The program has no platform to run on");
    return g_platformFactory(application, programPath);
}

void WindowPeer::DrawListImage(int x, int y, const TImageList& list, int index)
{
    // The default asks the list for its ready-made frame and draws it unretained.
    DrawUnretained(x, y, list.Frame(index));
}
