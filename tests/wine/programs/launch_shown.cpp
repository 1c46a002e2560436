// A launcher with a show request, as a shortcut set to start its program
// maximised or minimised hands it to the program through STARTUPINFO:
//
//     launch-shown.exe maximized|minnoactive PROGRAM [ARGUMENT...]
//
// Starts PROGRAM with the rest of the command line as it stands, waits
// for it and ends with its exit code; 120 when it cannot start it.
#include <windows.h>

#include <cwchar>
#include <string_view>

namespace {

// The command line past its first word, which may be quoted.
const wchar_t* SkipWord(const wchar_t* line)
{
    while (*line == L' ' || *line == L'\t')
        ++line;
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const wchar_t* request = SkipWord(GetCommandLineW());
    const wchar_t* program = SkipWord(request);
    const std::wstring_view show(request, std::wcscspn(request, L" \t"));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    if (show == L"maximized")
        startup.wShowWindow = SW_SHOWMAXIMIZED;
    else if (show == L"minnoactive")
        startup.wShowWindow = SW_SHOWMINNOACTIVE;
    else
        return 120;

    // CreateProcessW may write to the command line it is given.
    wchar_t commandLine[32768];
    if (std::wcslen(program) >= std::size(commandLine))
        return 120;
    std::wcscpy(commandLine, program);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return 120;
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 120;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    return int(code);
}
