#include <gtest/gtest.h>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

// The messenger suites ending in "Gui" talk to the fake client on this display.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);

}  // namespace
