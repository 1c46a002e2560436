#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

// Qt's font database reads its fonts through fontconfig's current
// configuration, the one FcInit() loads once for the process.
struct FontConfigWarmUp::Worker {
    std::thread thread{[] { FcInit(); }};
};

FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        m_worker = std::make_unique<Worker>();
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration when it needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() { Finish(); }

void FontConfigWarmUp::Finish()
{
    if (m_worker && m_worker->thread.joinable())
        m_worker->thread.join();
    m_worker.reset();
}
