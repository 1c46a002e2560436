#pragma once
#include "FormValue.h"

#include <limits>

// The ranges of the numbers a form resource gives. Positions and sizes
// stay within what a window system can place (X11's coordinates are
// 16-bit), so that no sum or difference the toolkit makes of them can
// overflow, whatever a damaged resource says.
constexpr int kMaxCoordinate = 32767;
// Windows are shallow: a form and its components. The limit on nesting
// keeps a hostile resource, as text or in the compact form, from
// exhausting the stack.
constexpr int kMaxNesting = 16;
constexpr IntegerRange kPosition{-32768, kMaxCoordinate}; // Left, Top
constexpr IntegerRange kExtent{0, kMaxCoordinate};        // Width, Height, ClientWidth, ClientHeight
constexpr IntegerRange kCellSize{1, kMaxCoordinate};      // an image list's Width and Height
// Character heights in pixels; 750 points are 1000 pixels at 96 per inch.
constexpr IntegerRange kFontHeight{-1000, 1000};
constexpr IntegerRange kFontSize{-750, 750};
constexpr IntegerRange kTextHeight{1, 1000};
constexpr IntegerRange kPixelsPerInch{1, 4800};
constexpr IntegerRange kTabOrder{-1, 32767};
// Milliseconds: Qt's timers take any interval an int holds.
constexpr IntegerRange kInterval{0, std::numeric_limits<int>::max()};
constexpr IntegerRange kModalResult{0, std::numeric_limits<int>::max()};
