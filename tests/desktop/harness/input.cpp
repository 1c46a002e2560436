#include "input.h"
#include "desktop.h"

#include <stdexcept>

void Input::Run(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    const auto code = RunToEnd(command, m_desktop.ChildEnvironment(),
                               std::chrono::seconds(20), &output);
    if (code != 0)
        throw std::runtime_error("xdotool failed: " + output);
}

void Input::Key(const std::string& key) { Run({"key", "--clearmodifiers", key}); }
void Input::KeyDown(const std::string& key) { Run({"keydown", key}); }
void Input::KeyUp(const std::string& key) { Run({"keyup", key}); }

void Input::MoveTo(QPoint screen)
{
    // Each xdotool waits for the server to take its requests before it
    // ends, so the next command finds the pointer there. (Its --sync would
    // wait for ever when the pointer is there already.)
    Run({"mousemove", std::to_string(screen.x()), std::to_string(screen.y())});
}

void Input::Click(QPoint screen)
{
    MoveTo(screen);
    Run({"click", "1"});
}

void Input::Press(QPoint screen)
{
    MoveTo(screen);
    Run({"mousedown", "1"});
}

void Input::Release(QPoint screen)
{
    MoveTo(screen);
    Run({"mouseup", "1"});
}

void Input::Drag(QPoint from, QPoint to)
{
    Press(from);
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * i / steps);
    Release(to);
}
