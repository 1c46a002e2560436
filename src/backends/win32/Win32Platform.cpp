#include "Win32Platform.h"
#include "ErrorBoxes.h"
#include "FormWindow.h"
#include "core/TApplication.h"
#include "WideText.h"

#include <commctrl.h>
#include <imm.h>
#include <vector>

namespace {

HICON LoadApplicationIcon(HINSTANCE instance, int widthMetric, int heightMetric)
{
    // The icon resource the build links in; the system's default icon
    // where a program has none.
    return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

} // namespace

// The platform of a program linked with this backend.
const PlatformRegistration g_registration([](TApplication& application, const char*) -> std::unique_ptr<Platform> {
    // No control of this toolkit takes text: buttons take the focus,
    // pictures and labels never. With the input method off for the whole
    // process, Return and Space reach a button whatever mode a keyboard
    // layout's input method is in, and no window of the input method nor
    // its COM apartment is made before the first frame (under Wine about
    // a quarter of a minimal window's start-up). It must come before the
    // first window.
    ImmDisableIME(DWORD(-1));
    // The buttons are the common controls' own (version 6 by the
    // program's manifest), and so are the image lists.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return std::make_unique<Win32Platform>(application);
});

Win32Platform::Win32Platform(TApplication& application)
    : m_application(application), m_instance(GetModuleHandleW(nullptr)),
      m_icon(LoadApplicationIcon(m_instance, SM_CXICON, SM_CYICON)),
      m_smallIcon(LoadApplicationIcon(m_instance, SM_CXSMICON, SM_CYSMICON)), m_loop(application),
      m_appWindow(application, m_instance, m_icon, m_smallIcon),
      m_messages(m_instance,
                 [this](UINT message, WPARAM wParam) {
                     return m_timers.Take(message, wParam) || m_posted.Take(message);
                 }),
      m_timers(m_messages), m_posted(m_messages)
{
}

Win32Platform::~Win32Platform()
{
    if (m_icon)
        DestroyIcon(m_icon);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
}

String Win32Platform::ProgramPath() const
{
    // The path the system started the program from, whatever its
    // command line says.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return Narrow(std::wstring_view(path.data(), length));
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

void Win32Platform::TitleKnown(const String& title) { m_appWindow.SetTitle(title); }

TShowRequest Win32Platform::LauncherShowRequest() const
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED: return TShowRequest::Maximized;
        case SW_SHOWMINNOACTIVE: return TShowRequest::MinimizedNoActivate;
        default: break;
        }
    }
    return TShowRequest::Normal;
}

std::unique_ptr<WindowPeer> Win32Platform::Realise(TForm& form)
{
    return std::make_unique<FormWindow>(*this, m_application, form);
}

void Win32Platform::RunMessageLoop() { m_loop.Run(); }

void Win32Platform::PostQuitRequest() { PostQuitMessage(0); }

void Win32Platform::EndLoops() { m_loop.EndAll(); }

void Win32Platform::Post(std::function<void()> task) { m_posted.Post(std::move(task)); }

void Win32Platform::ShowErrorBox(const String& caption, const String& text) { ErrorBoxes::Show(caption, text); }

void Win32Platform::HideOwnedPopups() { ErrorBoxes::HideOpen(); }
