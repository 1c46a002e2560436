// Feeds arbitrary bytes to the readers of a form resource, as text or in
// its compact form (by its first bytes, VFC1), and applies what they read
// to a window, as each window's resource is read at start-up (see
// fuzz_windows.h). A malformed resource must end in an error of the
// toolkit's own kind; anything else (a crash, an exit, a hang, a leak,
// another exception) is a finding.
#include "core/CompactForm.h"
#include "core/Exception.h"
#include "core/FormTree.h"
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
    const ByteView bytes(data, size);
    try {
        if (IsCompactForm(bytes))
            fuzz::WindowFor(ReadCompactForm(bytes).className)->LoadFromCompact(bytes);
        else
            fuzz::WindowFor(ParseFormResource(AsChars(bytes)).className)->LoadFromText(AsChars(bytes));
    } catch (const Exception&) {
    }
    // What the window left for the event loop (layout requests, deferred
    // deletions) is handled now, so that each input starts afresh.
    QCoreApplication::sendPostedEvents();
    return 0;
}
