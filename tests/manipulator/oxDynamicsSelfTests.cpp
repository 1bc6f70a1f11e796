// The self tests of the dynamics records and tools, each run from a fresh
// working folder.

#include <gtest/gtest.h>

#include "tests/support/oxSelfTestScratch.h"

namespace {}  // namespace
