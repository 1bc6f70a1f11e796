#ifndef OX_TESTS_MANIPULATOR_OXSELFTESTCASES_H
#define OX_TESTS_MANIPULATOR_OXSELFTESTCASES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/oxSelfTestScratch.h"

/// One class's self test: what it must return and the files it must leave
/// in "./selfTest" (none for a test without a document).
struct OxSelfTestCase {
  char const* name;
  bool (*run)();
  bool expected;
  std::vector<char const*> files;
};

inline void PrintTo(OxSelfTestCase const& c, std::ostream* os) { *os << c.name; }

/// The self test of T, called on a default object (the object itself takes
/// no part in it).
template <class T>
bool oxRunSelfTest() {
  T const object;
  return object.selfTest();
}

/// Runs each case in a fresh working folder: one test per class. The test
/// body is defined once (oxStateSelfTests.cpp); each file instantiates it
/// with its own table.
class OxSelfTestRun : public OxSelfTestScratch, public ::testing::WithParamInterface<OxSelfTestCase> {
protected:
  void check() {
    OxSelfTestCase const& c = GetParam();
    EXPECT_EQ(c.run(), c.expected);
    for (char const* file : c.files)
      EXPECT_TRUE(std::filesystem::is_regular_file(std::string("selfTest/") + file)) << file;
  }
};

/// The case of a class whose self test must hold, with the files it leaves.
#define OX_SELF_TEST_CASE(Class, ...)                      \
  OxSelfTestCase {                                         \
#Class, &oxRunSelfTest < Class>, true, { __VA_ARGS__ } \
  }

inline std::string oxSelfTestCaseName(::testing::TestParamInfo<OxSelfTestCase> const& info) {
  return info.param.name;
}

#endif
