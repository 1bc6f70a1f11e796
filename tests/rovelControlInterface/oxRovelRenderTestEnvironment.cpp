#include <gtest/gtest.h>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

// The rendering build draws whenever an interface is initialised, so every
// test of its program runs on a private Xvfb.
::testing::Environment* const theDisplay = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment(true));

}  // namespace
