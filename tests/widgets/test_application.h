#pragma once
// The application object the widget tests start from, made as the
// installed program's entry would make it.
#include "core/TApplication.h"

#include <memory>

std::unique_ptr<TApplication> MakeTestApplication();
