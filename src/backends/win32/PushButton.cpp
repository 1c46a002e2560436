/*
 * Shows a TButton as the system's BUTTON child of its form window, with id as the child's control
 * id, so that the parent's WM_COMMAND names it and Command turns BN_CLICKED into Click. The font
 * is made for the window's density and made again when the density changes. A subclass on the
 * child turns Enter into a press.
 */
#include "PushButton.h"
#include "FormWindow.h"
#include "core/TButton.h"
#include "WideText.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kKeyFilterId = 1;
}

PushButton::PushButton(FormWindow& window, TButton& button, int id)
    : ControlView(window, button), m_button(button),
      m_font(std::make_unique<DeviceFont>(DeviceFont::ForText(window.Layout().ControlFont(button.Font())))),
      m_id(id)
{
}

void PushButton::CreateChild()
{
    const RECT rect = ClientRect();
    const DWORD style =
        WS_CHILD | BS_PUSHBUTTON | (m_button.TabStop() ? WS_TABSTOP : 0) | (m_button.Visible() ? WS_VISIBLE : 0);
    m_child = CreateWindowExW(0, L"BUTTON", Wide(m_button.Caption()).c_str(), style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, m_window.Handle(),
                              reinterpret_cast<HMENU>(INT_PTR(m_id)), m_window.Instance(), nullptr);
    // Without a child, m_child stays null and the later calls skip it.
    if (!m_child)
        return;
    SendMessageW(m_child, WM_SETFONT, WPARAM(m_font->Handle()), FALSE);
    // this travels as the subclass's reference data, so the destructor removes the subclass before
    // the object goes.
    SetWindowSubclass(m_child, KeyFilter, kKeyFilterId, reinterpret_cast<DWORD_PTR>(this));
}

PushButton::~PushButton()
{
    if (m_child && IsWindow(m_child)) {
        RemoveWindowSubclass(m_child, KeyFilter, kKeyFilterId);
        DestroyWindow(m_child);
    }
}

void PushButton::Command(WORD code)
{
    if (code == BN_CLICKED)
        m_button.Click();
}

void PushButton::CaptionChanged()
{
    if (m_child)
        SetWindowTextW(m_child, Wide(m_button.Caption()).c_str());
}

void PushButton::DensityChanged()
{
    auto font = std::make_unique<DeviceFont>(DeviceFont::ForText(m_window.Layout().ControlFont(m_button.Font())));
    // TRUE redraws the button in the new font at once.
    if (m_child)
        SendMessageW(m_child, WM_SETFONT, WPARAM(font->Handle()), TRUE);
    m_font = std::move(font); // the old one once the button no longer uses it
    Place();
}

LRESULT CALLBACK PushButton::KeyFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self)
{
    // The focused push button takes Enter, each key-down a press, as a
    // dialog's focused button does; the system's button knows only Space.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        reinterpret_cast<PushButton*>(self)->m_button.Click();
        return 0;
    }
    // Enter's WM_CHAR and key-up never reach the system's button, which has already been pressed
    // on key-down.
    if ((message == WM_CHAR || message == WM_KEYUP) && wParam == VK_RETURN)
        return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}
