#pragma once
// Another program on the test desktop, as a person has others open beside
// the trick: an xmessage window whose one button is its default, so that
// Enter typed into it presses that button and ends it.
#include "child_process.h"
#include "x_display.h"

#include <QPoint>
#include <memory>

class Desktop;

class OtherProgram {
public:
    static inline const std::string title = "Another program";
    static constexpr int buttonExitCode = 101; // its exit code once its button is pressed

    // Starts it with its window's top-left corner at the place.
    OtherProgram(Desktop& desktop, QPoint place);

    // Its window, once the window manager has taken it in and it is on
    // the screen.
    XWindow Window();
    ChildProcess& Process() { return *m_process; }

private:
    Desktop& m_desktop;
    std::unique_ptr<ChildProcess> m_process;
};
