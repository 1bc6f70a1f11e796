#include <gtest/gtest.h>

#include "tests/support/oxQtApplicationEnvironment.h"
#include "tests/support/oxXvfbEnvironment.h"

namespace {

// Set up in this order and torn down in the reverse one.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment("oxRenderTests"));

}  // namespace
