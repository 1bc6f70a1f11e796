/*
 * Pins down the pixel's coordinate access, distance, binary and XML forms, and equality. The two
 * stored forms are each written to memory and read back into a default pixel, so the tests touch
 * no files.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"

TEST(OxPixel, CoordinatesSetEitherWayCompareEqual) {
  OxPixel const made(30, 40);
  EXPECT_EQ(made.x(), 30u);
  EXPECT_EQ(made.y(), 40u);
  OxPixel set;
  set.setX(30);
  set.setY(40);
  EXPECT_EQ(set, made);
  set[1] = 41;
  EXPECT_EQ(set.y(), 41u);
  set[7] = 42;  // any index but 0 is y
  EXPECT_EQ(set.y(), 42u);
  EXPECT_EQ(set.x(), 30u);
}

TEST(OxPixel, DistanceTakesDifferencesAsReals) {
  EXPECT_DOUBLE_EQ(OxPixel(0, 5).distanceTo(OxPixel(3, 1)), 5.0);
  // Unsigned differences would wrap to about 4e9.
  EXPECT_DOUBLE_EQ(OxPixel(3, 1).distanceTo(OxPixel(0, 5)), 5.0);
}

TEST(OxPixel, BinaryFormIsTwoLittleEndianWords) {
  std::ostringstream out;
  ASSERT_TRUE(OxPixel(1, 2).writeBin(out));
  // The length is passed because the literal contains zero bytes; without it the string would end
  // after the first character.
  EXPECT_EQ(out.str(), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
  std::istringstream in(out.str());
  OxPixel back;
  ASSERT_TRUE(back.readBin(in));
  EXPECT_EQ(back, OxPixel(1, 2));
}

TEST(OxPixel, TruncatedBinaryFormFailsAndKeepsThePixel) {
  // Six of the eight bytes: x is complete and y is cut short. A read that stored x on its own
  // would leave 1 where the 7 was.
  std::istringstream in(std::string("\x01\x00\x00\x00\x02\x00", 6));
  OxPixel pixel(7, 8);
  EXPECT_FALSE(pixel.readBin(in));
  EXPECT_EQ(pixel, OxPixel(7, 8));
}

TEST(OxPixel, XmlFormIsOneElementWithAttributes) {
  std::string text;
  ASSERT_TRUE(OxPixel::testObject().writeToBuffer(text, OxSensorCore::OxPixelToken));
  EXPECT_NE(text.find("x=\"1\" y=\"2\""), std::string::npos) << text;
  OxPixel back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, OxPixel::testObject());
}

TEST(OxPixel, EqualityRefusesNullAndOtherClasses) {
  OxPixel const pixel(1, 2);
  OxXmlBasicType<unsigned int> const other(1);
  EXPECT_FALSE(pixel.equality(nullptr));
  // The other object holds 1, the same number as x, so it differs by its class and not by an
  // obviously different value.
  EXPECT_FALSE(pixel.equality(&other));
  OxPixel const same(1, 2);
  EXPECT_TRUE(pixel.equality(&same));
}
