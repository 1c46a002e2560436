/*
 * Converts UTF-8 to and from wide text by way of UTF-16, copying the code units one for one.
 */
#include "WideText.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide characters are UTF-16 code units");

std::wstring Wide(std::string_view utf8)
{
    const std::u16string units = Utf16(utf8);
    return std::wstring(units.begin(), units.end());
}

String Narrow(std::wstring_view wide)
{
    const std::u16string units(wide.begin(), wide.end());
    return Utf8(units);
}
