/*
 * Converts between UTF-8, UTF-16 and code points. DecodeOne checks and decodes one sequence, and
 * both IsValidUtf8 and Utf16 walk the text through it. Utf8 pairs surrogates and encodes each
 * point with AppendUtf8, while LowerCase maps single characters by fixed ranges.
 */
#include "core/String.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at text[at], advancing at past it. Returns the code
// point, or nothing past the maximal ill-formed part (which at least
// takes one byte).
bool DecodeOne(std::string_view text, std::size_t& at, char32_t& point)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte is always consumed, so a bad lead advances by one and every caller's loop
    // makes progress.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) {
        point = lead;
        return true;
    }
    int more;
    char32_t value;
    // The second byte's range excludes the overlong forms, the
    // surrogates and everything past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Leads C0, C1, F5 to FF and bare continuation bytes end here.
        return false;
    }
    for (int i = 0; i < more; ++i) {
        if (at >= text.size())
            return false;
        const unsigned char next = byte(at);
        // A failing byte is left unconsumed so that it starts the next sequence: E2 82 41 gives
        // one U+FFFD for E2 82, then A.
        if (next < low || next > high)
            return false;
        // Only the second byte has a narrowed range; later bytes accept any continuation byte.
        low = 0x80, high = 0xBF;
        value = value << 6 | (next & 0x3F);
        ++at;
    }
    point = value;
    return true;
}

void AppendUtf8(String& out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | point >> 6);
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | point >> 12);
        out += char(0x80 | (point >> 6 & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | point >> 18);
        out += char(0x80 | (point >> 12 & 0x3F));
        out += char(0x80 | (point >> 6 & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    char32_t point;
    for (std::size_t at = 0; at < text.size();)
        if (!DecodeOne(text, at, point))
            return false;
    return true;
}

std::u16string Utf16(std::string_view utf8)
{
    std::u16string out;
    // Each UTF-8 byte yields at most one UTF-16 unit, so the input size bounds the output.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t point;
        if (!DecodeOne(utf8, at, point))
            point = kReplacement;
        if (point < 0x10000) {
            out += char16_t(point);
        } else {
            // Example: U+1F600 minus 0x10000 is 0xF600, which gives D83D then DE00.
            out += char16_t(0xD800 + ((point - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

String Utf8(std::u16string_view utf16)
{
    String out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        char32_t point = utf16[at];
        // A high surrogate pairs only with a low one right after it: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. Any other surrogate becomes U+FFFD.
        if (point >= 0xD800 && point <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00
            && utf16[at + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (utf16[++at] - 0xDC00);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = kReplacement;
        }
        AppendUtf8(out, point);
    }
    return out;
}

char32_t LowerCase(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    // In Latin Extended-A the cases alternate in pairs. The capital is even except in 0x139 to
    // 0x148 and 0x179 to 0x17E, where it is odd: 0x100 gives 0x101, and 0x139 gives 0x13A. 0x130,
    // 0x138 and 0x149 stay unchanged, and 0x178 maps to 0xFF below.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? c % 2 == 1 : c % 2 == 0)
            return c + 1;
        return c;
    }
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // The Cyrillic letters before 0x410 lower to 0x450 through 0x45F.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}
