// Feeds arbitrary bytes to the form resource reader and applies what it
// reads to a window, as each window's resource is read at start-up (see
// fuzz_windows.h). A malformed resource must end in an error of the
// toolkit's own kind; anything else (a crash, an exit, a hang, a leak,
// another exception) is a finding.
#include "Exception.h"
#include "FormTree.h"
#include "fuzz_windows.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        fuzz::WindowFor(ParseFormResource(text).className)->LoadFromText(text);
    } catch (const Exception&) {
    }
    // What the window left for the event loop (layout requests, deferred
    // deletions) is handled now, so that each input starts afresh.
    QCoreApplication::sendPostedEvents();
    return 0;
}
