#pragma once
// Input as a person makes it: xdotool drives the X server's test
// extension, so the program gets the same events as from a keyboard and
// a mouse, sent to whatever window the window manager has focused or the
// pointer is over.
#include <QPoint>
#include <string>
#include <vector>

class Desktop;

class Input {
public:
    explicit Input(Desktop& desktop) : m_desktop(desktop) {}

    // Key names as xdotool knows them: "Return", "space", "Escape", "alt+F4".
    void Key(const std::string& key);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void MoveTo(QPoint screen);
    void Click(QPoint screen);
    void Press(QPoint screen);
    void Release(QPoint screen);
    // Presses the left button at one point, moves to the other in small
    // steps, as a hand does, and lets go there.
    void Drag(QPoint from, QPoint to);
    // Any xdotool command line, for a burst of input in one go.
    void Run(const std::vector<std::string>& arguments);

private:
    Desktop& m_desktop;
};
