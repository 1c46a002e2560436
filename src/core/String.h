#pragma once
// The toolkit's own string: UTF-8 in a std::string. The form resources
// and the sources are UTF-8, and so are the messages of the standard
// exceptions, which are narrow; each backend converts at its own edge
// only (Qt through QString::fromUtf8, Windows to and from UTF-16 with the
// two functions below), so the core never depends on a backend's type.
#include <concepts>
#include <string>
#include <string_view>

using String = std::string;

// Whether text is well-formed UTF-8: no stray continuation byte, no
// sequence cut short, no overlong form, no surrogate, nothing past
// U+10FFFF.
bool IsValidUtf8(std::string_view text);

// UTF-8 to UTF-16 and back, as a Windows backend needs them. A malformed
// sequence (or an unpaired surrogate) becomes U+FFFD, one for each
// maximal ill-formed part, as Unicode recommends.
std::u16string Utf16(std::string_view utf8);
String Utf8(std::u16string_view utf16);

// The lower case of one character, for the letters of the alphabets a
// program file's name is written in: Latin with its accented letters
// (Latin-1 and Latin Extended-A), Greek and Cyrillic. Other characters
// stay as they are.
char32_t LowerCase(char32_t c);

// A message put together from texts and integers, the integers in
// decimal: Concat("line ", 12, ": ", what).
namespace string_detail {
inline void Append(String& out, std::string_view part) { out += part; }
template <std::integral Number>
requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) void Append(String& out, Number number)
{
    out += std::to_string(number);
}
} // namespace string_detail

template <class... Parts>
String Concat(const Parts&... parts)
{
    String out;
    (string_detail::Append(out, parts), ...);
    return out;
}
