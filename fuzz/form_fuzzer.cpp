// Feeds arbitrary bytes to the form resource reader and applies what it
// reads to a window, as each window's resource is read at start-up (see
// fuzz_windows.h). A malformed resource must end in an error of the
// toolkit's own kind; anything else (a crash, an exit, a hang, a leak,
// another exception) is a finding.
#include "core/Exception.h"
#include "core/FormTree.h"
#include "fuzz_windows.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteView text(data, size);
    try {
        fuzz::WindowFor(ParseFormResource(AsChars(text)).className)->LoadFromText(text);
    } catch (const Exception&) {
    }
    return 0;
}
