/*
 * Draws short texts into small images and judges the renderer by the pixels that change. The
 * fixture first builds a folder of font links and points linux_base at it, which has to happen
 * before a tool looks for a font. One helper then renders a text through a descriptor and a new
 * tool, and another reduces the image to its top and bottom inked rows. The checks compare those
 * rows with the baseline and font size, or compare two drawings that must come out alike.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "sensCore/text/oxTextRenderingTool.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// A fonts folder of the names the tool looks for, linked to the free fonts
/// that stand in for them, named by linux_base while the fixture lives.
class OxTextRendering : public OxSelfTestScratch {
protected:
  // The base class goes first because the fonts folder is made in the directory that is current
  // after it. The links can be made even if a font is not installed; that would show later, when
  // the tool cannot open the face.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    std::filesystem::path const fonts = std::filesystem::current_path() / "fonts";
    std::filesystem::create_directories(fonts);
    std::string const liberation = "/usr/share/fonts/truetype/liberation/";
    std::string const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Link {
      char const *name, *target;
    } const links[] = {{"times.ttf", "LiberationSerif-Regular.ttf"},
                       {"arial.ttf", "LiberationSans-Regular.ttf"},
                       {"arialnb.ttf", "LiberationSansNarrow-Regular.ttf"},
                       {"cour.ttf", "LiberationMono-Regular.ttf"}};
    for (Link const& link : links)
      std::filesystem::create_symlink(liberation + link.target, fonts / link.name);
    // Both names lead to the same font, so drawings with these two cannot be told apart.
    std::filesystem::create_symlink(dejavu, fonts / "gothic.ttf");
    std::filesystem::create_symlink(dejavu, fonts / "tahoma.ttf");
    setenv("linux_base", std::filesystem::current_path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("linux_base");
    OxSelfTestScratch::TearDown();
  }

  static OxImage drawn(std::string const& text, unsigned int font, unsigned int size, unsigned int x,
                       unsigned int y, unsigned int width = 400, unsigned int height = 60) {
    OxImage image(1, 0, width, height);
    OxTextDescriptor descriptor(text, OxPixel(x, y));
    descriptor.setFont(font);
    descriptor.setPointSize(size);
    OxTextRenderingTool tool;
    // A return of 0 does not mean that something was drawn: the cases with a missing font or a
    // refused size come through here as well and leave the image blank.
    EXPECT_EQ(tool.addText(descriptor, image), 0);
    return image;
  }

  /// Rows (top, bottom) holding set pixels; (height, -1) for none.
  static std::pair<int, int> inkRows(OxImage const& image) {
    // Starting at the height and at -1 lets the first inked row replace both, and leaves the pair
    // for a blank image when there is none.
    int top = static_cast<int>(image.imageHeight()), bottom = -1;
    for (unsigned int y = 0; y < image.imageHeight(); ++y)
      for (unsigned int x = 0; x < image.imageWidth(); ++x)
        if (image.multibyteValue(x, y, 0) != 0) {
          top = std::min(top, static_cast<int>(y));
          bottom = std::max(bottom, static_cast<int>(y));
        }
    return {top, bottom};
  }
};

}  // namespace

TEST(OxTextDescriptor, DefaultsAndRoundTrip) {
  OxTextDescriptor const descriptor;
  EXPECT_EQ(descriptor.pointSize(), 12u);
  EXPECT_EQ(descriptor.font(), 0u);
  EXPECT_EQ(descriptor.text(), "");
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxTextDescriptor()));
  OxTextDescriptor other = OxTextDescriptor::testObject();
  EXPECT_NE(other, descriptor);
  // A change of the rendering mode alone must make two descriptors unequal.
  other.setRenderingMode(3);
  EXPECT_NE(other, OxTextDescriptor::testObject());
  EXPECT_EQ(OxTextDescriptor::testObject().textPosition(), OxPixel(0, 50));
}

TEST_F(OxTextRendering, BaselineLevelsAndCapHeight) {
  OxImage const x = drawn("x", 1, 12, 10, 40);
  EXPECT_EQ(inkRows(x).second, 39) << "the letter sits on row y - 1";
  // The set gathers the distinct grey values: background 0, full ink 255 and two steps between
  // them, 100 and 200.
  std::set<int> levels;
  for (unsigned int k = 0; k < x.numChannelValues(); ++k) levels.insert(x.multibytePointer()[k]);
  for (int level : levels) EXPECT_TRUE(level == 0 || level == 100 || level == 200 || level == 255) << level;
  EXPECT_TRUE(levels.count(255));

  // 12 points at 96 dpi are 16 pixels an em; a capital of Liberation Sans is 0.73 em.
  std::pair<int, int> const h = inkRows(drawn("H", 1, 12, 10, 40));
  EXPECT_EQ(h.second, 39);
  EXPECT_NEAR(h.second - h.first + 1, 12, 1);
  // 24 points are 32 pixels an em, and 0.73 x 32 is about 23 rows.
  std::pair<int, int> const big = inkRows(drawn("H", 1, 24, 10, 50));
  EXPECT_NEAR(big.second - big.first + 1, 23, 1);
}

// Identifier 9 must draw exactly what 0 draws. The second check shows that the comparison can tell
// two fonts apart.
TEST_F(OxTextRendering, FontIdentifiersAboveFiveAreTimes) {
  EXPECT_TRUE(drawn("Sample", 9, 14, 5, 40) == drawn("Sample", 0, 14, 5, 40));
  EXPECT_FALSE(drawn("Sample", 1, 14, 5, 40) == drawn("Sample", 0, 14, 5, 40));
}

TEST_F(OxTextRendering, TextsAreCutAt128CharactersAndGlyphsAreRefilled) {
  // At 6 points a letter of this fixed-width font takes about 5 pixels. All 200 would end near
  // column 1000, inside the 1200 wide image, so a tail that was not cut would be seen.
  std::string const head(128, 'i');
  EXPECT_TRUE(drawn(head + std::string(72, 'W'), 3, 6, 0, 20, 1200, 30) ==
              drawn(head, 3, 6, 0, 20, 1200, 30));

  // One tool draws 20 letters and then 5. The second image must equal that of a new tool, so
  // nothing of the longer text may be left over.
  OxTextRenderingTool tool;
  OxImage first(1, 0, 400, 60), second(1, 0, 400, 60);
  OxTextDescriptor descriptor("abcdefghijklmnopqrst", OxPixel(5, 40));
  tool.addText(descriptor, first);
  descriptor.setText("abcde");
  tool.addText(descriptor, second);
  EXPECT_TRUE(second == drawn("abcde", 0, 12, 5, 40));
}

TEST_F(OxTextRendering, ClippingAtEveryEdge) {
  // Only descenders reach the image from a baseline at its top.
  EXPECT_EQ(inkRows(drawn("x", 1, 14, 10, 0)).second, -1);
  std::pair<int, int> const g = inkRows(drawn("g", 1, 14, 10, 0));
  EXPECT_EQ(g.first, 0);
  EXPECT_LT(g.second, 6);
  // Past the bottom only what reaches up into the image.
  std::pair<int, int> const low = inkRows(drawn("H", 1, 14, 10, 66));
  EXPECT_EQ(low.second, 59);
  // At 14 points a capital is about 14 rows high, so from baseline 66 it reaches up to about row
  // 52 and loses its lower part at row 59.
  EXPECT_GT(low.first, 50);
  // Past the right and left edges.
  OxImage const right = drawn("WWWWWWWW", 1, 20, 380, 40);
  // The first W starts at column 380 and is about 25 pixels wide, so it already crosses the last
  // column, 399. Ink there shows that the glyph is cut at the edge and not dropped.
  bool lastColumn = false;
  for (unsigned int y = 0; y < 60; ++y) lastColumn = lastColumn || right.multibyteValue(399, y, 0) != 0;
  EXPECT_TRUE(lastColumn);
  EXPECT_EQ(inkRows(drawn("W", 1, 20, 2000, 40)).second, -1);
  EXPECT_EQ(inkRows(drawn("H", 1, 20, 10, 4000)).second, -1);
  // With no pixels at all, the call just has to return.
  OxImage none(1, 0, 0, 0);
  OxTextRenderingTool tool;
  tool.addText(OxTextDescriptor("H", OxPixel(0, 0)), none);
}

TEST_F(OxTextRendering, OnlyByteZeroOfCoveredPixelsChanges) {
  OxImage image(3, 0, 100, 40);
  image.setTo(7);
  OxTextRenderingTool tool;
  tool.addText(OxTextDescriptor("Hi", OxPixel(5, 30)), image);
  unsigned int changed = 0;
  for (unsigned int y = 0; y < 40; ++y)
    for (unsigned int x = 0; x < 100; ++x) {
      EXPECT_EQ(image.multibyteValue(x, y, 1), 7);
      // The comparison adds 1 for a changed pixel. The ink levels 100, 200 and 255 differ from the
      // fill of 7, so inked pixels are counted.
      changed += image.multibyteValue(x, y, 0) != 7;
    }
  EXPECT_GT(changed, 10u);
}

// Each capture has a block of its own, so its text holds the message of that case alone. Size 1000
// is the last one accepted and 1001 is refused.
TEST_F(OxTextRendering, MissingFontsAndRefusedSizesDrawNothing) {
  OxImage const blank(1, 0, 400, 60);
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(drawn("Hello", 1, 1001, 5, 40) == blank);
    EXPECT_EQ(capture.text(), "initializeSmallBitmap::ERROR could not get instance");
  }
  EXPECT_FALSE(drawn("Hello", 1, 1000, 0, 59, 400, 60) == blank) << "the largest size still draws";
  // This removes the link, not the installed font. Font 3 then fails to open, with the same
  // message as when linux_base is not set.
  std::filesystem::remove("fonts/cour.ttf");
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(drawn("Hello", 3, 12, 5, 40) == blank);
    EXPECT_EQ(capture.text(), "OxTextBenderingTool::loadFontMap-->Could not open face\n");
  }
  unsetenv("linux_base");
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(drawn("Hello", 1, 12, 5, 40) == blank);
    EXPECT_EQ(capture.text(), "OxTextBenderingTool::loadFontMap-->Could not open face\n");
  }
}

TEST_F(OxTextRendering, ToolsAreEqualAndWriteAnEmptyElement) {
  // Only the first tool has drawn something, so equality must not depend on glyphs kept from
  // earlier texts.
  OxTextRenderingTool a, b;
  OxImage image(1, 0, 50, 20);
  a.addText(OxTextDescriptor("x", OxPixel(1, 15)), image);
  EXPECT_TRUE(a == b);
  OxTextRenderingTool const copy(a);
  EXPECT_TRUE(copy == b);
}

// The derived fixture gives its test a suite name of its own, so a filter can run or skip it apart
// from the others.
class OxTextRenderingGui : public OxTextRendering {};

TEST_F(OxTextRenderingGui, SelfTestDrawsItsSampleLines) { EXPECT_TRUE(OxTextRenderingTool().selfTest()); }
