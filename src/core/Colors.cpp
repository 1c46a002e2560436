/*
 * Turns a color identifier from a form resource into a TColor by matching it against a short fixed
 * table of names.
 */
#include "core/Colors.h"
#include "core/FormValue.h"

#include <optional>

namespace {

// The color a resource names, such as "clYellow"; nothing for an unknown name.
std::optional<TColor> ColorFromIdent(std::string_view ident)
{
    static const struct {
        std::string_view name;
        TColor color;
    } named[] = {
        {"clBlack", clBlack},     {"clYellow", clYellow},         {"clWhite", clWhite},
        {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText},
    };
    // A linear search that matches case exactly.
    for (const auto& entry : named)
        if (ident == entry.name)
            return entry.color;
    return std::nullopt;
}

} // namespace

TColor ReadColor(std::string_view property, const FormValue& value)
{
    const auto color = ColorFromIdent(value.AsIdentifier(property));
    // An unknown name is handed to InvalidValue with the property and its value.
    if (!color)
        InvalidValue(property, value);
    return *color;
}
