#include "FontConfigWarmUp.h"

// Windows keeps its fonts in the system, ready for every program.
struct FontConfigWarmUp::Worker {};

FontConfigWarmUp::FontConfigWarmUp() = default;
FontConfigWarmUp::~FontConfigWarmUp() = default;
void FontConfigWarmUp::Finish() {}
