// The texture cache with real windows: one entry per context, contexts
// shared between windows, and the image's own size whatever the context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <osg/Texture2D>

#include "rendCore/scene/oxSGTexture.h"
#include "render/oxSimpleWindow.h"
#include "tests/rendCore/oxRendCoreTestImages.h"

namespace {

class OxSGTextureGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_file = m_folder.writeImage("pattern.bmp", 300, 200);
    ASSERT_FALSE(m_file.empty());
    for (OxSimpleWindow* window : {&m_first, &m_second}) {
      window->setWindowSize(16, 16);
      window->setHideWindow(true);
    }
  }
  void TearDown() override {
    OxSGTexture::removeTexturesFromContext(&m_first);
    m_second.closeWindow();
    OxSGTexture::removeTexturesFromContext(&m_second);
  }

  bool loadIn(OxSimpleWindow& window, OxSGTexture& texture) {
    window.makeCurrent();
    return texture.loadFromFile(m_file, OxTextureParameters(), OxImage::BottomUp);
  }

  OxTestImageFolder m_folder;
  std::string m_file;
  OxSimpleWindow m_first;
  OxSimpleWindow m_second;
};

}  // namespace

TEST_F(OxSGTextureGui, OneTexturePerWindowAndItsImagesOwnSize) {
  ASSERT_TRUE(m_first.init());
  ASSERT_TRUE(m_second.init());
  OxSGTexture a, b, c;
  ASSERT_TRUE(loadIn(m_first, a));
  ASSERT_TRUE(loadIn(m_first, b));
  ASSERT_TRUE(loadIn(m_second, c));
  EXPECT_EQ(b.getTexture(), a.getTexture());
  EXPECT_NE(c.getTexture(), a.getTexture());
  OxSGTexture copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_FALSE(c == a);

  auto const* texture = dynamic_cast<osg::Texture2D const*>(a.getTexture());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getTextureWidth(), 300);
  EXPECT_EQ(texture->getTextureHeight(), 200);
  EXPECT_EQ(a.width(), 300u);
  EXPECT_EQ(a.height(), 200u);
  float coords[4] = {0};
  ASSERT_TRUE(a.textureCoords(coords));
  EXPECT_EQ(coords[2], 1.0f);
  EXPECT_EQ(texture->getImage()->s(), 300);
}

TEST_F(OxSGTextureGui, ClosingAWindowForgetsItsTexturesUnlessItSharesItsContext) {
  ASSERT_TRUE(m_second.share(&m_first));
  ASSERT_TRUE(m_first.init());
  ASSERT_TRUE(m_second.init());
  ASSERT_TRUE(m_second.getShare());
  OxSGTexture before, after;
  ASSERT_TRUE(loadIn(m_second, before));
  OxSGTexture::removeTexturesFromContext(&m_second);
  ASSERT_TRUE(loadIn(m_second, after));
  EXPECT_EQ(after.getTexture(), before.getTexture());

  OxSGTexture firstBefore, firstAfter;
  ASSERT_TRUE(loadIn(m_first, firstBefore));
  OxSGTexture::removeTexturesFromContext(&m_first);
  ASSERT_TRUE(loadIn(m_first, firstAfter));
  EXPECT_NE(firstAfter.getTexture(), firstBefore.getTexture());
}
