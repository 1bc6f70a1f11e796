#include <gtest/gtest.h>

#include "tests/support/oxQtApplicationEnvironment.h"
#include "tests/support/oxXvfbEnvironment.h"

namespace {

// The display suites ("...Gui") get a private Xvfb and, for the Qt windows,
// a QApplication on it; other runs start neither. Set up in this order and
// torn down in the reverse one.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment("oxRendCoreTests"));

}  // namespace
