/*
 * Checks a vector of two doubles: lengths at extreme exponents, arithmetic, its XML text and its
 * raw bytes. The tests share no values. Exact equality is used where a result is representable or
 * must survive a round trip, and EXPECT_DOUBLE_EQ, which allows 4 units in the last place, where
 * rounding may differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlReader.h"

namespace {

TEST(OxPlanarVector, LengthsWithoutOverflow) {
  struct Case {
    char const* name;
    OxPlanarVector v;
    double mag;
  };
  // Squaring 3e200 gives 9e400, beyond a double, and 3e-200 squared underflows to 0, so a plain
  // sqrt(x*x + y*y) would fail the first two rows.
  Case const cases[] = {
      {"huge", OxPlanarVector(3e200, 4e200), 5e200},
      {"tiny", OxPlanarVector(3e-200, -4e-200), 5e-200},
      {"zero", OxPlanarVector(0, 0), 0.0},
      {"plain", OxPlanarVector(-3, 4), 5.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.v.mag(), c.mag);
  }
  EXPECT_EQ(OxPlanarVector(0, 0).unitVector(), OxPlanarVector(0, 0));
  EXPECT_EQ(OxPlanarVector(0, -2).unitVector(), OxPlanarVector(0, -1));
  EXPECT_DOUBLE_EQ(OxPlanarVector(3e200, 4e200).unitVector().x(), 0.6);
}

TEST(OxPlanarVector, ArithmeticAndComparisons) {
  OxPlanarVector a(1, 2);
  OxPlanarVector const b(-3, 0.5);
  EXPECT_EQ(a + b, OxPlanarVector(-2, 2.5));
  EXPECT_EQ(a - b, OxPlanarVector(4, 1.5));
  EXPECT_DOUBLE_EQ(a.dot(b), -2.0);
  EXPECT_DOUBLE_EQ(a.magSquared(), 5.0);
  EXPECT_DOUBLE_EQ(a.distanceSquaredTo(b), 18.25);
  EXPECT_DOUBLE_EQ(a.distanceTo(b), std::sqrt(18.25));
  a += b;
  a -= b;
  a *= 2.0;
  EXPECT_EQ(a, OxPlanarVector(2, 4));
  a[7] = 9.0;
  EXPECT_EQ(a, OxPlanarVector(2, 9));
  a[0] = -1.0;
  EXPECT_EQ(a.x(), -1.0);

  EXPECT_TRUE(OxPlanarVector(0, 0).approxEq(OxPlanarVector(3, 4), 5.0));
  EXPECT_FALSE(OxPlanarVector(0, 0).approxEq(OxPlanarVector(3, 4), 4.999));
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN distance is neither above nor below the tolerance; approxEq must still answer true here.
  EXPECT_TRUE(OxPlanarVector(nan, 0).approxEq(OxPlanarVector(100, 0), 1.0));

  OxPlanarVector p;
  p.setToProjectionOf(OxVector(1.5, -2.5, 9));
  EXPECT_EQ(p, OxPlanarVector(1.5, -2.5));
  EXPECT_NE(p, OxPlanarVector(1.5, 2.5));
  EXPECT_TRUE(p.equality(&p));
  EXPECT_FALSE(p.equality(nullptr));
}

TEST(OxPlanarVector, XmlForm) {
  OxPlanarVector v;
  std::istringstream in("<p x=\"1.5\" y=\"-2\"/>");
  OxXmlReader reader("buffer", in);
  reader.readXml();
  v.read(reader);
  EXPECT_EQ(v, OxPlanarVector(1.5, -2));

  // 1/3 needs 17 significant digits to come back exactly, and -1e-310 is subnormal.
  OxPlanarVector const awkward(1.0 / 3, -1e-310);
  std::string text;
  ASSERT_TRUE(awkward.writeToBuffer(text, OxToken(OxManip::OxManipNamespace + "planarVector")));
  EXPECT_EQ(text.find("><"), std::string::npos) << "no child elements: " << text;
  OxPlanarVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, awkward);
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(awkward.selfTest());
  }
}

TEST(OxPlanarVector, BinaryForm) {
  OxPlanarVector const v(0.1, -0.0);
  std::stringstream buffer;
  ASSERT_TRUE(v.writeBin(buffer));
  ASSERT_EQ(buffer.str().size(), 16u);
  OxPlanarVector back(5, 5);
  ASSERT_TRUE(back.readBin(buffer));
  // -0.0 == 0.0 holds, so the sign of zero shows only in the bytes.
  double const y = back.y();
  double const expectedY = -0.0;
  EXPECT_EQ(std::memcmp(&y, &expectedY, sizeof(double)), 0);
  EXPECT_EQ(back.x(), 0.1);

  // Twelve bytes hold x and half of y; a failed read must not leave the new x behind.
  std::stringstream shortBuffer(buffer.str().substr(0, 12));
  OxPlanarVector untouched(5, 6);
  EXPECT_FALSE(untouched.readBin(shortBuffer));
  EXPECT_EQ(untouched, OxPlanarVector(5, 6));
}

}  // namespace
