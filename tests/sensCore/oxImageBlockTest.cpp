/*
 * Pins down a block whose two corners both belong to it, through its sizes, containment, growth
 * and 16-byte binary form. Reversed corners are legal input with defined results.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sensCore/image/oxImageBlock.h"

TEST(OxImageBlock, SizesCountBothCornersInUnsignedArithmetic) {
  struct Case {
    char const* name;
    OxPixel topLeft, bottomRight;
    // Each size is bottomRight - topLeft + 1 modulo 2^32: 4 - 5 + 1 gives 0, while 3 - 5 + 1 wraps
    // to 0xffffffff.
    unsigned int width, height, area;
  } const cases[] = {
      {"default single pixel", OxPixel(0, 0), OxPixel(0, 0), 1, 1, 1},
      {"test object", OxPixel(1, 2), OxPixel(3, 4), 3, 3, 9},
      {"corners one apart reversed", OxPixel(5, 0), OxPixel(4, 0), 0, 1, 0},
      {"reversed wraps", OxPixel(5, 0), OxPixel(3, 0), 0xffffffffu, 1, 0xffffffffu},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImageBlock const block(c.topLeft, c.bottomRight);
    EXPECT_EQ(block.width(), c.width);
    EXPECT_EQ(block.height(), c.height);
    EXPECT_EQ(block.area(), c.area);
  }
  EXPECT_TRUE(OxImageBlock().contains(OxPixel(0, 0)));
  OxImageBlock const reversed(OxPixel(5, 0), OxPixel(4, 0));
  for (unsigned int x = 0; x < 8; ++x) EXPECT_FALSE(reversed.contains(OxPixel(x, 0))) << x;
}

TEST(OxImageBlock, ExpandsEachCornerOnItsOwn) {
  OxImageBlock block(OxPixel(3, 3), OxPixel(5, 5));
  block.expandSelfToInclude(OxImageBlock(OxPixel(4, 4), OxPixel(7, 8)));
  EXPECT_EQ(block, OxImageBlock(OxPixel(3, 3), OxPixel(7, 8)));
  // Columns 3 to 7 and rows 3 to 8 make 5 x 6.
  EXPECT_EQ(block.area(), 30u);
  EXPECT_FALSE(block.contains(OxPixel(0, 0)));
  EXPECT_FALSE(block.contains(OxPixel(4, 20)));
  EXPECT_TRUE(block.contains(OxPixel(3, 3)));
  EXPECT_TRUE(block.contains(OxPixel(7, 8)));
  OxImageBlock const before = block;
  block.expandSelfToInclude(OxImageBlock(OxPixel(4, 4), OxPixel(5, 5)));
  EXPECT_EQ(block, before);
  // Only the top-left x lies beyond.
  block.expandSelfToInclude(OxImageBlock(OxPixel(1, 4), OxPixel(2, 5)));
  // The y stays 3 because the added block starts lower, at 4.
  EXPECT_EQ(block, OxImageBlock(OxPixel(1, 3), OxPixel(7, 8)));
}

TEST(OxImageBlock, BinaryFormIsBothPixels) {
  std::ostringstream out;
  ASSERT_TRUE(OxImageBlock::testObject().writeBin(out));
  // Four little-endian 32-bit words; the explicit length keeps the zero bytes from ending the
  // string.
  EXPECT_EQ(out.str(), std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0", 16));
  std::istringstream in(out.str());
  OxImageBlock back;
  ASSERT_TRUE(back.readBin(in));
  EXPECT_EQ(back, OxImageBlock::testObject());
  // Holds one whole pixel and half of the other; a failed read must not leave the first corner
  // changed.
  std::istringstream truncated(out.str().substr(0, 12));
  OxImageBlock kept;
  EXPECT_FALSE(kept.readBin(truncated));
  EXPECT_EQ(kept, OxImageBlock());
}
