/*
 * Checks the floating-point and the byte colour class, first with typed tests that run the same
 * steps on both, then with tests of what is particular to one of them. The typed tests write a
 * colour to XML text, read it into another object and compare the two, so they rely on operator==
 * noticing a change in a component. The later tests cover conversion from bytes, ordering, setting
 * a component by number and packing into one integer. Printed messages are held by a PrintCapture
 * in a block of its own, so that it ends before the checks that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "visualization/oxColor.h"
#include "visualization/oxIntegerColor.h"
#include "visualization/oxVisTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// Both colour classes: round trip, object protocol and self test.
template <class T>
class ColorTypes : public ::testing::Test {};

using Types = ::testing::Types<OxColor, OxIntegerColor>;
TYPED_TEST_SUITE(ColorTypes, Types);

TYPED_TEST(ColorTypes, RoundTripAndObjectProtocol) {
  TypeParam const sample = TypeParam::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxVis::OxColorToken));
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));

  {
    Ox::PrintCapture quiet;
    EXPECT_FALSE(back.readFromBuffer(""));
    // The end tag lacks its closing bracket, so this input fails as malformed XML, while the empty
    // text before it fails for having no document.
    EXPECT_FALSE(back.readFromBuffer("<color><red>0.5</red"));
  }

  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  // A new object equals the null object and not the sample, so newObject() must give a default
  // value where clone() copies the present one.
  EXPECT_TRUE(TypeParam::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
}

TYPED_TEST(ColorTypes, DefaultIsWrittenAsFourZeroElementsInNameOrder) {
  std::string text;
  ASSERT_TRUE(TypeParam().writeToBuffer(text, OxVis::OxColorToken));
  std::size_t const a = text.find("alpha>0<");
  std::size_t const b = text.find("blue>0<");
  std::size_t const g = text.find("green>0<");
  std::size_t const r = text.find("red>0<");
  ASSERT_NE(a, std::string::npos) << text;
  // Red needs this assertion because npos is the largest size_t and would satisfy g < r. A missing
  // blue or green needs none: its npos makes the comparison with the next name fail.
  ASSERT_NE(r, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_LT(b, g);
  EXPECT_LT(g, r);
  // Starting from the sample makes the read prove that it overwrites the components with zeros; a
  // default object would compare equal even if nothing had been read.
  TypeParam back = TypeParam::testObject();
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == TypeParam());
}

TEST(Color, ByteConversionMultipliesByTheNearestDoubleToOneOver255) {
  OxColor const c(OxIntegerColor(255, 0, 128, 255));
  EXPECT_EQ(c.red(), 1.0);
  EXPECT_EQ(c.green(), 0.0);
  EXPECT_EQ(c.blue(), 0.5019607843137255);
  EXPECT_EQ(c.alpha(), 1.0);
  EXPECT_TRUE(OxColor(OxIntegerColor()) == OxColor());
  // This value separates multiplying from dividing: 33 * (1.0 / 255) rounds to
  // 0.12941176470588234, whereas 33.0 / 255 rounds to 0.12941176470588237. Replacing the factor by
  // a division would break the exact comparison.
  EXPECT_EQ(OxColor(OxIntegerColor(33, 0, 0, 0)).red(), 0.12941176470588234);
}

TEST(Color, OrderingIsLexicographicAndExact) {
  struct Case {
    char const* name;
    OxColor a, b;
    bool less;
  };
  Case const cases[] = {
      {"red decides", OxColor(0.1, 0.2, 0.2, 0), OxColor(0.2, 0.3, 0.2, 0), true},
      {"reverse", OxColor(0.2, 0.3, 0.2, 0), OxColor(0.1, 0.2, 0.2, 0), false},
      {"blue decides before alpha", OxColor(0.1, 0.2, 0.3, 0.9), OxColor(0.1, 0.2, 0.4, 0.1), true},
      {"larger blue, smaller alpha", OxColor(0.1, 0.2, 0.4, 0.1), OxColor(0.1, 0.2, 0.3, 0.9), false},
      {"alpha decides last", OxColor(0.1, 0.2, 0.3, 0.5), OxColor(0.1, 0.2, 0.3, 0.6), true},
      {"equal", OxColor(0.1, 0.2, 0.3, 0.5), OxColor(0.1, 0.2, 0.3, 0.5), false},
      {"larger red, smaller green", OxColor(0.3, 0.1, 0, 0), OxColor(0.2, 0.9, 0, 0), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a < c.b, c.less);
  }
  OxColor const one(0.1, 0, 0, 0);
  // The next double above 0.1 is the smallest possible increase, so neither == nor < may use a
  // tolerance.
  OxColor const next(std::nextafter(0.1, 1.0), 0, 0, 0);
  EXPECT_FALSE(one == next);
  EXPECT_TRUE(one < next);
}

TEST(Color, BadByteNumberWarnsAndChangesNothing) {
  OxColor c = OxColor::testObject();
  {
    Ox::PrintCapture capture;
    // Valid byte numbers run from 0 to 3, which makes 4 the first bad one. The call reports it and
    // leaves the colour as it was.
    c.setRgbaByByteNumber(4, 0.5);
    EXPECT_EQ(capture.text(), "OxColor::setRgbaByByteNumber(): bad byte number: 4\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_TRUE(c == OxColor::testObject());
  c.setRgbaByByteNumber(3, 0.5);
  EXPECT_EQ(c.alpha(), 0.5);
  c.setRgbaByByteNumber(0, 0.25);
  EXPECT_EQ(c.red(), 0.25);

  OxIntegerColor i = OxIntegerColor::testObject();
  {
    Ox::PrintCapture capture;
    i.setRgbaByByteNumber(7, 1);
    EXPECT_EQ(capture.text(), "OxIntegerColor::setRgbaByByteNumber(): bad byte number: 7\n");
  }
  EXPECT_TRUE(i == OxIntegerColor::testObject());
  i.setRgbaByByteNumber(2, 9);
  EXPECT_EQ(i.blue(), 9);
}

TEST(Color, EachByteNumberSetsOnlyItsComponent) {
  for (unsigned int byte = 0; byte < 4; ++byte) {
    SCOPED_TRACE(byte);
    OxColor c(0.1, 0.2, 0.3, 0.4);
    c.setRgbaByByteNumber(byte, 0.9);
    // The four starting values differ, so a write to the wrong component shows. For byte 2 the
    // expected colour is 0.1, 0.2, 0.9, 0.4.
    double const expected[4] = {byte == 0 ? 0.9 : 0.1, byte == 1 ? 0.9 : 0.2, byte == 2 ? 0.9 : 0.3,
                                byte == 3 ? 0.9 : 0.4};
    EXPECT_TRUE(c == OxColor(expected[0], expected[1], expected[2], expected[3]));
    OxIntegerColor i(10, 20, 30, 40);
    i.setRgbaByByteNumber(byte, 99);
    EXPECT_TRUE(i == OxIntegerColor(byte == 0 ? 99 : 10, byte == 1 ? 99 : 20, byte == 2 ? 99 : 30,
                                    byte == 3 ? 99 : 40));
  }
}

TEST(Color, OutOfRangeComponentsAreKeptThroughXml) {
  OxColor const c(1.5, -0.2, 0.1, 2.0);
  std::string text;
  ASSERT_TRUE(c.writeToBuffer(text, OxVis::OxColorToken));
  OxColor back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // Components outside 0 to 1 are not clamped, and since the comparison is exact, the text must
  // also carry enough digits to restore -0.2 to the same double.
  EXPECT_TRUE(back == c) << text;
}

TEST(IntegerColor, PackingBothWays) {
  unsigned int const value = (17u << 24) | (34u << 16) | (51u << 8) | 68u;
  OxIntegerColor const c(value);
  EXPECT_EQ(c.red(), 17);
  EXPECT_EQ(c.green(), 34);
  EXPECT_EQ(c.blue(), 51);
  EXPECT_EQ(c.alpha(), 68);
  EXPECT_EQ(c.integerValue(), value);
  OxIntegerColor r;
  // The value is 0x11223344. Normal order takes red from the highest byte, 0x11 = 17; reverse
  // order takes it from the lowest, 0x44 = 68.
  r.setFromIntegerValueReverse(value);
  EXPECT_TRUE(r == OxIntegerColor(68, 51, 34, 17));
}

TEST(IntegerColor, OrderMatchesPackedValue) {
  OxIntegerColor const colors[] = {OxIntegerColor(10, 20, 30, 0), OxIntegerColor(10, 30, 30, 0),
                                   OxIntegerColor(30, 30, 30, 0), OxIntegerColor(30, 30, 30, 255),
                                   OxIntegerColor(30, 30, 31, 0),
                                   OxIntegerColor(0, 255, 255, 255)};
  // Pairs of a colour with itself are included, where both sides must be false. The last colour
  // packs to 0x00FFFFFF and so sorts below (10, 20, 30, 0), which is 0x0A141E00: red outweighs the
  // other three together.
  for (OxIntegerColor const& a : colors)
    for (OxIntegerColor const& b : colors) EXPECT_EQ(a < b, a.integerValue() < b.integerValue());
}

TEST(IntegerColor, BytesAreWrittenAsNumbers) {
  std::string text;
  // Bytes must appear as decimal digits; written as characters, 7 would become a control
  // character.
  ASSERT_TRUE(OxIntegerColor(255, 0, 7, 200).writeToBuffer(text, OxVis::OxIntegerColorToken));
  EXPECT_NE(text.find("red>255<"), std::string::npos) << text;
  EXPECT_NE(text.find("alpha>200<"), std::string::npos) << text;
  EXPECT_NE(text.find("integerColor"), std::string::npos) << text;
}

}  // namespace
