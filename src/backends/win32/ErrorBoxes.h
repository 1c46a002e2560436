#pragma once
#include "String.h"

#include <deque>
#include <utility>
#include <windows.h>

// The application's error boxes: the system's message box with the error
// icon, shown at once or once the message being handled is done.
class ErrorBoxes {
public:
    explicit ErrorBoxes(HINSTANCE instance);
    ~ErrorBoxes();
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    // Returns once the box has been dismissed. It belongs to the active
    // window of the program, which it blocks meanwhile; with none (an
    // error at start-up), it blocks every window of the program.
    void Show(const String& caption, const String& text) const;
    void ShowLater(const String& caption, const String& text);
    // Boxes still open leave the screen, as the program ends.
    void HideOpen() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowWaiting();

    HWND m_window = nullptr;
    std::deque<std::pair<String, String>> m_waiting;
    bool m_showingWaiting = false; // a box of those waiting is on screen
};
