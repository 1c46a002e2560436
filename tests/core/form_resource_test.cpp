/*
 * Tests the text form parser. One sample holding each kind of value is parsed and checked, and
 * reading a value as the wrong kind must name both the property and its line. A table of broken
 * texts must each be refused with an EReadError that names the line where the fault is met, and
 * binary data may hold comments that contain braces.
 */
#include "core/Exception.h"
#include "core/FormTree.h"
#include "bytes_builder.h"

#include <gtest/gtest.h>

TEST(FormResource, ReadsEveryKindOfValue)
{
    // The comment line is skipped rather than read as a property, which leaves seven properties,
    // but it still counts toward line numbers.
    const FormObject form = ParseFormResource(R"(object Form2: TForm2
  // a comment
  Caption = 'Подождите...'
  Left = -8
  Color = clBlack
  Scaled = True
  BorderIcons = []
  Font.Style = [fsBold, fsItalic]
  Quote = 'it''s'
  object Timer1: TTimer
    Data = { 0a1B
             2c }
  end
end
)");
    EXPECT_EQ(form.name, "Form2");
    EXPECT_EQ(form.className, "TForm2");
    ASSERT_EQ(form.properties.size(), 7u);
    EXPECT_EQ(form.properties[0].value.AsString("Caption"), "Подождите...");
    EXPECT_EQ(form.properties[1].value.AsInteger("Left", {-8, 8}), -8);
    EXPECT_EQ(form.properties[2].value.AsIdentifier("Color"), "clBlack");
    EXPECT_TRUE(form.properties[3].value.AsBoolean("Scaled"));
    EXPECT_TRUE(form.properties[4].value.AsSet("BorderIcons").empty());
    EXPECT_EQ(form.properties[5].name, "Font.Style");
    EXPECT_EQ(form.properties[5].value.AsSet("Font.Style"), (std::vector<String>{"fsBold", "fsItalic"}));
    // Two quotes in a row inside a string stand for one quote.
    EXPECT_EQ(form.properties[6].value.AsString("Quote"), "it's");
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].name, "Timer1");
    EXPECT_EQ(ToByteString(form.children[0].properties[0].value.AsBinary("Data").view),
              Raw("\x0a\x1b\x2c"));
    EXPECT_EQ(form.children[0].line, 10);
}

TEST(FormResource, AValueOfTheWrongKindNamesTheProperty)
{
    const FormObject form = ParseFormResource("object A: TA\n  Left = 'x'\nend\n");
    try {
        form.properties[0].value.AsInteger("Left", {0, 100});
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_NE(error.Message.find("line 2"), String::npos) << error.Message;
        EXPECT_NE(error.Message.find("Left"), String::npos) << error.Message;
    }
}

struct Malformed {
    const char* what;
    const char* text;
    int line;
};
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.what; }

class FormResourceMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(FormResourceMalformed, IsRefusedWithTheLine)
{
    const Malformed& c = GetParam();
    try {
        ParseFormResource(c.text);
        FAIL() << c.what << ": no error";
    } catch (const EReadError& error) {
        EXPECT_NE(error.Message.find(Concat("line ", c.line)), String::npos)
            << c.what << ": " << error.Message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormResourceMalformed, ::testing::Values(
    Malformed{"empty", "", 1},
    Malformed{"no end", "object A: TA\n  Left = 1\n", 3},
    Malformed{"text after end", "object A: TA\nend\nobject B: TB\nend\n", 3},
    Malformed{"no colon", "object A TA\nend\n", 1},
    Malformed{"no value", "object A: TA\n  Left = ,\nend\n", 2},
    Malformed{"no equals", "object A: TA\n  Left 1\nend\n", 2},
    Malformed{"open string", "object A: TA\n  Caption = 'abc\nend\n", 2},
    Malformed{"bad utf-8", "object A: TA\n  Caption = '\xff\xfe'\nend\n", 2},
    Malformed{"huge number", "object A: TA\n  Left = 99999999999\nend\n", 2},
    Malformed{"lone minus", "object A: TA\n  Left = -\nend\n", 2},
    Malformed{"open set", "object A: TA\n  S = [a, b\nend\n", 3},
    Malformed{"set without comma", "object A: TA\n  S = [a b]\nend\n", 2},
    Malformed{"odd hex", "object A: TA\n  D = { 0A1 }\nend\n", 2},
    Malformed{"not hex", "object A: TA\n  D = { 0G }\nend\n", 2},
    Malformed{"open binary", "object A: TA\n  D = { 0A", 2},
    Malformed{"open binary after a brace in a comment", "object A: TA\n  D = { 0A // }\n 0B0C0D0E0F", 3},
    Malformed{"stray character", "object A: TA\n  # = 1\nend\n", 2},
    Malformed{"too deep",
              "object A: TA\nobject A: TA\nobject A: TA\nobject A: TA\nobject A: TA\n"
              "object A: TA\nobject A: TA\nobject A: TA\nobject A: TA\nobject A: TA\n"
              "object A: TA\nobject A: TA\nobject A: TA\nobject A: TA\nobject A: TA\n"
              "object A: TA\nobject A: TA\n", 17}));

TEST(FormResource, BinaryDataMayCarryCommentsEvenWithBraces)
{
    // A // note runs to the end of its line, so its } does not close the data; hex pairs may be
    // split by spaces and line breaks, so "0B 0C0D" reads like "0B0C0D".
    const FormObject form = ParseFormResource("object A: TA\n  D = { 0A // a } in a note\n 0B 0C0D\n 0E }\nend\n");
    EXPECT_EQ(ToByteString(form.properties[0].value.AsBinary("D").view), Raw("\x0a\x0b\x0c\x0d\x0e"));
}
