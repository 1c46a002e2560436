// Where the page starts the program, once its script and its WebAssembly
// have loaded (page.js): the program's own main(), as on every platform,
// given the path of its script, and the page told how it ended.
#include "ErrorBoxes.h"
#include "PageCalls.h"
#include "WebPlatform.h"
#include "core/Exception.h"
#include "core/TApplication.h"

#include <emscripten.h>

int main(int argc, char* argv[]);

extern "C" EMSCRIPTEN_KEEPALIVE void velmarin_start()
{
    static String path = WebPlatform::ScriptPath();
    char* argv[] = {path.data(), nullptr};
    int exitCode = 1;
    try {
        exitCode = main(1, argv);
    } catch (...) {
        // An error nothing caught (at start-up). On the desktop it stops
        // where it was thrown and goes to the terminate handler, which
        // shows its box with the application still there. Errors in a page
        // are unwound as JavaScript's, which looks for no handler first:
        // by now main() has been left and the application is gone, so the
        // same box is shown here by the same rules (the title as caption,
        // the error's text with its full stop), then the exit code is 1.
        const String text = ErrorBoxText(MessageOf(std::current_exception()));
        ErrorBoxes::ShowAlone(ApplicationTitleFor(path), text);
        exitCode = 1;
    }
    velmarin_page_ended(exitCode);
}
