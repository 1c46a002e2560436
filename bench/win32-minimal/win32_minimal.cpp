// The yardstick for the Windows program's start-up: the least a Win32
// program with one push button does. Its window has the main window's
// client size and its button the main window's place, text and bold
// face, all at 96 pixels per inch and scaled to the monitor's density as
// the program scales them. Closing the window, in any way, or pressing
// the button ends it with exit code 0.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int clientWidth = 721, clientHeight = 541;
constexpr RECT buttonPlace{12, 500, 12 + 105, 500 + 29};
constexpr int buttonId = 1;
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;

int Scaled(int value, UINT dpi) { return MulDiv(value, int(dpi), 96); }

// The system's message font, bold, at the window's density.
HFONT BoldMessageFont(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    metrics.lfMessageFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

class MinimalWindow {
public:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<MinimalWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<MinimalWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->m_window = window;
        }
        return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
    }

    HWND Window() const { return m_window; }
    ~MinimalWindow() { DeleteObject(m_font); }

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_CREATE:
            m_button = CreateWindowExW(0, WC_BUTTONW, L"Далее...",
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                                       m_window, reinterpret_cast<HMENU>(buttonId),
                                       reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance, nullptr);
            Lay(GetDpiForWindow(m_window));
            return 0;
        case WM_DPICHANGED: {
            // The window moved to a monitor of another density: the size
            // Windows suggests keeps the client area in proportion.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            Lay(HIWORD(wParam));
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == buttonId && HIWORD(wParam) == BN_CLICKED) {
                DestroyWindow(m_window);
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(m_window, message, wParam, lParam);
    }

    void Lay(UINT dpi)
    {
        HFONT font = BoldMessageFont(dpi);
        SendMessageW(m_button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        DeleteObject(m_font);
        m_font = font;
        SetWindowPos(m_button, nullptr, Scaled(buttonPlace.left, dpi), Scaled(buttonPlace.top, dpi),
                     Scaled(buttonPlace.right - buttonPlace.left, dpi),
                     Scaled(buttonPlace.bottom - buttonPlace.top, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND m_window = nullptr;
    HWND m_button = nullptr;
    HFONT m_font = nullptr;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MinimalWindow::Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"VelmarinMinimalWindow";
    if (!RegisterClassExW(&windowClass))
        return 1;

    // The outer size that gives the client area its size at the density
    // of the primary monitor, where the window opens.
    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, Scaled(clientWidth, dpi), Scaled(clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, windowStyle, FALSE, 0, dpi);

    MinimalWindow minimal;
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"Минимальное окно", windowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                         instance, &minimal))
        return 1;
    ShowWindow(minimal.Window(), show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Enter and Space reach the button as in a dialog.
        if (IsDialogMessageW(minimal.Window(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
