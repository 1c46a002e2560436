/*
 * Parses form resource text by recursive descent over its raw bytes. One Parser holds the text, a
 * read position and the current line. Each reader skips leading space, consumes its token and
 * leaves the position just after it, and Fail reports the line reached. ParseObject calls
 * ParseValue for each property and calls itself, one level deeper, for each nested object. The
 * root must be followed by nothing but space and comments.
 */
#include "FormTree.h"
#include "FormError.h"
#include "FormRanges.h"

#include <limits>

namespace {

class Parser {
public:
    explicit Parser(const QByteArray& text) : m_text(text) {}

    FormObject ParseDocument()
    {
        FormObject root = ParseObject(0);
        SkipSpace();
        if (!AtEnd())
            Fail(QStringLiteral("text after the last 'end'"));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& what) const { ThrowFormError(m_line, what); }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // At the end Peek yields '\0', which starts no token, so each caller's character test fails
    // there without its own bounds check.
    char Peek() const { return AtEnd() ? '\0' : m_text.at(m_pos); }

    // Only '\n' advances the line count, so CRLF text counts each line once. A // comment stops
    // before its newline, leaving it to be counted on the next pass.
    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '/') {
                while (!AtEnd() && Peek() != '\n')
                    ++m_pos;
            } else {
                return;
            }
        }
    }

    static bool IsIdentStart(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

    // A name, optionally dotted as in Font.Height.
    QString Identifier(bool dotted)
    {
        SkipSpace();
        if (!IsIdentStart(Peek()))
            Fail(QStringLiteral("a name is expected"));
        const qsizetype start = m_pos;
        while (!AtEnd() && (IsIdentChar(Peek()) || (dotted && Peek() == '.')))
            ++m_pos;
        return QString::fromLatin1(m_text.mid(start, m_pos - start));
    }

    void Expect(char c, const char* what)
    {
        SkipSpace();
        if (Peek() != c)
            Fail(QStringLiteral("%1 is expected").arg(QLatin1String(what)));
        ++m_pos;
    }

    // The root is depth 0, so with the limit of 16, levels 0 through 15 are accepted and a
    // sixteenth nested object fails.
    FormObject ParseObject(int depth)
    {
        if (depth >= kMaxNesting)
            Fail(QStringLiteral("components are nested too deeply"));
        SkipSpace();
        FormObject object;
        object.line = m_line;
        if (Identifier(false) != QLatin1String("object"))
            Fail(QStringLiteral("'object' is expected"));
        object.name = Identifier(false);
        Expect(':', "':'");
        object.className = Identifier(false);
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(QStringLiteral("'end' is missing"));
            // Position and line are saved so that, on seeing a nested 'object', the child parse
            // restarts at its keyword, which ParseObject reads itself.
            const qsizetype mark = m_pos;
            const int markLine = m_line;
            // Read dotted, as property names such as Font.Height are; 'end' and 'object' match
            // only as whole words.
            const QString word = Identifier(true);
            if (word == QLatin1String("end"))
                return object;
            if (word == QLatin1String("object")) {
                m_pos = mark;
                m_line = markLine;
                object.children.append(ParseObject(depth + 1));
                continue;
            }
            FormProperty property;
            property.name = word;
            Expect('=', "'='");
            property.value = ParseValue();
            object.properties.append(std::move(property));
        }
    }

    // The first character picks the kind: '-' or a digit gives an integer, a quote a string, '[' a
    // set, '{' binary and a letter an identifier. For example, Left = -8 gives Integer -8.
    FormValue ParseValue()
    {
        SkipSpace();
        FormValue value;
        value.line = m_line;
        const char c = Peek();
        if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = FormValue::Kind::Integer;
            value.integer = Integer();
        } else if (c == '\'') {
            value.kind = FormValue::Kind::String;
            value.text = String();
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
            Fail(QStringLiteral("a value is expected"));
        }
        return value;
    }

    qint64 Integer()
    {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++m_pos;
        }
        if (!(Peek() >= '0' && Peek() <= '9'))
            Fail(QStringLiteral("a digit is expected"));
        qint64 result = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            result = result * 10 + (Peek() - '0');
            // The magnitude is checked after each digit, so the qint64 never exceeds int's maximum
            // times ten plus nine. 2147483648 fails at its last digit, and the lowest value
            // accepted is -2147483647.
            if (result > std::numeric_limits<int>::max())
                Fail(QStringLiteral("the number is too large"));
            ++m_pos;
        }
        return negative ? -result : result;
    }

    // A quote followed by another quote stands for one quote, and the string goes on: 'it''s'
    // reads as it's. A string must close on its own line.
    QString String()
    {
        ++m_pos; // the opening quote
        QByteArray utf8;
        for (;;) {
            if (AtEnd() || Peek() == '\n')
                Fail(QStringLiteral("the string is not closed"));
            const char c = Peek();
            ++m_pos;
            if (c == '\'') {
                if (Peek() != '\'')
                    break;
                ++m_pos;
            }
            utf8.append(c);
        }
        const QString text = QString::fromUtf8(utf8);
        if (text.contains(QChar::ReplacementCharacter))
            Fail(QStringLiteral("the string is not valid UTF-8"));
        return text;
    }

    // An empty [] gives an empty list. Items are names separated by commas, and a trailing comma
    // fails because a name is then expected.
    QStringList Set()
    {
        ++m_pos; // '['
        QStringList items;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return items;
        }
        for (;;) {
            items.append(Identifier(false));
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
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

    // The pictures make up most of a window's resource, so this loop is
    // kept tight: it runs over the raw characters into a buffer sized
    // from the closing brace.
    QByteArray Binary()
    {
        ++m_pos; // '{'
        const qsizetype close = m_text.indexOf('}', m_pos);
        if (close < 0)
            Fail(QStringLiteral("the binary data is not closed"));
        // Two digits make one byte, so half the characters up to the first '}' bounds the size.
        // For { 0A1B 2C3D } that is 11 / 2 = 5 bytes, of which 4 are filled.
        QByteArray bytes((close - m_pos) / 2, Qt::Uninitialized);
        qsizetype count = 0;
        const char* const text = m_text.constData();
        const qsizetype size = m_text.size();
        int high = -1;
        for (;;) {
            // This check is still needed after the brace was found: if that brace sat inside a
            // comment, the comment is skipped past it, and no other '}' may follow.
            if (m_pos >= size)
                Fail(QStringLiteral("the binary data is not closed"));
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
            if (c == '/' && m_pos + 1 < size && text[m_pos + 1] == '/') {
                SkipSpace();
                continue;
            }
            const int digit = HexDigit(c);
            if (digit < 0)
                Fail(QStringLiteral("a hexadecimal digit is expected"));
            ++m_pos;
            // The high digit waits in 'high' across any space or comment, so '0 A' forms the same
            // byte as '0A'.
            if (high < 0) {
                high = digit;
            } else {
                if (count == bytes.size()) // a brace in a comment came first
                    bytes.resize(2 * count + 16);
                bytes.data()[count++] = char(high << 4 | digit);
                high = -1;
            }
        }
        if (high >= 0)
            Fail(QStringLiteral("the binary data has an odd number of digits"));
        // Only the first count bytes were written, so the uninitialized tail is dropped.
        bytes.truncate(count);
        return bytes;
    }

    // A reference, so the text must outlive the Parser; ParseFormResource uses it only within one
    // expression.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

FormObject ParseFormResource(const QByteArray& text)
{
    return Parser(text).ParseDocument();
}
