#pragma once
#include "core/Colors.h"

#include <windows.h>

// A colour as the system draws it: a system colour follows the desktop's
// palette (clBtnFace is the button face, clWindowText the window text);
// any other colour is a COLORREF already, 0x00BBGGRR.
COLORREF ColorRefOf(TColor color);

// A solid brush of a colour, owned by whoever asked for it; the system's
// own brush of a system colour is shared and never deleted.
class SolidBrush {
public:
    explicit SolidBrush(TColor color);
    ~SolidBrush();
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;

    HBRUSH Handle() const { return m_brush; }

private:
    HBRUSH m_brush = nullptr;
    bool m_owned = false;
};
