// The C++ runtime's threads (the pictures' decoding ahead) stand on
// winpthreads, linked statically. The parts of it that every threaded
// program brings hold clock_settime and pthread_setaffinity_np, which
// call SetSystemTime and SetProcessAffinityMask; the program calls
// neither, but their imports would tell every scanner of the file that
// it might set the clock or pin itself to cores. The import pointers the
// library calls through are the program's own here, so the linker takes
// nothing of kernel32 for them: both refuse, as Windows refuses a caller
// without the right.
#include <windows.h>

namespace {

BOOL WINAPI RefuseSetSystemTime(const SYSTEMTIME*)
{
    SetLastError(ERROR_PRIVILEGE_NOT_HELD);
    return FALSE;
}

BOOL WINAPI RefuseSetProcessAffinityMask(HANDLE, DWORD_PTR)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

} // namespace

extern "C" {
extern decltype(&RefuseSetSystemTime) const __imp_SetSystemTime;
extern decltype(&RefuseSetProcessAffinityMask) const __imp_SetProcessAffinityMask;
decltype(&RefuseSetSystemTime) const __imp_SetSystemTime = RefuseSetSystemTime;
decltype(&RefuseSetProcessAffinityMask) const __imp_SetProcessAffinityMask = RefuseSetProcessAffinityMask;
}
