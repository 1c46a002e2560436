#pragma once
// The two windows the form fuzzers read resources into: the program's
// own main window and wait dialog, so mutations of the real resources
// reach every component class. They are only read into, never realised:
// with no application there is no platform to realise them on, and none
// is needed.
#include "Boi.h"
#include "Main.h"

#include <memory>
#include <string_view>

namespace fuzz {

// The window whose class the resource's root names, the main window's
// for any other.
inline std::unique_ptr<TForm> WindowFor(std::string_view className)
{
    if (className == "TForm2")
        return std::make_unique<TForm2>();
    return std::make_unique<TForm1>();
}

} // namespace fuzz
