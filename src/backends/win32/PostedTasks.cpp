#include "PostedTasks.h"
#include "Guarded.h"
#include "MessageWindow.h"

namespace {
constexpr wchar_t kClassName[] = L"VelmarinPostedTasks";
constexpr UINT kRunNext = WM_APP + 1;
} // namespace

PostedTasks::PostedTasks(HINSTANCE instance)
{
    m_window = CreateMessageWindow(instance, kClassName, Procedure, this);
}

PostedTasks::~PostedTasks()
{
    DestroyMessageWindow(m_window);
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
