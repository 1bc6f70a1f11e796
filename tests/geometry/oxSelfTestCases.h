#ifndef OX_TESTS_GEOMETRY_OXSELFTESTCASES_H
#define OX_TESTS_GEOMETRY_OXSELFTESTCASES_H

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/oxSelfTestScratch.h"

/// One test of a class's self test, from a scratch folder: it passes and
/// leaves its document under "./selfTest".
#define OX_SELF_TEST_WITH_DOCUMENT(Fixture, Class, File)                     \
  TEST_F(Fixture, Class) {                                                   \
    EXPECT_TRUE(Class().selfTest());                                         \
    EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/" File)) << File; \
  }

/// One test of the self test of a class without a document: it passes and
/// writes nothing.
#define OX_SELF_TEST_WITHOUT_DOCUMENT(Fixture, Class)  \
  TEST_F(Fixture, Class) {                             \
    EXPECT_TRUE(Class().selfTest());                   \
    EXPECT_FALSE(std::filesystem::exists("selfTest")); \
  }

#endif
