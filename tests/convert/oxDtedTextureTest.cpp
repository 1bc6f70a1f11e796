/*
 * Checks how heights become colours and how a cell becomes an image. The colour table is called
 * directly; the image tests send a Cell through a file, the reader and makeImage, then compare
 * single pixels. Height 0 is the special case: the table gives it green, while a cell that is at
 * sea level throughout is painted blue.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/dted/oxDtedCell.h"
#include "convert/dted/oxDtedTexture.h"
#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "tests/convert/oxDtedTestCells.h"
#include "tests/support/oxSelfTestScratch.h"

using OxDtedTest::Cell;

namespace {

// Colours are blended linearly between table points and rounded to nearest: 3500 is halfway from
// 2000 to 5000, so red is (140 + 255) / 2 = 197.5, giving 198. Heights below -100 or above 5000
// take the end colours.
TEST(OxDtedTextureColors, FollowTheHeightTable) {
  struct Case {
    int height;
    int red, green, blue;
  } const cases[] = {
      {-32767, 210, 90, 50}, {-101, 210, 90, 50},   {-100, 210, 90, 50},   {-51, 239, 198, 187},
      {-50, 240, 200, 190},  {-1, 142, 229, 43},    {0, 140, 230, 40},     {500, 120, 195, 30},
      {1000, 100, 160, 20},  {1001, 100, 160, 20},  {2000, 140, 120, 60},  {2001, 140, 120, 60},
      {3500, 198, 188, 158}, {5000, 255, 255, 255}, {5001, 255, 255, 255},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.height);
    OxDtedTexture::Rgb const colour = OxDtedTexture::heightColor(c.height);
    EXPECT_EQ(colour.red, c.red);
    EXPECT_EQ(colour.green, c.green);
    EXPECT_EQ(colour.blue, c.blue);
  }
}

class OxDtedTextureImage : public OxSelfTestScratch {
protected:
  /// The image of `cell` read through the whole-world window.
  OxImage imageOf(Cell const& cell) {
    std::string const name = (m_scratch / "cell.dt1").string();
    OxDtedTest::writeFile(name, cell.bytes());
    OxDtedCell read;
    OxImage image;
    // A failed open or read hands back the image unfilled; the size assertions in the calling test
    // then stop it.
    if (!read.open(name.c_str()) || read.read({-180, 180, -180, 180}) != OxDtedCell::Outcome::Read)
      return image;
    OxDtedTexture::makeImage(read, image);
    return image;
  }
  static void expectPixel(OxImage const& image, unsigned x, unsigned y, int red, int green, int blue) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
    EXPECT_EQ(image.multibyteValue(x, y, 0), red);
    EXPECT_EQ(image.multibyteValue(x, y, 1), green);
    EXPECT_EQ(image.multibyteValue(x, y, 2), blue);
  }

  Ox::PrintCapture m_messages;
};

TEST_F(OxDtedTextureImage, SeaLevelEverywhereIsBlueToTheLastPost) {
  OxImage const image = imageOf(Cell(4, 3, 0));
  ASSERT_EQ(image.imageWidth(), 4u);
  ASSERT_EQ(image.imageHeight(), 3u);
  for (unsigned x = 0; x < 4; ++x)
    for (unsigned y = 0; y < 3; ++y) expectPixel(image, x, y, 0, 0, 255);
}

TEST_F(OxDtedTextureImage, PutsNorthAtTheTopAndKeepsLoneSeaLevelPostsGreen) {
  Cell cell(3, 4, 1000);
  // Posts count from the south but rows from the top: post 1 of 4 lands in row 3 - 1 = 2, and post
  // 3 in row 0.
  cell.at(1, 1) = 0;
  cell.at(2, 3) = 5001;
  OxImage const image = imageOf(cell);
  ASSERT_EQ(image.imageWidth(), 3u);
  ASSERT_EQ(image.imageHeight(), 4u);
  expectPixel(image, 0, 0, 100, 160, 20);
  expectPixel(image, 1, 2, 140, 230, 40);
  expectPixel(image, 2, 0, 255, 255, 255);
}

}  // namespace
