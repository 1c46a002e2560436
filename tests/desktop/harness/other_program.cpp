/*
 * Starts xmessage in the test desktop's environment and finds its window by title in the window
 * manager's client list.
 */
#include "other_program.h"
#include "desktop.h"
#include "waiting.h"

#include <stdexcept>

OtherProgram::OtherProgram(Desktop& desktop, QPoint place) : m_desktop(desktop)
{
    ChildProcess::Options options;
    options.environment = desktop.ChildEnvironment();
    // The -geometry offset puts the corner at place, so (40, 60) gives +40+60. The only button is
    // also the default, and it exits with buttonExitCode.
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"xmessage", "-title", title, "-geometry",
                                 "+" + std::to_string(place.x()) + "+" + std::to_string(place.y()), "-buttons",
                                 "okay:" + std::to_string(buttonExitCode), "-default", "okay",
                                 "Something else the person is doing."},
        options);
}

XWindow OtherProgram::Window()
{
    XDisplay& x = m_desktop.X();
    std::optional<XWindow> found;
    // Polls for up to 10 seconds. A window has to be both listed and viewable, so a window that is
    // listed but not yet viewable is not returned.
    const bool shown = WaitUntil(
        [&] {
            for (XWindow window : x.ClientList())
                if (x.Title(window) == title && x.Viewable(window))
                    found = window;
            return found.has_value();
        },
        std::chrono::seconds(10));
    if (!shown)
        throw std::runtime_error("xmessage did not come up: " + x.DescribeWindows());
    return *found;
}
