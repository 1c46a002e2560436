#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

// Qt's font database reads its fonts through fontconfig's current
// configuration, the one FcInit() loads once for the process.
FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Qt reads the configuration when it needs it.
    }
}
