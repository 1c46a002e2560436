#pragma once
#include "ico_writer.h"

// The application icon: palette entry 11 (yellow) on the question mark's
// pixels, entry 0 (black) and transparent everywhere else.
Icon16 drawQuestionMark();
