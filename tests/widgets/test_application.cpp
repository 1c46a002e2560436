#include "test_application.h"

namespace {
// QApplication keeps the argument it was given for as long as it lives.
char g_programPath[] = "/usr/bin/velmarin";
} // namespace

std::unique_ptr<TApplication> MakeTestApplication() { return std::make_unique<TApplication>(g_programPath); }
