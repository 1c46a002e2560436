#include "DisplayCheck.h"

// A Windows session always has its desktop to show windows on.
std::optional<QString> DisplayOpenError() { return std::nullopt; }
