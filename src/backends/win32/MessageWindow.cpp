/*
 * Creates, on first request, a hidden message-only window whose procedure hands each message to
 * the receiver; those it reports handled return 0, the rest go to the default procedure.
 */
#include "MessageWindow.h"
#include "WindowClass.h"

namespace {
constexpr wchar_t kClassName[] = L"VelmarinMessages";
}

MessageWindow::MessageWindow(HINSTANCE instance, Receiver receiver)
    : m_instance(instance), m_receiver(std::move(receiver))
{
}

HWND MessageWindow::Handle()
{
    // Creation is tried once: after a failure, later calls return null without trying again.
    if (m_tried)
        return m_window;
    m_tried = true;
    RegisterWindowClass(m_instance, kClassName, Procedure);
    m_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, m_instance, nullptr);
    if (m_window)
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return m_window;
}

MessageWindow::~MessageWindow()
{
    if (!m_window)
        return;
    // Cleared first, so messages sent while the window is destroyed no longer reach this object.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

LRESULT CALLBACK MessageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->m_receiver(message, wParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}
