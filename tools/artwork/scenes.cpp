#include "scenes.h"

void writeScenes(const QDir&) {}
