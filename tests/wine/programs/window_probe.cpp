// What Windows itself tells another program about the windows on a
// desktop, as a taskbar or a window switcher asks it:
//   window-probe DESKTOP          lists every visible top-level window
//   window-probe DESKTOP end      ends every process with a window there,
//                                 but the desktop's own
//   window-probe DESKTOP keymenu HANDLE
//                                 gives the window the command that
//                                 Alt+Space gives it: open the window menu
//   window-probe DESKTOP icons HANDLE
//                                 prints the icons a taskbar takes for the
//                                 window, drawn in its own process by the
//                                 probe's hook (icon_hook.cpp says how)
//   window-probe DESKTOP density HANDLE FROM TO
//                                 moves the window from a monitor of FROM
//                                 to one of TO pixels per inch, as Windows
//                                 tells the window (density_hook.cpp)
//   window-probe DESKTOP thumbnail HANDLE WIDTH HEIGHT
//   window-probe DESKTOP preview HANDLE
//                                 asks the window for the taskbar's
//                                 thumbnail of at most that size, or for
//                                 its live preview, and prints the picture
//                                 it gives the desktop window manager
//                                 (thumbnail_hook.cpp)
// The listing: the process that keeps the desktop and its taskbar, then
// window after window, top first, each as lines of "key value":
//   desktop-process 40
//   foreground 0000000000010072   (the active window, 0 for none)
//   window 0000000000010072       (handles in hex)
//   process 42
//   class VelmarinForm
//   title <UTF-8>
//   owner 0000000000000000        (GW_OWNER; 0 for none)
//   style 0x94C80000
//   exstyle 0x00000101
//   rect L T R B                  (the window, desktop coordinates)
//   client L T R B                (its client area, the same)
//   titlebar L T R B              (GetTitleBarInfo: the bar, and each
//   box minimise 8000              box's state, hex: 8000 invisible,
//   box maximise 8000              1 unavailable, 0 there)
//   box close 8000
//   child 0000000000020038 Button 10060 L T R B   (each visible child: its class,
//                                 control identifier (hex) and place)
//   end
// Exit code 1, with the reason on standard error, when the desktop cannot
// be opened.
#include "probe_hook.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring TitleOf(HWND window)
{
    wchar_t text[512] = {};
    // An answer within the time, or none: a hung program does not hang
    // the listing.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length))
        return {};
    return std::wstring(text, std::min<std::size_t>(length, 511));
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

void PrintWindow(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::printf("window %p\nprocess %lu\nclass %s\ntitle %s\nowner %p\nstyle 0x%08lX\nexstyle 0x%08lX\n",
                static_cast<void*>(window), static_cast<unsigned long>(process), Utf8(ClassOf(window)).c_str(),
                Utf8(TitleOf(window)).c_str(), static_cast<void*>(GetWindow(window, GW_OWNER)),
                static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    std::printf("rect %ld %ld %ld %ld\nclient %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom,
                client.left, client.top, client.right, client.bottom);
    // Its title bar and the boxes on it, as accessibility tools see them.
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (GetTitleBarInfo(window, &bar)) {
        std::printf("titlebar %ld %ld %ld %ld\n", bar.rcTitleBar.left, bar.rcTitleBar.top, bar.rcTitleBar.right,
                    bar.rcTitleBar.bottom);
        static const char* const boxes[] = {nullptr, nullptr, "minimise", "maximise", "help", "close"};
        for (int box : {2, 3, 5})
            std::printf("box %s %lX\n", boxes[box], static_cast<unsigned long>(bar.rgstate[box]));
    }
    // Its visible children: a taskbar's buttons, each with the control
    // identifier its taskbar gives it.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT place{};
        GetWindowRect(child, &place);
        std::printf("child %p %s %llX %ld %ld %ld %ld\n", static_cast<void*>(child), Utf8(ClassOf(child)).c_str(),
                    static_cast<unsigned long long>(GetWindowLongPtrW(child, GWLP_ID)), place.left, place.top,
                    place.right, place.bottom);
    }
    std::printf("end\n");
}

std::vector<HWND> VisibleTopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Every process with a window on the desktop, but the one that keeps
// the desktop, is ended as Task Manager's End task ends it.
int EndPrograms()
{
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    std::vector<DWORD> ended;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            auto& processes = *reinterpret_cast<std::vector<DWORD>*>(found);
            if (process != GetCurrentProcessId() && std::find(processes.begin(), processes.end(), process) == processes.end())
                processes.push_back(process);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ended));
    for (DWORD process : ended) {
        if (process == desktopProcess)
            continue;
        if (HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process)) {
            TerminateProcess(handle, 1);
            WaitForSingleObject(handle, 5000);
            CloseHandle(handle);
            std::printf("ended %lu\n", static_cast<unsigned long>(process));
        }
    }
    return 0;
}

HWND HandleIn(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(text, nullptr, 16)));
}

// The hook goes into the thread of the window, which runs it, in its own
// process, on the message posted to the window; it answers through the
// shared memory.
int AskHook(HWND window, const char* procedureName, const wchar_t* request, WPARAM wParam, LPARAM lParam)
{
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!thread) {
        std::fprintf(stderr, "no window %p\n", static_cast<void*>(window));
        return 1;
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring hookPath = path;
    hookPath = hookPath.substr(0, hookPath.find_last_of(L"\\/") + 1) + L"window-probe-hook.dll";
    HMODULE hook = LoadLibraryW(hookPath.c_str());
    auto* procedure = hook ? reinterpret_cast<HOOKPROC>(GetProcAddress(hook, procedureName)) : nullptr;
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kHookMappingSize, kHookMapping);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kHookReadyEvent);
    if (!procedure || !mapping || !ready) {
        std::fprintf(stderr, "the hook %s is not there (error %lu)\n", Utf8(hookPath).c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    HHOOK installed = SetWindowsHookExW(WH_GETMESSAGE, procedure, hook, thread);
    int code = 1;
    if (!installed)
        std::fprintf(stderr, "no hook in thread %lu (error %lu)\n", static_cast<unsigned long>(thread),
                     static_cast<unsigned long>(GetLastError()));
    else if (!PostMessageW(window, RegisterWindowMessageW(request), wParam, lParam)
             || WaitForSingleObject(ready, 10000) != WAIT_OBJECT_0)
        std::fprintf(stderr, "no answer from the window's process\n");
    else if (const auto* text = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))) {
        std::fputs(text, stdout);
        UnmapViewOfFile(text);
        code = 0;
    }
    if (installed)
        UnhookWindowsHookEx(installed);
    CloseHandle(ready);
    CloseHandle(mapping);
    return code;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    const std::wstring command = argc > 2 ? argv[2] : L"";
    const int arguments = argc - 3; // after the command
    const bool known = argc == 2 || (command == L"end" && arguments == 0)
                       || ((command == L"keymenu" || command == L"icons" || command == L"preview") && arguments == 1)
                       || ((command == L"density" || command == L"thumbnail") && arguments == 3);
    if (!known) {
        std::fprintf(stderr, "usage: window-probe DESKTOP [end | keymenu HANDLE | icons HANDLE\n"
                             "                             | density HANDLE FROM TO | thumbnail HANDLE WIDTH HEIGHT\n"
                             "                             | preview HANDLE]\n");
        return 2;
    }
    // This thread works on the named desktop, before it has any window or
    // hook there that would tie it to its own.
    HDESK desktop = OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL);
    if (!desktop || !SetThreadDesktop(desktop)) {
        std::fprintf(stderr, "the desktop %s cannot be opened (error %lu)\n", Utf8(argv[1]).c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    if (command == L"end")
        return EndPrograms();
    if (command == L"keymenu") {
        // As DefWindowProc turns Alt+Space into a system command.
        const HWND window = HandleIn(argv[3]);
        if (!IsWindow(window) || !PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, L' ')) {
            std::fprintf(stderr, "no window %s\n", Utf8(argv[3]).c_str());
            return 1;
        }
        return 0;
    }
    if (command == L"icons")
        return AskHook(HandleIn(argv[3]), kIconHookProcedure, kIconRequestMessage, 0, 0);
    if (command == L"density")
        return AskHook(HandleIn(argv[3]), kDensityHookProcedure, kDensityRequestMessage, std::wcstoul(argv[5], nullptr, 10),
                       std::wcstol(argv[4], nullptr, 10));
    if (command == L"thumbnail")
        return AskHook(HandleIn(argv[3]), kThumbnailHookProcedure, kThumbnailRequestMessage,
                       std::wcstoul(argv[4], nullptr, 10), std::wcstol(argv[5], nullptr, 10));
    if (command == L"preview")
        return AskHook(HandleIn(argv[3]), kThumbnailHookProcedure, kThumbnailRequestMessage, 0, 0);
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    std::printf("desktop-process %lu\nforeground %p\n", static_cast<unsigned long>(desktopProcess),
                static_cast<void*>(GetForegroundWindow()));
    for (HWND window : VisibleTopLevelWindows())
        PrintWindow(window);
    std::fflush(stdout);
    return 0;
}
