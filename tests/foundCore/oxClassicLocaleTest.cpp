// The C library's number conversions in the "C" locale under a process
// locale whose decimal separator is a comma.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundCore/oxClassicLocale.h"
#include "tests/support/oxCommaDecimalLocale.h"

namespace {

std::string printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

TEST(ClassicLocale, ReadsAndWritesWithAPointAndPutsTheThreadsLocaleBack) {
  OxCommaDecimalLocale const comma;
  ASSERT_TRUE(comma.active());
  char* end = nullptr;
  char const* const text = "0.25e1x";
  EXPECT_EQ(OxClassicStrtod(text, &end), 2.5);
  EXPECT_EQ(end, text + 6);
  EXPECT_EQ(OxClassicStrtod("0x1.8p1"), 3.0);
  {
    OxClassicLocaleScope const classic;
    EXPECT_EQ(printed(0.5), "0.50");
    {
      OxClassicLocaleScope const nested;
      EXPECT_EQ(printed(1.5), "1.50");
    }
    EXPECT_EQ(printed(0.5), "0.50");
  }
  EXPECT_EQ(printed(0.5), "0,50");
}
