/*
 * Returns a fresh, caller-owned TApplication constructed with a fixed executable path.
 */
#include "test_application.h"

std::unique_ptr<TApplication> MakeTestApplication() { return std::make_unique<TApplication>("/usr/bin/velmarin"); }
