#pragma once
#include "core/Bytes.h"
#include "core/String.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

// The numbers a property takes, both ends included.
struct IntegerRange {
    int min;
    int max;
};

// One property's value as a form resource gives it: an integer, a string,
// an identifier (True and False among them), a set of identifiers or
// binary data, with the line it stands on.
class FormValue {
public:
    enum class Kind { Integer, String, Identifier, Set, Binary };

    Kind kind = Kind::Integer;
    int line = 0;
    std::int64_t integer = 0;
    String text;               // a string, or an identifier (UTF-8)
    std::vector<String> items; // a set
    SharedBytes bytes;         // binary data, shared with the resource it is read from

    // Each accessor throws EReadError naming the property when the value is
    // of another kind. A number must also lie in the property's range.
    int AsInteger(std::string_view property, IntegerRange range) const;
    const String& AsString(std::string_view property) const;
    const String& AsIdentifier(std::string_view property) const;
    bool AsBoolean(std::string_view property) const;
    const std::vector<String>& AsSet(std::string_view property) const;
    const SharedBytes& AsBinary(std::string_view property) const;

    // The identifier as one of the names a property takes, each standing
    // for a value, such as {"bsDialog", TBorderStyle::bsDialog}. Throws
    // EReadError for an identifier that is none of them.
    template <class Value, std::size_t Count>
    Value AsOneOf(std::string_view property, const std::pair<const char*, Value> (&names)[Count]) const
    {
        const String& name = AsIdentifier(property);
        for (const auto& [candidate, result] : names)
            if (name == candidate)
                return result;
        Refuse(property);
    }

private:
    [[noreturn]] void Refuse(std::string_view property) const;
};

// The one way a form resource is refused: EReadError with the text
// "Error reading form resource, line <line>: <what>".
[[noreturn]] void ThrowFormError(int line, std::string_view what);
// A property that the class does not have.
[[noreturn]] void UnknownProperty(std::string_view className, std::string_view property, const FormValue& value);
// A value of the right kind that the property does not take.
[[noreturn]] void InvalidValue(std::string_view property, const FormValue& value);

// The ranges of the numbers a form resource gives. Positions and sizes
// stay within what a window system can place (X11's coordinates are
// 16-bit), so that no sum or difference the toolkit makes of them can
// overflow, whatever a damaged resource says.
constexpr int kMaxCoordinate = 32767;
constexpr IntegerRange kPosition{-32768, kMaxCoordinate}; // Left, Top
constexpr IntegerRange kExtent{0, kMaxCoordinate};        // Width, Height, ClientWidth, ClientHeight
constexpr IntegerRange kCellSize{1, kMaxCoordinate};      // an image list's Width and Height
// Character heights in pixels; 750 points are 1000 pixels at 96 per inch.
constexpr IntegerRange kFontHeight{-1000, 1000};
constexpr IntegerRange kFontSize{-750, 750};
constexpr IntegerRange kTextHeight{1, 1000};
constexpr IntegerRange kPixelsPerInch{1, 4800};
constexpr IntegerRange kTabOrder{-1, 32767};
// Milliseconds: any interval an int holds.
constexpr IntegerRange kInterval{0, std::numeric_limits<int>::max()};
constexpr IntegerRange kModalResult{0, std::numeric_limits<int>::max()};
