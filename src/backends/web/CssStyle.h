#pragma once
#include "core/Colors.h"
#include "core/String.h"
#include "core/TFont.h"

// The toolkit's colours and fonts as the page's style sheet writes them.
// The system colours are those of Windows' default palette, which the
// windows were designed with: the page has no desktop palette to follow.
String CssColor(TColor color);
// The classic Windows face asked for first, then the free face of close
// metrics that Linux desktops have, then the page's sans-serif.
String CssFont(const TFont& font);
