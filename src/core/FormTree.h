#pragma once
#include "core/FormValue.h"
#include "core/String.h"

#include <string_view>
#include <vector>

// A form resource parsed into its tree of objects and properties, not
// yet applied to a window. The text it comes from:
//
//   object Form1: TForm1          // a component, its name and its class
//     Caption = 'Подождите...'    // strings are UTF-8, '' is a quote
//     Left = -8                   // integers
//     Color = clBlack             // identifiers, True and False among them
//     BorderIcons = []            // sets of identifiers
//     Bitmap = { 0A1B 2C3D }      // bytes, in hexadecimal
//     object Timer1: TTimer       // components the window holds
//     end
//   end
struct FormProperty {
    String name;
    FormValue value;
};

struct FormObject {
    String name;
    String className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Windows are shallow: a form and its components. The limit on nesting
// keeps a hostile resource, as text or in the compact form, from
// exhausting the stack.
constexpr int kMaxNesting = 16;

// Parses a form resource. Throws EReadError, with the line, for anything
// malformed; never reads past the end of the text. Binary values hold
// bytes of their own.
FormObject ParseFormResource(std::string_view text);
