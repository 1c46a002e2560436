/*
 * Writes and reads the compact binary form of a form tree. Writer appends the magic and then walks
 * the tree depth-first, writing each object's properties before its children. Reader walks in the
 * same order, checks each count against the bytes left before using it, and tracks its position
 * for error messages. The two must stay in step field for field, since a field's count is the only
 * thing marking where it ends.
 */
#include "CompactForm.h"
#include "Exception.h"
#include "FormRanges.h"

#include <QtEndian>
#include <limits>

namespace {

// The literal holds a terminating NUL, so the four bytes written and compared come from
// kMagicSize, not from sizeof.
constexpr char kMagic[] = "VFC1";
constexpr qsizetype kMagicSize = 4;

class Writer {
public:
    QByteArray Document(const FormObject& root)
    {
        m_out.append(kMagic, kMagicSize);
        Object(root);
        return m_out;
    }

private:
    // Every count and line is written as four little-endian bytes, whatever the host's byte order.
    void Count(quint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_out.append(bytes, 4);
    }
    void Bytes(const QByteArray& bytes)
    {
        Count(quint32(bytes.size()));
        m_out.append(bytes);
    }
    void String(const QString& text) { Bytes(text.toUtf8()); }

    void Object(const FormObject& object)
    {
        // The fields go out in the exact order that Reader::Object reads them back.
        Count(quint32(object.line));
        String(object.name);
        String(object.className);
        Count(quint32(object.properties.size()));
        for (const FormProperty& property : object.properties) {
            String(property.name);
            Value(property.value);
        }
        Count(quint32(object.children.size()));
        for (const FormObject& child : object.children)
            Object(child);
    }

    void Value(const FormValue& value)
    {
        // The kind is the enum's value in one byte, which Reader checks against Binary.
        m_out.append(char(value.kind));
        Count(quint32(value.line));
        switch (value.kind) {
        // The integer is written as its 32-bit pattern, and Reader casts that back to qint32.
        case FormValue::Kind::Integer: Count(quint32(qint32(value.integer))); break;
        case FormValue::Kind::String:
        case FormValue::Kind::Identifier: String(value.text); break;
        case FormValue::Kind::Set:
            Count(quint32(value.items.size()));
            for (const QString& item : value.items)
                String(item);
            break;
        case FormValue::Kind::Binary: Bytes(value.bytes); break;
        }
    }

    QByteArray m_out;
};

class Reader {
public:
    // Only a reference to data is kept, so data must outlive the Reader, and with inPlace it must
    // also outlive every binary value read from it.
    Reader(const QByteArray& data, bool inPlace) : m_data(data), m_inPlace(inPlace) {}

    FormObject Document()
    {
        if (!IsCompactForm(m_data))
            Fail(QStringLiteral("it is not a compact form"));
        m_pos = kMagicSize;
        FormObject root = Object(0);
        // The root must end exactly where the data ends; trailing bytes are an error, not ignored.
        if (m_pos != m_data.size())
            Fail(QStringLiteral("bytes after the last object"));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        // m_pos is where reading stopped, and the message names that byte.
        throw EReadError(QStringLiteral("Error reading form resource, byte %1 of its compact form: %2")
                             .arg(m_pos).arg(what));
    }

    qsizetype Left() const { return m_data.size() - m_pos; }

    quint32 Count()
    {
        if (Left() < 4)
            Fail(QStringLiteral("cut short"));
        const quint32 value = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return value;
    }

    // A count of things each of which takes at least minimum bytes, so
    // that a damaged count is refused before anything is reserved for it.
    quint32 CountOf(qsizetype minimum)
    {
        const quint32 count = Count();
        // Multiplying in 64 bits keeps a huge count from wrapping. A count of 1000 properties
        // needs at least 9000 bytes left, or it fails before anything is reserved.
        if (quint64(count) * quint64(minimum) > quint64(Left()))
            Fail(QStringLiteral("a count of %1 reaches past the end").arg(count));
        return count;
    }

    int Line()
    {
        const quint32 line = Count();
        // Lines above INT_MAX are refused so that the int cast keeps its value.
        if (line > quint32(std::numeric_limits<int>::max()))
            Fail(QStringLiteral("a line number is out of range"));
        return int(line);
    }

    QByteArray Bytes(bool inPlace = false)
    {
        const quint32 size = CountOf(1);
        // fromRawData points into m_data without copying, while mid copies the bytes.
        const QByteArray bytes = inPlace ? QByteArray::fromRawData(m_data.constData() + m_pos, size)
                                         : m_data.mid(m_pos, size);
        m_pos += size;
        return bytes;
    }

    QString String()
    {
        const QByteArray utf8 = Bytes();
        const QString text = QString::fromUtf8(utf8);
        // fromUtf8 puts U+FFFD in place of bad sequences, so its presence marks invalid UTF-8; a
        // string that itself encodes U+FFFD is refused as well.
        if (text.contains(QChar::ReplacementCharacter))
            Fail(QStringLiteral("a string is not valid UTF-8"));
        return text;
    }

    FormObject Object(int depth)
    {
        // Depth starts at 0 for the root, which bounds the recursion through nested children.
        if (depth >= kMaxNesting)
            Fail(QStringLiteral("components are nested too deeply"));
        FormObject object;
        object.line = Line();
        object.name = String();
        object.className = String();
        // A property is at least its name's count, a kind and a line.
        const quint32 properties = CountOf(9);
        object.properties.reserve(properties);
        for (quint32 i = 0; i < properties; ++i) {
            FormProperty property;
            property.name = String();
            property.value = Value();
            object.properties.append(std::move(property));
        }
        // A component is at least a line, two names and two counts.
        const quint32 children = CountOf(20);
        object.children.reserve(children);
        for (quint32 i = 0; i < children; ++i)
            object.children.append(Object(depth + 1));
        return object;
    }

    FormValue Value()
    {
        if (Left() < 1)
            Fail(QStringLiteral("cut short"));
        const auto kind = quint8(m_data.at(m_pos));
        // The kind is checked before m_pos moves, so the error names the kind's own byte.
        if (kind > quint8(FormValue::Kind::Binary))
            Fail(QStringLiteral("unknown kind of value %1").arg(kind));
        ++m_pos;
        FormValue value;
        value.kind = FormValue::Kind(kind);
        value.line = Line();
        switch (value.kind) {
        case FormValue::Kind::Integer: value.integer = qint32(Count()); break;
        case FormValue::Kind::String:
        case FormValue::Kind::Identifier: value.text = String(); break;
        case FormValue::Kind::Set: {
            // Each set item takes at least its own four-byte count.
            const quint32 items = CountOf(4);
            value.items.reserve(items);
            for (quint32 i = 0; i < items; ++i)
                value.items.append(String());
            break;
        }
        // Only binary values honour inPlace, because strings are decoded into QStrings anyway.
        case FormValue::Kind::Binary: value.bytes = Bytes(m_inPlace); break;
        }
        return value;
    }

    const QByteArray& m_data;
    const bool m_inPlace;
    qsizetype m_pos = 0;
};

} // namespace

bool IsCompactForm(const QByteArray& data)
{
    // Only the four magic bytes are checked, not the rest of the stream.
    return data.startsWith(QByteArrayView(kMagic, kMagicSize));
}

QByteArray WriteCompactForm(const FormObject& root)
{
    return Writer().Document(root);
}

FormObject ReadCompactForm(const QByteArray& data)
{
    return Reader(data, false).Document();
}

FormObject ReadCompactFormInPlace(const QByteArray& data)
{
    return Reader(data, true).Document();
}
