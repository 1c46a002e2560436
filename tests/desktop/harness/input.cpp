#include "input.h"
#include "desktop.h"

#include <stdexcept>

void Input::Run(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    const auto code = RunToEnd(command, CurrentEnvironmentWith({{"DISPLAY", m_desktop.DisplayName()}}),
                               std::chrono::seconds(20), &output);
    if (code != 0)
        throw std::runtime_error("xdotool failed: " + output);
}

void Input::Key(const std::string& key) { Run({"key", "--clearmodifiers", key}); }
void Input::KeyDown(const std::string& key) { Run({"keydown", key}); }
void Input::KeyUp(const std::string& key) { Run({"keyup", key}); }

void Input::MoveTo(QPoint screen)
{
    Run({"mousemove", "--sync", std::to_string(screen.x()), std::to_string(screen.y())});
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
