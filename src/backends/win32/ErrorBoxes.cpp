#include "ErrorBoxes.h"
#include "WideText.h"

namespace {
constexpr wchar_t kClassName[] = L"VelmarinErrorBoxes";
constexpr UINT kShowWaiting = WM_APP + 1;
constexpr wchar_t kMessageBoxClass[] = L"#32770";
} // namespace

ErrorBoxes::ErrorBoxes(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    m_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ErrorBoxes::~ErrorBoxes()
{
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void ErrorBoxes::Show(const String& caption, const String& text) const
{
    HWND owner = GetActiveWindow();
    const UINT modality = owner ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR | modality);
}

void ErrorBoxes::ShowLater(const String& caption, const String& text)
{
    m_waiting.emplace_back(caption, text);
    // One box after the other: while one is open, the next waits for it.
    if (m_waiting.size() == 1 && !m_showingWaiting)
        PostMessageW(m_window, kShowWaiting, 0, 0);
}

void ErrorBoxes::ShowWaiting()
{
    m_showingWaiting = true;
    while (!m_waiting.empty()) {
        const auto [caption, text] = m_waiting.front();
        m_waiting.pop_front();
        Show(caption, text);
    }
    m_showingWaiting = false;
}

void ErrorBoxes::HideOpen() const
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && lstrcmpW(name, kMessageBoxClass) == 0)
                ShowWindow(window, SW_HIDE);
            return TRUE;
        },
        0);
}

LRESULT CALLBACK ErrorBoxes::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ErrorBoxes*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kShowWaiting && self) {
        self->ShowWaiting();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
