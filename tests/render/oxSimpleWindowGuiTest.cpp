/*
 * Opens real windows, draws or shows known images in them and checks the pixels that come back.
 * Most checks follow one path: a pattern image goes to setImageBuffer, which opens and sizes the
 * window, renderSceneAndCaptureImage draws and reads it, and the capture is compared with a block
 * of the source. The GL queries between these steps act on whichever context is current, so the
 * order of opening, makeCurrent and closing matters. Other tests cover sharing a texture between
 * windows, and how long a displayed image stays, using recorded sleeps.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "render/oxSimpleWindow.h"
#include "render/oxTexture.h"
#include "sensCore/image/oxImageBlock.h"
#include "tests/render/oxRenderTestImages.h"
#include "tests/support/oxImageStatistics.h"

namespace {

/// A simple window that counts the calls of setWindowSize.
class OxSizeCountingWindow : public OxSimpleWindow {
public:
  // Counts and then forwards. As the function is virtual, calls that setImageBuffer makes from
  // inside the base class are counted too.
  bool setWindowSize(unsigned int width, unsigned int height) override {
    ++sizeCalls;
    return OxSimpleWindow::setWindowSize(width, height);
  }
  int sizeCalls = 0;
};

/// Whether `image` holds the block of `source` from (x, y), as RGB.
bool holdsBlockOf(OxImage& image, OxImage const& source, unsigned int x, unsigned int y, unsigned int width,
                  unsigned int height) {
  OxImage part;
  // Works on a copy, since the source is const and may have one or four bytes a pixel while the
  // comparison is made in RGB.
  OxImage rgb = source;
  rgb.convertSelfToRGB();
  // The corners of a block are inclusive: x = 10 with width 20 ends at 29. Width and height must
  // be at least 1, as the unsigned subtraction would otherwise leave the intended range. A block
  // that cannot be cut out counts as no match.
  return rgb.getSubimage(OxImageBlock(OxPixel(x, y), OxPixel(x + width - 1, y + height - 1)), part) &&
         image.approxEq(part, 2);
}

TEST(OxSimpleWindowGui, InitSetsTheFixedStateAndRenderClearsToBlack) {
  OxSimpleWindow window;
  window.setWindowSize(40, 30);
  // init is deliberately not called. The rendering opens the window and leaves its context
  // current, which the GL queries below depend on.
  ASSERT_TRUE(window.renderScene(false)) << "opens on demand";
  for (GLenum const capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_FOG, GL_ALPHA_TEST,
                                  GL_COLOR_MATERIAL, GL_DITHER, GL_STENCIL_TEST, GL_NORMALIZE}) {
    EXPECT_FALSE(glIsEnabled(capability)) << capability;
  }
  GLint shadeModel = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
  EXPECT_EQ(shadeModel, GL_FLAT);
  GLfloat clearColor[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  EXPECT_EQ(clearColor[3], 1.0f);

  // Something drawn is wiped by the next rendering.
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Only the pixels are meant to be spoilt, so the clear colour goes back to opaque black before
  // the next rendering.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(window.renderScene(false));
  std::vector<unsigned char> pixels = oxReadFrameBuffer(40, 30);
  EXPECT_EQ(OxImageStatistics::of(pixels.data(), 40, 30, 4, {0, 0, 0, 255}, 2).differingCount, 0u);

  // The unit square fills the window: a quad over its right half covers the
  // right half of the pixels.
  glColor3f(1.0f, 1.0f, 1.0f);
  glRectf(0.5f, 0.0f, 1.0f, 1.0f);
  pixels = oxReadFrameBuffer(40, 30);
  // The left edge lies at 0.5 x 40 = 20, so columns 20 to 39 differ, 600 of the 1200 pixels. All
  // 30 rows are covered, which puts the mean row at (0 + 29) / 2 = 14.5.
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), 40, 30, 4, {0, 0, 0, 255}, 8);
  EXPECT_NEAR(stats.differingFraction, 0.5, 0.01);
  EXPECT_EQ(stats.minX, 20u);
  EXPECT_EQ(stats.maxX, 39u);
  EXPECT_NEAR(stats.centroidY, 14.5, 0.01);

  // Resizing an open window has to bring the GL viewport along, or later drawing would still be
  // mapped to 40 x 30.
  EXPECT_TRUE(window.setWindowSize(20, 10));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 20);
  EXPECT_EQ(viewport[3], 10);
}

}  // namespace

namespace {

TEST(OxSimpleWindowGui, AShownImageIsCapturedBackUprightIntoItsFlippedCopyAndMirroredOtherwise) {
  // Both sides are odd, and an RGB row takes 61 x 3 = 183 bytes, not a multiple of 4. Row padding
  // that was not accounted for would shear the picture.
  OxImage const image = oxPatternImage(3, 61, 47);
  OxSimpleWindow window;
  ASSERT_TRUE(window.setImageBuffer(image, true));
  unsigned int width = 0;
  unsigned int height = 0;
  window.getWindowSize(width, height);
  EXPECT_EQ(width, 61u);
  EXPECT_EQ(height, 47u);

  OxImage capture;
  ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
  EXPECT_TRUE(capture.needToCopyFromFlipped());
  EXPECT_TRUE(holdsBlockOf(capture, image, 0, 0, 61, 47));

  OxImage mirrored;
  // With 0 in place of 8 no flipped copy is made, and the rows stay in the order in which GL
  // delivers them.
  ASSERT_TRUE(window.renderSceneAndCaptureImage(mirrored, 0, nullptr));
  EXPECT_FALSE(mirrored.needToCopyFromFlipped());
  unsigned int differing = 0;
  for (unsigned int y = 0; y < 47; ++y) {
    for (unsigned int x = 0; x < 61; ++x) {
      // Row y of the capture is row 46 - y of the source, so row 0 matches row 46. Mismatches are
      // summed up so that a failure prints one number instead of thousands of lines.
      differing += mirrored.multibyteValue(x, y, 1) != image.multibyteValue(x, 46 - y, 1);
    }
  }
  EXPECT_EQ(differing, 0u) << "GL's rows arrive bottom first";

  // An image that already has four bytes a pixel keeps them.
  OxImage rgba(4, 0, 61, 47);
  ASSERT_TRUE(window.renderSceneAndCaptureImage(rgba, 8, nullptr));
  EXPECT_EQ(rgba.multibytesPerValue(), 4u);
  EXPECT_EQ(rgba.multibyteValue(10, 20, 2), image.multibyteValue(10, 20, 2));
}

TEST(OxSimpleWindowGui, CaptureBlocksAreClippedToTheWindow) {
  OxImage const image = oxPatternImage(4, 61, 47);
  OxSimpleWindow window;
  ASSERT_TRUE(window.setImageBuffer(image, true));
  // The expected sizes follow from inclusive corners cut at column 60 and row 46. "past both"
  // keeps columns 55 to 60 and rows 30 to 46, hence 6 x 17.
  struct Case {
    char const* name;
    unsigned int left, top, right, bottom;
    unsigned int width, height;
  } const cases[] = {
      {"inside", 10, 5, 29, 14, 20, 10},
      {"past the right edge keeps its height", 50, 10, 80, 19, 11, 10},
      {"past the bottom edge", 5, 40, 14, 60, 10, 7},
      {"past both", 55, 30, 200, 300, 6, 17},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a size and a pixel layout that fit none of the cases, so the capture has to
    // change both.
    OxImage capture(1, 0, 5, 5);
    OxImageBlock const block(OxPixel(c.left, c.top), OxPixel(c.right, c.bottom));
    ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, &block));
    EXPECT_EQ(capture.multibytesPerValue(), 3u) << "one byte a pixel becomes three";
    EXPECT_EQ(capture.imageWidth(), c.width);
    EXPECT_EQ(capture.imageHeight(), c.height);
    EXPECT_TRUE(holdsBlockOf(capture, image, c.left, c.top, c.width, c.height));
  }
  Ox::PrintCapture messages;
  OxImage untouched(3, 0, 2, 2);
  // The blocks begin at column 61 and at row 47, the first ones beyond the window, so an edge test
  // that is off by one would let them through.
  for (OxImageBlock const& outside :
       {OxImageBlock(OxPixel(61, 0), OxPixel(70, 10)), OxImageBlock(OxPixel(0, 47), OxPixel(10, 50))}) {
    EXPECT_FALSE(window.renderSceneAndCaptureImage(untouched, 8, &outside));
  }
  EXPECT_EQ(untouched.imageWidth(), 2u);
  EXPECT_NE(messages.text().find("nothing of the block lies in the 61 x 47 window"), std::string::npos);
}

TEST(OxSimpleWindowGui, AnImageOfTheWindowsSizeDoesNotResizeIt) {
  OxSizeCountingWindow window;
  OxImage const image = oxPatternImage(3, 20, 10);
  ASSERT_TRUE(window.setImageBuffer(image, false));
  EXPECT_EQ(window.sizeCalls, 1);
  // The image is a temporary that is gone before the rendering below, so the window must not
  // depend on the caller's pixels.
  ASSERT_TRUE(window.setImageBuffer(oxPatternImage(1, 20, 10), false));
  EXPECT_EQ(window.sizeCalls, 1);
  OxImage capture;
  ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
  EXPECT_EQ(capture.multibyteValue(3, 4, 0), capture.multibyteValue(3, 4, 2)) << "grey shows as grey";
  // 7 x 3 + 13 x 4 = 73, the value of the single channel, which must arrive in red unchanged.
  EXPECT_EQ(capture.multibyteValue(3, 4, 0), (7 * 3 + 13 * 4) % 256);
}

TEST(OxSimpleWindowGui, AShownCopyOfATextureLeavesItWhenTheWindowCloses) {
  OxSimpleWindow owner;
  owner.setWindowSize(8, 8);
  ASSERT_TRUE(owner.init());
  OxImage const image = oxPatternImage(3, 33, 17);
  OxTexture texture;
  owner.makeCurrent();
  ASSERT_TRUE(texture.loadFromImage(image, OxTextureParameters()));

  {
    OxSimpleWindow viewer;
    // Comes before setImageBuffer, which opens the window: GLX takes the context to share with
    // when a new context is created.
    viewer.share(&owner);
    ASSERT_TRUE(viewer.setImageBuffer(texture, true));
    unsigned int width = 0;
    unsigned int height = 0;
    viewer.getWindowSize(width, height);
    EXPECT_EQ(width, 33u);
    OxImage capture;
    ASSERT_TRUE(viewer.renderSceneAndCaptureImage(capture, 8, nullptr));
    EXPECT_TRUE(holdsBlockOf(capture, image, 0, 0, 33, 17));
    // Closing takes the viewer's context and its own texture away while the caller's texture is
    // still held by the owner.
    viewer.closeWindow();
  }
  // glIsTexture asks the current context, so the owner's has to be current again.
  owner.makeCurrent();
  EXPECT_TRUE(glIsTexture(texture.id())) << "the window held a copy, not the texture";

  OxSimpleWindow other;
  EXPECT_FALSE(other.setImageBuffer(OxTexture(), false)) << "a texture without a name";
}

TEST(OxSimpleWindowGui, DisplayImageShowsForTheTruncatedMilliseconds) {
  OxImage const image = oxPatternImage(3, 16, 16);
  // 0.4 ms truncates to a sleep of 0 ms, yet the duration is positive and the call succeeds. Zero
  // and negative durations are refused below.
  EXPECT_TRUE(OxSimpleWindow::displayImage(image, 0.0004, "OxSimpleWindow", 0, 0));
  EXPECT_EQ(OxWindow::getWindow(), nullptr) << "the window is gone";
  EXPECT_FALSE(OxSimpleWindow::displayImage(image, 0.0, "OxSimpleWindow", 0, 0));
  EXPECT_FALSE(OxSimpleWindow::displayImage(image, -1.0, "", 0, 0));
}

TEST(OxSimpleWindowGui, DisplayImageSleepsAsLongAsOneSleepCanForDurationsBeyondIt) {
  // Milliseconds past the 32 bits of a sleep used to wrap (5e6 s slept
  // 705032704 ms, infinity not at all).
  struct Case {
    char const* name;
    double seconds;
    unsigned int sleptMs;
  };
  double const inf = std::numeric_limits<double>::infinity();
  // A sleep holds at most UINT_MAX = 4294967295 ms, about 49.7 days. 4294967 s gives 4294967000 ms
  // and just fits, 5e6 s gives 5000000000 ms and is cut to the maximum, and 1.5 ms truncates to 1.
  Case const cases[] = {{"short", 0.0015, 1u},
                        {"fits", 4294967.0, 4294967000u},
                        {"58 days", 5e6, UINT_MAX},
                        {"infinite", inf, UINT_MAX}};
  OxImage const image = oxPatternImage(3, 8, 8);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before the call, so that it holds the sleeps of that case alone.
    Ox::SleepRecord const record;
    EXPECT_TRUE(OxSimpleWindow::displayImage(image, c.seconds, "OxSimpleWindow", 0, 0));
    // The list must have exactly one entry: a long duration is not made up of several sleeps.
    EXPECT_EQ(record.calls(), std::vector<unsigned int>{c.sleptMs});
  }
}

TEST(OxSimpleWindowGui, SelfTestShowsAndCapturesTheDotTarget) {
  // Has to outlive the self test, which finds its dot target through the data folder set here.
  OxCalibrationTargetFolder const folder;
  ASSERT_TRUE(folder.ready());
  OxSimpleWindow const window;
  EXPECT_TRUE(window.selfTest());
}

}  // namespace
