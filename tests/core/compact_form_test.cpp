/*
 * Tests the compact form reader through a round trip: a text resource is parsed, written in
 * compact form and read back, then checked value by value, including the text's line numbers,
 * which are carried along for later errors. Further tests check that reading in place points
 * binary values into the input while the plain read copies them. They also check that every
 * truncation and each crafted fault is refused with an EReadError that says what is wrong, and
 * that nesting stops at the depth the text parser allows.
 */
#include "core/CompactForm.h"
#include "core/Exception.h"
#include "core/FormTree.h"
#include "bytes_builder.h"

#include <gtest/gtest.h>

namespace {

const char* const kSample = R"(object Form2: TForm2
  Caption = 'Подождите...'
  Left = -8
  Color = clBlack
  BorderIcons = []
  Font.Style = [fsBold, fsItalic]
  object Timer1: TTimer
    Data = { 0a1B
             2c }
  end
end
)";

ByteString Count(std::uint32_t value) { return Le32(value); }
// Text writes the UTF-8 byte count before the bytes, so Text("Form2") is a count of 5 followed by
// five bytes.
ByteString Text(std::string_view utf8) { return Count(std::uint32_t(utf8.size())) + Raw(utf8); }

} // namespace

TEST(CompactForm, ReadsBackWhatTheTextSays)
{
    const FormObject form = ReadCompactForm(WriteCompactForm(ParseFormResource(kSample)));
    EXPECT_EQ(form.name, "Form2");
    EXPECT_EQ(form.className, "TForm2");
    ASSERT_EQ(form.properties.size(), 5u);
    EXPECT_EQ(form.properties[0].value.AsString("Caption"), "Подождите...");
    EXPECT_EQ(form.properties[1].value.AsInteger("Left", {-8, 8}), -8);
    EXPECT_EQ(form.properties[2].value.AsIdentifier("Color"), "clBlack");
    EXPECT_TRUE(form.properties[3].value.AsSet("BorderIcons").empty());
    EXPECT_EQ(form.properties[4].name, "Font.Style");
    EXPECT_EQ(form.properties[4].value.AsSet("Font.Style"), (std::vector<String>{"fsBold", "fsItalic"}));
    EXPECT_EQ(form.properties[4].value.line, 6);
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].name, "Timer1");
    EXPECT_EQ(form.children[0].line, 7);
    EXPECT_EQ(ToByteString(form.children[0].properties[0].value.AsBinary("Data").view),
              Raw("\x0a\x1b\x2c"));
    // A later error names the text's line, as if the text had been read.
    try {
        form.properties[0].value.AsInteger("Caption", {0, 1});
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_NE(error.Message.find("line 2"), String::npos) << error.Message;
    }
}

// Read in place, a binary value is the compact form's own bytes; read
// otherwise, a copy of them that outlives the compact form.
TEST(CompactForm, ReadInPlaceTheBinaryValuesAreTheDataItself)
{
    const ByteString whole = WriteCompactForm(ParseFormResource(kSample));
    const ByteView data = ReadCompactFormInPlace(whole).children[0].properties[0].value.AsBinary("Data").view;
    ASSERT_EQ(data.size(), 3u);
    // Both ends of the view lie inside whole's buffer, which shows that the in-place read points
    // into the input rather than copying it.
    EXPECT_GE(data.data(), whole.data());
    EXPECT_LE(data.data() + data.size(), whole.data() + whole.size());

    ByteString copy = whole;
    const FormObject form = ReadCompactForm(copy);
    // The source is zeroed after the read, so the expected bytes can only come from a copy the
    // form owns.
    copy.assign(copy.size(), 0);
    EXPECT_EQ(ToByteString(form.children[0].properties[0].value.AsBinary("Data").view),
              Raw("\x0a\x1b\x2c"));
}

// Every cut of a compact form is refused with the reader's own error.
TEST(CompactForm, EveryCutIsRefused)
{
    const ByteString whole = WriteCompactForm(ParseFormResource(kSample));
    // Sizes run from 0 to one less than the full size, so each is a strict prefix; all of them
    // must throw, and each message must give a byte position.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        try {
            ReadCompactForm(Left(whole, size));
            ADD_FAILURE() << "cut at " << size << " was read";
        } catch (const EReadError& error) {
            EXPECT_TRUE(error.Message.starts_with("Error reading form resource, byte ")) << error.Message;
        }
    }
}

struct MalformedCompact {
    const char* what;
    ByteString data;
    const char* message;
};
void PrintTo(const MalformedCompact& c, std::ostream* os) { *os << c.what; }

class CompactFormMalformed : public ::testing::TestWithParam<MalformedCompact> {};

TEST_P(CompactFormMalformed, IsRefusedWithWhatIsWrong)
{
    try {
        ReadCompactForm(GetParam().data);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_NE(error.Message.find(GetParam().message), String::npos) << error.Message;
    }
}

namespace {
// A root object with one property of the given kind and payload.
ByteString WithValue(char kind, const ByteString& payload)
{
    // Built the same way Nested builds an object: the header, a leading count, name, class, a
    // property count of 1, the property's name, one kind byte, a count of 2, the payload, and a
    // child count of 0.
    return Raw("VFC1") + Count(1) + Text("Form2") + Text("TForm2") + Count(1) + Text("Left")
           + ByteString(1, std::uint8_t(kind)) + Count(2) + payload + Count(0);
}
ByteString Nested(int depth)
{
    ByteString object = Count(1) + Text("A") + Text("TA") + Count(0) + Count(0);
    for (int i = 0; i < depth; ++i)
        object = Count(1) + Text("A") + Text("TA") + Count(0) + Count(1) + object;
    return Raw("VFC1") + object;
}
} // namespace

// 0xFFFFFFF0 is 4294967280, which the message gives in decimal; in the set case the payload claims
// 1000000 members with no bytes behind it; and in the last case WithValue(0, Count(5)) is a whole
// form, so the single byte after it is what gets refused.
INSTANTIATE_TEST_SUITE_P(Cases, CompactFormMalformed, ::testing::Values(
    MalformedCompact{"the text form", Raw(kSample), "it is not a compact form"},
    MalformedCompact{"a name past the end", Raw("VFC1") + Count(1) + Count(0xFFFFFFF0u) + Raw("Form2"),
                     "a count of 4294967280 reaches past the end"},
    MalformedCompact{"a kind that does not exist", WithValue(9, Count(0)), "unknown kind of value 9"},
    MalformedCompact{"a set past the end", WithValue(3, Count(1000000)), "reaches past the end"},
    MalformedCompact{"a string not UTF-8", WithValue(1, Text("\xff\xfe")), "not valid UTF-8"},
    MalformedCompact{"components nested too deeply", Nested(16), "nested too deeply"},
    MalformedCompact{"bytes after the root", WithValue(0, Count(5)) + Raw("x"), "bytes after the last object"}));

TEST(CompactForm, NestingAsDeepAsTheTextAllowsIsRead)
{
    EXPECT_NO_THROW(ReadCompactForm(Nested(15)));
}
