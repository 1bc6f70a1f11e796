/*
 * Checks the angle and non-negative number types and the conversions between numbers and text. The
 * value types are compared exactly where they only store or clamp, and within a tolerance where
 * sine and cosine round. The text tests run tables of cases in which writing and reading back must
 * give the same double, and reading reports separately whether a number was found.
 */
#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxStringConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(Angle, ConvertsAndGivesSineAndCosine) {
  OxAngle const a(M_PI / 6);
  double const d = a;
  EXPECT_EQ(d, M_PI / 6);
  EXPECT_NEAR(a.sin(), 0.5, 1e-15);
  EXPECT_NEAR(a.cos(), std::sqrt(3.0) / 2, 1e-15);
  EXPECT_EQ(OxAngle(), OxAngle(0.0));
  EXPECT_EQ(OxAngle(7.0).value(), 7.0); // no wrapping
  EXPECT_TRUE(OxAngle(1.0) < OxAngle(2.0));
}

// NaN has a case of its own because a plain test for below zero is false for it and would let it
// through.
TEST(NonNegReal, NeverNegative) {
  struct Case {
    char const* name;
    OxNonNegReal value;
    double expected;
  } const cases[] = {
      {"default", OxNonNegReal(), 0.0},
      {"positive", OxNonNegReal(2.5), 2.5},
      {"negative clamps", OxNonNegReal(-1.0), 0.0},
      {"nan clamps", OxNonNegReal(std::numeric_limits<double>::quiet_NaN()), 0.0},
      {"sum", OxNonNegReal(1.0) + OxNonNegReal(2.0), 3.0},
      {"difference", OxNonNegReal(3.0) - OxNonNegReal(1.0), 2.0},
      {"difference below zero", OxNonNegReal(1.0) - OxNonNegReal(3.0), 0.0},
      {"scaled", OxNonNegReal(1.5) * 2.0, 3.0},
      {"scaled negative", OxNonNegReal(1.5) * -2.0, 0.0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<double>(c.value), c.expected);
  }
  OxNonNegReal r(4.0);
  r -= OxNonNegReal(5.0);
  EXPECT_EQ(r, OxNonNegReal(0.0));
  r.setValue(-2.0);
  EXPECT_EQ(r.value(), 0.0);
}

TEST(StringConversions, IntegerText) {
  EXPECT_EQ(OxINT2STRING(0, 10), "0");
  EXPECT_EQ(OxINT2STRING(1234567, 10), "1234567");
  EXPECT_EQ(OxINT2STRING(4294967295u, 10), "4294967295");
  EXPECT_EQ(OxINT2STRING(255, 16), "ff");
  EXPECT_EQ(OxINT2STRING(5, 2), "101");
  // Base 1 has no digits to write with, so the text falls back to decimal.
  EXPECT_EQ(OxINT2STRING(42, 1), "42");
}

TEST(StringConversions, DoubleTextIsShortestRoundTrip) {
  struct Case {
    double value;
    char const* text;
  } const cases[] = {
      {0.1, "0.1"}, {2.0, "2"}, {-0.000125, "-0.000125"}, {1e21, "1e+21"}, {1.0 / 3.0, "0.3333333333333333"},
      {0.0, "0"}, {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OxDOUBLE2STRING(c.value), c.text);
    EXPECT_EQ(OxSTRING2DOUBLE(OxDOUBLE2STRING(c.value)), c.value);
  }
  // The sum is not the double nearest 0.3, so it takes 17 significant digits to read back
  // unchanged.
  double const awkward = 0.1 + 0.2;
  EXPECT_EQ(OxSTRING2DOUBLE(OxDOUBLE2STRING(awkward)), awkward);
}

TEST(StringConversions, ReadingText) {
  struct Case {
    char const* text;
    double value;
    bool ok;
  } const cases[] = {
      {"2.5", 2.5, true},        {"  -3e2xyz", -300.0, true}, {"+7", 7.0, true},    {"word", 0.0, false},
      {"", 0.0, false},          {"1e-400", 0.0, true},       {"-1e400", -std::numeric_limits<double>::infinity(), true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected flag, so the check fails if the call leaves it
    // unwritten.
    bool ok = !c.ok;
    EXPECT_EQ(OxSTRING2DOUBLE(c.text, &ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }
}

// Texts no double can hold read as 0 or an infinity by where they lie, which
// the exponent's sign alone does not tell when the leading digits or the
// exponent's size outweigh it.
TEST(StringConversions, OutOfRangeTextsReadAsZeroOrInfinity) {
  double const inf = std::numeric_limits<double>::infinity();
  // With 400 zeros the digits alone pass a double's range of roughly 1e-324 to 1e308. A 1 followed
  // by them and e-800 is 1e-400, which reads as 0, although the digits by themselves would be
  // infinite.
  std::string const zeros(400, '0');
  struct Case {
    std::string text;
    double value;
  } const cases[] = {
      {"0." + zeros + "1", 0.0},
      {"-0." + zeros + "1", -0.0},
      {"1" + zeros, inf},
      {"-1" + zeros + ".5", -inf},
      {"0.0001e400", inf},
      {"1" + zeros + "e-800", 0.0},
      {"0." + zeros + "1e+50", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"1E+99999999999999999999", inf},
      {"0012e-400", 0.0},
  };
  for (auto const& c : cases) {
    // Cuts the label, since some texts run to over 400 characters.
    SCOPED_TRACE(c.text.substr(0, 24));
    bool ok = false;
    double const value = OxSTRING2DOUBLE(c.text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, c.value);
    // Needed besides the comparison above, because -0.0 == 0.0 holds.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

} // namespace
