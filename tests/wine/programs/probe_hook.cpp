#include "probe_hook.h"

bool IsRequest(int code, WPARAM removal, LPARAM message, const wchar_t* name)
{
    const auto* msg = reinterpret_cast<const MSG*>(message);
    return code == HC_ACTION && msg && removal == PM_REMOVE && msg->message == RegisterWindowMessageW(name);
}

void Answer(void (*write)(char* text, std::size_t room, const MSG& request), const MSG& request)
{
    if (HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kHookMapping)) {
        if (auto* text = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kHookMappingSize))) {
            text[0] = '\0';
            write(text, kHookMappingSize, request);
            UnmapViewOfFile(text);
        }
        CloseHandle(mapping);
    }
    if (HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, kHookReadyEvent)) {
        SetEvent(ready);
        CloseHandle(ready);
    }
}
