/*
 * Tests the UTF-8 and UTF-16 conversions and Concat: a round trip through text beyond the basic
 * plane, malformed UTF-8 that IsValidUtf8 rejects and Utf16 turns into U+FFFD, unpaired surrogates
 * turned into U+FFFD in UTF-8, and numbers written in decimal.
 */
#include "core/String.h"

#include <gtest/gtest.h>

// What a Windows backend hands the system and takes back: the same text,
// Cyrillic and beyond the basic plane included.
TEST(String, Utf16AndBackIsTheSameText)
{
    const String text = "Подождите... \xF0\x9F\x83\x8F A";
    const std::u16string wide = Utf16(text);
    EXPECT_EQ(wide, u"Подождите... \U0001F0CF A");
    EXPECT_EQ(Utf8(wide), text);
}

struct MalformedUtf8 {
    const char* what;
    const char* utf8;
    std::u16string utf16;
};
void PrintTo(const MalformedUtf8& c, std::ostream* os) { *os << c.what; }

class StringMalformed : public ::testing::TestWithParam<MalformedUtf8> {};

// Each maximal ill-formed part is one U+FFFD, and what follows is read on.
TEST_P(StringMalformed, IsNotValidAndBecomesReplacementCharacters)
{
    EXPECT_FALSE(IsValidUtf8(GetParam().utf8));
    EXPECT_EQ(Utf16(GetParam().utf8), GetParam().utf16);
}

// A sequence cut short, like \xE2\x82 before z, gives one U+FFFD, while overlong, surrogate and
// out-of-range encodings give one per byte, because their second byte is not allowed after that
// lead byte.
INSTANTIATE_TEST_SUITE_P(Cases, StringMalformed, ::testing::Values(
    MalformedUtf8{"stray continuation", "a\x80z", u"a\uFFFDz"},
    MalformedUtf8{"cut short at the end", "a\xD0", u"a\uFFFD"},
    MalformedUtf8{"cut short before ASCII", "\xE2\x82z", u"\uFFFDz"},
    MalformedUtf8{"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    MalformedUtf8{"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    MalformedUtf8{"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    MalformedUtf8{"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    MalformedUtf8{"not a lead byte", "\xFF\xFE", u"\uFFFD\uFFFD"}));

TEST(String, AnUnpairedSurrogateBecomesAReplacementCharacter)
{
    // EF BF BD is U+FFFD in UTF-8, and a lone surrogate, high or low, becomes one of them.
    EXPECT_EQ(Utf8(std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00)),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(String, ConcatWritesNumbersInDecimal)
{
    EXPECT_EQ(Concat("line ", 12, ": ", std::string_view("x"), " of ", 4294967280u, " ", -5),
              "line 12: x of 4294967280 -5");
}
