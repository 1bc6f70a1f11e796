#include <GL/gl.h>
#include <gtest/gtest.h>

#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "tests/support/oxImageStatistics.h"

namespace {

TEST(OxSimpleWindowGui, InitSetsTheFixedStateAndRenderClearsToBlack) {
  OxSimpleWindow window;
  window.setWindowSize(40, 30);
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
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(window.renderScene(false));
  std::vector<unsigned char> pixels = oxReadFrameBuffer(40, 30);
  EXPECT_EQ(OxImageStatistics::of(pixels.data(), 40, 30, 4, {0, 0, 0, 255}, 2).differingCount, 0u);

  // The unit square fills the window: a quad over its right half covers the
  // right half of the pixels.
  glColor3f(1.0f, 1.0f, 1.0f);
  glRectf(0.5f, 0.0f, 1.0f, 1.0f);
  pixels = oxReadFrameBuffer(40, 30);
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), 40, 30, 4, {0, 0, 0, 255}, 8);
  EXPECT_NEAR(stats.differingFraction, 0.5, 0.01);
  EXPECT_EQ(stats.minX, 20u);
  EXPECT_EQ(stats.maxX, 39u);
  EXPECT_NEAR(stats.centroidY, 14.5, 0.01);

  EXPECT_TRUE(window.setWindowSize(20, 10));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 20);
  EXPECT_EQ(viewport[3], 10);
}

}  // namespace
