#include <gtest/gtest.h>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

// The self tests that show images in windows (suites ending in "Gui") run
// on a private display.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);

}  // namespace
