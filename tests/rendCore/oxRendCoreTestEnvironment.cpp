#include <gtest/gtest.h>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

// The display suites ("...Gui") get a private Xvfb; other runs start none.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);

}  // namespace
