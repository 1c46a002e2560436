/*
 * Parses the text form of a window resource by recursive descent over one string view, tracking a
 * position and a line for error messages. ParseDocument reads one root object and refuses any text
 * after it. ParseObject reads a header, then properties and nested objects until 'end'. ParseValue
 * chooses the value's reader from its first character, and binary data is decoded into a new
 * buffer.
 */
#include "core/FormTree.h"

#include <limits>

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    FormObject ParseDocument()
    {
        FormObject root = ParseObject(0);
        SkipSpace();
        if (!AtEnd())
            Fail("text after the last 'end'");
        return root;
    }

private:
    // Every error carries the line the parser has reached, not the line where the construct began.
    [[noreturn]] void Fail(std::string_view what) const { ThrowFormError(m_line, what); }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    // Skips blanks and '//' comments, which run to the end of the line, counting each newline so
    // that m_line stays right.
    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
                while (!AtEnd() && Peek() != '\n')
                    ++m_pos;
            } else {
                return;
            }
        }
    }

    // Names are ASCII letters, digits and underscores, and do not start with a digit.
    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

    // A name, optionally dotted as in Font.Height.
    String Identifier(bool dotted)
    {
        SkipSpace();
        if (!IsIdentStart(Peek()))
            Fail("a name is expected");
        const std::size_t start = m_pos;
        while (!AtEnd() && (IsIdentChar(Peek()) || (dotted && Peek() == '.')))
            ++m_pos;
        return String(m_text.substr(start, m_pos - start));
    }

    void Expect(char c, std::string_view what)
    {
        SkipSpace();
        if (Peek() != c)
            Fail(Concat(what, " is expected"));
        ++m_pos;
    }

    FormObject ParseObject(int depth)
    {
        // The root is depth 0, so at most 16 levels of objects are read before this refuses.
        if (depth >= kMaxNesting)
            Fail("components are nested too deeply");
        SkipSpace();
        FormObject object;
        // Taken after skipping space, so it is the line of the word 'object'.
        object.line = m_line;
        if (Identifier(false) != "object")
            Fail("'object' is expected");
        object.name = Identifier(false);
        Expect(':', "':'");
        object.className = Identifier(false);
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail("'end' is missing");
            // The position is marked so that a nested 'object' can be reread whole by the
            // recursive call.
            const std::size_t mark = m_pos;
            const int markLine = m_line;
            // Read dotted, so property names such as Font.Height come as one word; 'end' and
            // 'object' still compare as whole words.
            String word = Identifier(true);
            if (word == "end")
                return object;
            if (word == "object") {
                m_pos = mark;
                m_line = markLine;
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            FormProperty property;
            property.name = std::move(word);
            Expect('=', "'='");
            property.value = ParseValue();
            object.properties.push_back(std::move(property));
        }
    }

    FormValue ParseValue()
    {
        SkipSpace();
        FormValue value;
        value.line = m_line;
        const char c = Peek();
        // A leading '-' can only start a number.
        if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = FormValue::Kind::Integer;
            value.integer = Integer();
        } else if (c == '\'') {
            value.kind = FormValue::Kind::String;
            value.text = QuotedString();
        } else if (c == '[') {
            value.kind = FormValue::Kind::Set;
            value.items = Set();
        } else if (c == '{') {
            value.kind = FormValue::Kind::Binary;
            value.bytes = Binary();
        } else if (IsIdentStart(c)) {
            value.kind = FormValue::Kind::Identifier;
            value.text = Identifier(false);
        } else {
            Fail("a value is expected");
        }
        return value;
    }

    std::int64_t Integer()
    {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++m_pos;
        }
        // A lone '-' without digits is refused.
        if (!(Peek() >= '0' && Peek() <= '9'))
            Fail("a digit is expected");
        std::int64_t result = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            result = result * 10 + (Peek() - '0');
            // Checked after each digit, so the int64 never holds more than ten times int's maximum
            // plus 9; with the sign applied afterwards, numbers run from -2147483647 to
            // 2147483647.
            if (result > std::numeric_limits<int>::max())
                Fail("the number is too large");
            ++m_pos;
        }
        return negative ? -result : result;
    }

    String QuotedString()
    {
        ++m_pos; // the opening quote
        String utf8;
        for (;;) {
            if (AtEnd() || Peek() == '\n')
                Fail("the string is not closed");
            const char c = Peek();
            ++m_pos;
            // A doubled quote is one quote in the text, so 'it''s' reads as it's; a single quote
            // closes the string.
            if (c == '\'') {
                if (Peek() != '\'')
                    break;
                ++m_pos;
            }
            utf8 += c;
        }
        // Validated once the string is whole, since a multi-byte character spans several chars.
        if (!IsValidUtf8(utf8))
            Fail("the string is not valid UTF-8");
        return utf8;
    }

    std::vector<String> Set()
    {
        ++m_pos; // '['
        std::vector<String> items;
        SkipSpace();
        // '[]' is the empty set; otherwise names are separated by commas, and a comma before ']'
        // is refused as a missing name.
        if (Peek() == ']') {
            ++m_pos;
            return items;
        }
        for (;;) {
            items.push_back(Identifier(false));
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return items;
            }
            Expect(',', "',' or ']'");
        }
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    // The pictures make up most of a window's resource, so this loop is
    // kept tight: it runs over the raw characters into a buffer sized
    // from the closing brace.
    SharedBytes Binary()
    {
        ++m_pos; // '{'
        const std::size_t close = m_text.find('}', m_pos);
        if (close == std::string_view::npos)
            Fail("the binary data is not closed");
        // Allows at most one byte per two characters up to the first '}': in '{ 0A1B }' six
        // characters give three slots for two bytes.
        std::vector<std::uint8_t> bytes((close - m_pos) / 2);
        std::size_t count = 0;
        const char* const text = m_text.data();
        const std::size_t size = m_text.size();
        int high = -1;
        for (;;) {
            // Reached when the '}' found earlier lay inside a comment and no other '}' follows.
            if (m_pos >= size)
                Fail("the binary data is not closed");
            const char c = text[m_pos];
            if (c == '}') {
                ++m_pos;
                break;
            }
            if (c == '\n') {
                ++m_line;
                ++m_pos;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
                continue;
            }
            // SkipSpace consumes the comment and any blanks and newlines after it, counting lines
            // as it goes.
            if (c == '/' && m_pos + 1 < size && text[m_pos + 1] == '/') {
                SkipSpace();
                continue;
            }
            const int digit = HexDigit(c);
            if (digit < 0)
                Fail("a hexadecimal digit is expected");
            ++m_pos;
            // The first digit of a pair is the high nibble: '0A' gives 0x0A.
            if (high < 0) {
                high = digit;
            } else {
                if (count == bytes.size()) // a brace in a comment came first
                    bytes.resize(2 * count + 16);
                bytes[count++] = std::uint8_t(high << 4 | digit);
                high = -1;
            }
        }
        if (high >= 0)
            Fail("the binary data has an odd number of digits");
        // Trims the slots that blanks and comments left unused.
        bytes.resize(count);
        return SharedBytes::Adopt(std::move(bytes));
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

} // namespace

FormObject ParseFormResource(std::string_view text) { return Parser(text).ParseDocument(); }
