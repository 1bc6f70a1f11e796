// The scene-graph window showing an image over the whole window.
#include <gtest/gtest.h>

#include <osg/Geode>
#include <string>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxImageStatistics.h"

namespace {

/// An RGB image whose upper half is `top` and lower half `bottom`.
OxImage halves(unsigned int width, unsigned int height, unsigned char const (&top)[3],
               unsigned char const (&bottom)[3]) {
  OxImage image;
  image.zeroImage(3, 0, width, height);
  // Integer division sends the odd row to the lower half: 48 rows split into 0 to 23 and 24 to 47,
  // while 5 rows would split into 2 and 3.
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        image.setMultibyteValue(x, y, c, y < height / 2 ? top[c] : bottom[c]);
  return image;
}

// Gives each test a hidden window of its own, plus helpers that look at the scene from inside (the
// count of image quads) and from outside (a captured frame).
class OxSGWindowImageBufferGui : public ::testing::Test {
protected:
  void SetUp() override { m_window.setHideWindow(true); }

  // Looks exactly two levels below the window's root and matches by node name, so a quad moved to
  // another depth or renamed would count as zero here.
  unsigned int quads() {
    unsigned int count = 0;
    osg::Group* root = m_window.getNode().get();
    for (unsigned int i = 0; i < root->getNumChildren(); ++i) {
      osg::Group* group = root->getChild(i)->asGroup();
      // asGroup gives null for a node that cannot hold children, and such a node has nothing to
      // search.
      if (!group) continue;
      for (unsigned int j = 0; j < group->getNumChildren(); ++j)
        if (group->getChild(j)->getName() == "Image Texture Quad") ++count;
    }
    return count;
  }

  /// One frame, rows from the top.
  OxImage frame() {
    OxImage image;
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void. After a failed capture the caller still gets an image, so tests check its width before
    // reading pixels.
    EXPECT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
    return image;
  }

  // Declared before the window, so it is built first and destroyed last and also covers what the
  // window prints while it is torn down.
  Ox::PrintCapture m_quiet;  // each texture load reports its name
  OxSGWindow m_window;
};

unsigned char const theRed[3] = {255, 0, 0};
unsigned char const theBlue[3] = {0, 0, 255};
unsigned char const theGreen[3] = {0, 255, 0};

}  // namespace

/// The same picture stored bottom row first, as GL reads it back.
OxImage bottomUp(OxImage const& image) {
  OxImage flipped;
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  flipped.zeroFlippedImage(3, 0, width, height);
  unsigned char* rows = flipped.flippedMultibytePointer();
  // Row y goes to stored row height - 1 - y. For 64 by 48 pixels the top row lands in stored row
  // 47, which starts at byte 47 * 64 * 3 = 9024.
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        rows[((height - 1 - y) * width + x) * 3 + c] = image.multibyteValue(x, y, c);
  return flipped;
}

TEST_F(OxSGWindowImageBufferGui, ShowsTheImageUprightOverTheWholeWindow) {
  OxImage const topDown = halves(64, 48, theRed, theBlue);
  struct Case {
    char const* name;
    OxImage image;
  };
  Case const cases[] = {{"rows from the top", topDown}, {"rows from the bottom", bottomUp(topDown)}};
  // Both storage orders go through the same window, so the second pass also shows that an existing
  // quad is reused and not doubled.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(m_window.setImageBuffer(c.image, false));
    unsigned int width, height;
    m_window.getWindowSize(width, height);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 48u);
    unsigned int const attributes = m_window.viewerAttribute();
    EXPECT_EQ(attributes & OxSGWindow::LIGHTING, 0u);
    EXPECT_NE(attributes & OxSGWindow::ORTHOGRAPHIC_UNIT_VIEW, 0u);
    EXPECT_EQ(quads(), 1u);

    OxImage const shown = frame();
    ASSERT_EQ(shown.imageWidth(), 64u);
    for (unsigned int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      // Rows 6 and 42 lie well away from the colour change at row 24, so filtering there cannot
      // blur the result. The points (1, 1) and (62, 46) sit one pixel inside opposite corners and
      // would miss the image if it left a border.
      EXPECT_NEAR(shown.multibyteValue(32, 6, k), theRed[k], 2);
      EXPECT_NEAR(shown.multibyteValue(32, 42, k), theBlue[k], 2);
      EXPECT_NEAR(shown.multibyteValue(1, 1, k), theRed[k], 2);
      EXPECT_NEAR(shown.multibyteValue(62, 46, k), theBlue[k], 2);
    }
  }
}

TEST_F(OxSGWindowImageBufferGui, LaterImagesReloadTheTextureOfTheOneQuad) {
  ASSERT_TRUE(m_window.setImageBuffer(halves(64, 48, theRed, theBlue), false));
  ASSERT_TRUE(m_window.setImageBuffer(halves(32, 32, theGreen, theGreen), false));
  unsigned int width, height;
  m_window.getWindowSize(width, height);
  EXPECT_EQ(width, 32u);
  EXPECT_EQ(height, 32u);
  EXPECT_EQ(quads(), 1u);
  OxImage const shown = frame();
  // This has to stop the test on a mismatch, since the statistics below walk a raw pointer as 32
  // by 32 pixels.
  ASSERT_EQ(shown.imageWidth(), 32u);
  OxImageStatistics const green = OxImageStatistics::of(shown.multibytePointer(), 32, 32, 3, {0, 255, 0}, 4);
  EXPECT_EQ(green.differingCount, 0u);

  // Once the scene is emptied the quad is gone for good: the image view
  // stays set, so the texture is reloaded but nothing shows it.
  m_window.deleteContents();
  m_window.loadScene();
  ASSERT_TRUE(m_window.setImageBuffer(halves(32, 32, theRed, theRed), false));
  EXPECT_EQ(quads(), 0u);
}
