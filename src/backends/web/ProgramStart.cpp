// Where the page starts the program, once its script and its WebAssembly
// have loaded (page.js): the program's own main(), as on every platform,
// given the path of its script, and the page told how it ended.
#include "PageCalls.h"
#include "WebPlatform.h"

#include <emscripten.h>
#include <exception>

int main(int argc, char* argv[]);

extern "C" EMSCRIPTEN_KEEPALIVE void velmarin_start()
{
    static String path = WebPlatform::ScriptPath();
    char* argv[] = {path.data(), nullptr};
    int exitCode = 1;
    try {
        exitCode = main(1, argv);
    } catch (...) {
        // A page's script has no handler above it: an error nothing caught
        // goes to the terminate handler here, as it does on the desktop
        // (the start-up error's box, then exit code 1).
        std::terminate();
    }
    velmarin_page_ended(exitCode);
}
