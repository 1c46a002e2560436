#include "ApplicationWindow.h"
#include "FormWindow.h"
#include "Guarded.h"
#include "core/TApplication.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {
constexpr wchar_t kClassName[] = L"VelmarinApplication";
// Posted to the window by itself: the rest of a restore.
constexpr UINT kRestoredMessage = WM_APP + 1;

// The window shown modally just now, else the main window: the one the
// program's activation belongs to.
FormWindow* ActivationTarget(TApplication& application)
{
    if (FormWindow* modal = FormWindow::Of(application.ModalForm()))
        return modal;
    return FormWindow::Of(application.MainForm());
}

// Just past the bottom-right corner of the desktop that spans every
// monitor: out of sight, and so never mapped by a window system that maps
// only what is on the screen.
POINT OffTheScreen()
{
    return {GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}
} // namespace

ApplicationWindow::ApplicationWindow(TApplication& application, HINSTANCE instance, HICON icon, HICON smallIcon)
    : m_application(application)
{
    RegisterWindowClass(instance, kClassName, Procedure, icon, smallIcon);
    // A captioned pop-up with a minimise box, so that the taskbar offers
    // to minimise, restore and close it; of no size, and off the screen
    // until the main window is shown (see Show).
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    const POINT corner = OffTheScreen();
    m_window =
        CreateWindowExW(0, kClassName, L"", style, corner.x, corner.y, 0, 0, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_preview.GiveFor(m_window);
}

ApplicationWindow::~ApplicationWindow()
{
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void ApplicationWindow::SetTitle(const String& title) { SetWindowTextW(m_window, Wide(title).c_str()); }

void ApplicationWindow::Show(bool minimized)
{
    if (m_shown)
        return;
    m_shown = true;
    if (minimized)
        MoveOntoTheScreen();
    ShowWindow(m_window, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

void ApplicationWindow::MainWindowShown()
{
    if (m_shown)
        MoveOntoTheScreen();
}

// Off the screen from a place on it, so that a window system that maps
// only what is on the screen unmaps it, wherever its window manager put
// it meanwhile (off the screen too, now and then, on a restore).
void ApplicationWindow::LeaveTheScreen()
{
    MoveOntoTheScreen();
    const POINT corner = OffTheScreen();
    SetWindowPos(m_window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// In the middle of the screen, where a window system that must map the
// window has it out of sight. Such a system (Wine on X) maps a window
// only once it is on the screen, so the entry comes after the main
// window there: its window manager focuses the entry, not the main
// window, which stands for no taskbar entry of its own, and the system
// passes that focus on to the main window only if that is mapped by then.
void ApplicationWindow::MoveOntoTheScreen()
{
    SetWindowPos(m_window, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// As the window menu's Minimize: the system hides the windows it owns,
// the main window among them, which Wine does only on this command and
// not on a plain ShowWindow(SW_MINIMIZE).
void ApplicationWindow::Minimize()
{
    SendMessageW(m_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // A disabled window, as while a window is shown modally, may take no
    // system command.
    if (!IsIconic(m_window))
        ShowWindow(m_window, SW_MINIMIZE);
}

void ApplicationWindow::Restored()
{
    // The window system restored the entry's window first; as at
    // start-up, it leaves the screen until the main window is on it and
    // painted, so that a window system that maps windows (Wine on X) maps
    // the main window before the entry again (see MoveOntoTheScreen). A
    // program that started as its taskbar entry shows its main window now,
    // in its normal state; otherwise restoring the entry showed it again.
    LeaveTheScreen();
    if (FormWindow* main = FormWindow::Of(m_application.MainForm()))
        main->AppearFromTaskbar();
    MoveOntoTheScreen();
    PassActivation();
}

void ApplicationWindow::PassActivation()
{
    FormWindow* target = ActivationTarget(m_application);
    if (target && IsWindowVisible(target->Handle()) && IsWindowEnabled(target->Handle()))
        SetActiveWindow(target->Handle());
}

LRESULT ApplicationWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Close on the taskbar entry: the main window's close request.
        Guarded([&] {
            if (TForm* main = m_application.MainForm())
                main->Close();
        });
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            const LRESULT result = DefWindowProcW(m_window, message, wParam, lParam);
            // The rest once this message is done with: a window system that
            // restored the entry first (Wine on X) asks for this while it
            // handles that, and keeps on the screen, mapped, whatever moves
            // off it meanwhile.
            PostMessageW(m_window, kRestoredMessage, 0, 0);
            return result;
        }
        break;
    case kRestoredMessage: Restored(); return 0;
    case WM_ACTIVATE:
        // The entry was chosen: the activation goes on to the window the
        // user works with.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            PassActivation();
        return 0;
    case WM_DWMSENDICONICTHUMBNAIL:
        Guarded([&] { m_preview.SendThumbnail(m_window, m_application, HIWORD(lParam), LOWORD(lParam)); });
        return 0;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP:
        Guarded([&] { m_preview.SendLivePreview(m_window, m_application); });
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // The session ends: the program ends through its exit clean-up at
        // once, without close requests.
        if (wParam)
            Guarded([&] { m_application.EndSession(); });
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK ApplicationWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}
