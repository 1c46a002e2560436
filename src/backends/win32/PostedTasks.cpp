#include "PostedTasks.h"
#include "Guarded.h"

namespace {
constexpr wchar_t kClassName[] = L"VelmarinPostedTasks";
constexpr UINT kRunNext = WM_APP + 1;
} // namespace

PostedTasks::PostedTasks(HINSTANCE instance)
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

PostedTasks::~PostedTasks()
{
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void PostedTasks::Post(std::function<void()> task)
{
    m_waiting.push_back(std::move(task));
    PostMessageW(m_window, kRunNext, 0, 0);
}

void PostedTasks::RunNext()
{
    if (m_running) {
        ++m_deferred;
        return;
    }
    if (m_waiting.empty())
        return;
    const std::function<void()> task = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    Guarded(task);
    m_running = false;
    for (; m_deferred > 0; --m_deferred)
        PostMessageW(m_window, kRunNext, 0, 0);
}

LRESULT CALLBACK PostedTasks::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<PostedTasks*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kRunNext && self) {
        self->RunNext();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
