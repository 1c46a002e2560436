#pragma once
#include "core/String.h"

#include <string>
#include <string_view>

// The system's text, UTF-16 in wchar_t, to and from the toolkit's UTF-8.
std::wstring Wide(std::string_view utf8);
String Narrow(std::wstring_view wide);
