/*
 * Serialises a form tree to the compact binary layout and parses it back. Writer appends fields
 * depth-first into one growing vector; Reader walks a byte span with a single cursor, m_pos,
 * checks every count against the bytes left before it reserves or reads, and throws EReadError
 * naming the cursor's offset. Both take an object's line, names, properties and then children in
 * the same order, so a change to one side must be matched in the other.
 */
#include "core/CompactForm.h"
#include "core/Exception.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t kMagic[] = {'V', 'F', 'C', '1'};
constexpr std::size_t kMagicSize = sizeof kMagic;

class Writer {
public:
    std::vector<std::uint8_t> Document(const FormObject& root)
    {
        // The magic comes first, and assign drops anything a previous call left.
        m_out.assign(kMagic, kMagic + kMagicSize);
        Object(root);
        return std::move(m_out);
    }

private:
    void Count(std::uint32_t value) { AppendU32(m_out, value); }
    void Bytes(ByteView bytes)
    {
        Count(std::uint32_t(bytes.size()));
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }
    void Text(const String& text) { Bytes(AsBytes(text)); }

    void Object(const FormObject& object)
    {
        // Lines go out as unsigned 32-bit numbers; on reading, Line refuses any above the largest
        // int.
        Count(std::uint32_t(object.line));
        Text(object.name);
        Text(object.className);
        Count(std::uint32_t(object.properties.size()));
        for (const FormProperty& property : object.properties) {
            Text(property.name);
            Value(property.value);
        }
        Count(std::uint32_t(object.children.size()));
        for (const FormObject& child : object.children)
            Object(child);
    }

    void Value(const FormValue& value)
    {
        // The kind is stored as its enumerator's number, so reordering FormValue::Kind changes the
        // format.
        m_out.push_back(std::uint8_t(value.kind));
        Count(std::uint32_t(value.line));
        switch (value.kind) {
        // The integer is cut to 32 bits and stored as its two's-complement pattern.
        case FormValue::Kind::Integer: Count(std::uint32_t(std::int32_t(value.integer))); break;
        case FormValue::Kind::String:
        case FormValue::Kind::Identifier: Text(value.text); break;
        case FormValue::Kind::Set:
            Count(std::uint32_t(value.items.size()));
            for (const String& item : value.items)
                Text(item);
            break;
        case FormValue::Kind::Binary: Bytes(value.bytes.view); break;
        }
    }

    std::vector<std::uint8_t> m_out;
};

class Reader {
public:
    Reader(ByteView data, bool inPlace) : m_data(data), m_inPlace(inPlace) {}

    FormObject Document()
    {
        // Checked before the cursor moves, so this failure reports byte 0.
        if (!IsCompactForm(m_data))
            Fail("it is not a compact form");
        m_pos = kMagicSize;
        FormObject root = Object(0);
        // Trailing bytes are refused even though the tree itself parsed.
        if (m_pos != m_data.size())
            Fail("bytes after the last object");
        return root;
    }

private:
    [[noreturn]] void Fail(std::string_view what) const
    {
        throw EReadError(Concat("Error reading form resource, byte ", m_pos, " of its compact form: ", what));
    }

    std::size_t Left() const { return m_data.size() - m_pos; }

    std::uint32_t Count()
    {
        if (Left() < 4)
            Fail("cut short");
        const std::uint32_t value = ReadU32(m_data, m_pos);
        m_pos += 4;
        return value;
    }

    // A count of things each of which takes at least minimum bytes, so
    // that a damaged count is refused before anything is reserved for it.
    std::uint32_t CountOf(std::size_t minimum)
    {
        const std::uint32_t count = Count();
        // Multiplying in 64 bits keeps a count near 2^32 from wrapping: 1000 properties need at
        // least 9000 bytes left.
        if (std::uint64_t(count) * minimum > Left())
            Fail(Concat("a count of ", count, " reaches past the end"));
        return count;
    }

    int Line()
    {
        const std::uint32_t line = Count();
        if (line > std::uint32_t(std::numeric_limits<int>::max()))
            Fail("a line number is out of range");
        return int(line);
    }

    ByteView Bytes()
    {
        // Each byte takes at least one byte, so this check alone keeps the subspan inside the
        // data.
        const std::uint32_t size = CountOf(1);
        const ByteView bytes = m_data.subspan(m_pos, size);
        m_pos += size;
        return bytes;
    }

    String Text()
    {
        const std::string_view utf8 = AsChars(Bytes());
        if (!IsValidUtf8(utf8))
            Fail("a string is not valid UTF-8");
        return String(utf8);
    }

    FormObject Object(int depth)
    {
        // The depth cap bounds the recursion, so a deeply nested input cannot exhaust the stack.
        if (depth >= kMaxNesting)
            Fail("components are nested too deeply");
        FormObject object;
        object.line = Line();
        object.name = Text();
        object.className = Text();
        // A property is at least its name's count, a kind and a line.
        const std::uint32_t properties = CountOf(9);
        object.properties.reserve(properties);
        for (std::uint32_t i = 0; i < properties; ++i) {
            FormProperty property;
            property.name = Text();
            property.value = Value();
            object.properties.push_back(std::move(property));
        }
        // A component is at least a line, two names and two counts.
        const std::uint32_t children = CountOf(20);
        object.children.reserve(children);
        for (std::uint32_t i = 0; i < children; ++i)
            object.children.push_back(Object(depth + 1));
        return object;
    }

    FormValue Value()
    {
        if (Left() < 1)
            Fail("cut short");
        const std::uint8_t kind = m_data[m_pos];
        // Kinds past Binary are refused before the cast, so the switch below sees only known
        // kinds.
        if (kind > std::uint8_t(FormValue::Kind::Binary))
            Fail(Concat("unknown kind of value ", kind));
        // The cursor moves after the check, so an unknown kind is reported at its own byte.
        ++m_pos;
        FormValue value;
        value.kind = FormValue::Kind(kind);
        value.line = Line();
        switch (value.kind) {
        case FormValue::Kind::Integer: value.integer = std::int32_t(Count()); break;
        case FormValue::Kind::String:
        case FormValue::Kind::Identifier: value.text = Text(); break;
        case FormValue::Kind::Set: {
            // Each item is at least its 4-byte length.
            const std::uint32_t items = CountOf(4);
            value.items.reserve(items);
            for (std::uint32_t i = 0; i < items; ++i)
                value.items.push_back(Text());
            break;
        }
        case FormValue::Kind::Binary: {
            const ByteView bytes = Bytes();
            // In place, the value points into m_data with no owner, so the caller's buffer must
            // outlive the tree.
            value.bytes = m_inPlace ? SharedBytes{nullptr, bytes} : SharedBytes::Copy(bytes);
            break;
        }
        }
        return value;
    }

    const ByteView m_data;
    const bool m_inPlace;
    std::size_t m_pos = 0;
};

} // namespace

bool IsCompactForm(ByteView data)
{
    // Data shorter than the four magic bytes is never a compact form.
    return data.size() >= kMagicSize && std::equal(kMagic, kMagic + kMagicSize, data.begin());
}

std::vector<std::uint8_t> WriteCompactForm(const FormObject& root) { return Writer().Document(root); }

FormObject ReadCompactForm(ByteView data) { return Reader(data, false).Document(); }

FormObject ReadCompactFormInPlace(ByteView data) { return Reader(data, true).Document(); }
