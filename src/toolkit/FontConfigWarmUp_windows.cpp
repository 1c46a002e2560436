#include "FontConfigWarmUp.h"

// Windows keeps its fonts in the system, ready for every program.
FontConfigWarmUp::FontConfigWarmUp() = default;
