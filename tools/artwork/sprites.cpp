#include "sprites.h"

void writeSprites(const QDir&) {}
