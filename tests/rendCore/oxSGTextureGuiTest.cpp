// The texture cache with real windows: one entry per context, contexts
// shared between windows, and the image's own size whatever the context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <osg/State>
#include <osg/Texture2D>
#include <vector>

#include "rendCore/scene/oxSGTexture.h"
#include "render/oxSimpleWindow.h"
#include "tests/rendCore/oxRendCoreTestImages.h"

namespace {

// Gives each test a 300 x 200 image, neither side a power of two, and two small hidden windows.
// Neither window is initialised here, because a test that shares contexts has to call share before
// init.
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
  // The cache belongs to no single holder, so entries left under these windows could be matched by
  // a later test whose windows get the same addresses.
  void TearDown() override {
    OxSGTexture::removeTexturesFromContext(&m_first);
    m_second.closeWindow();
    OxSGTexture::removeTexturesFromContext(&m_second);
  }

  // The window must be current before the load, since the load takes the current window into its
  // cache key. File, parameters and row order are the same on each call, so two loads can differ
  // by context alone.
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
  // Rounding up to powers of two would have given 512 x 256 here.
  EXPECT_EQ(texture->getTextureWidth(), 300);
  EXPECT_EQ(texture->getTextureHeight(), 200);
  EXPECT_EQ(a.width(), 300u);
  EXPECT_EQ(a.height(), 200u);
  // A coordinate of 1 means the image fills its texture; padded to 512 texels it would end at 300
  // / 512, about 0.59.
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
  // The second window draws in the first one's context, so removing its textures must leave the
  // entry in place, and the reload finds the same texture.
  OxSGTexture::removeTexturesFromContext(&m_second);
  ASSERT_TRUE(loadIn(m_second, after));
  EXPECT_EQ(after.getTexture(), before.getTexture());

  OxSGTexture firstBefore, firstAfter;
  ASSERT_TRUE(loadIn(m_first, firstBefore));
  // For the first window the removal does take effect. firstBefore still holds the old texture, so
  // the new one cannot turn up at the same address.
  OxSGTexture::removeTexturesFromContext(&m_first);
  ASSERT_TRUE(loadIn(m_first, firstAfter));
  EXPECT_NE(firstAfter.getTexture(), firstBefore.getTexture());
}

// The scene-graph texture of a file goes up into the current context at the
// image's own size, with the pixels of the file.
TEST_F(OxSGTextureGui, UploadsTheImageAtItsOwnSize) {
  ASSERT_TRUE(m_first.init());
  OxSGTexture texture;
  ASSERT_TRUE(loadIn(m_first, texture));
  osg::ref_ptr<osg::State> state = new osg::State;
  state->setContextID(0);
  // OSG consults the context's extensions while applying a texture, so they are set up before
  // apply, with the window made current by loadIn.
  state->initializeExtensionProcs();
  texture.getTexture()->apply(*state);
  osg::Texture::TextureObject const* object = texture.getTexture()->getTextureObject(0);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(glIsTexture(object->id()));
  glBindTexture(GL_TEXTURE_2D, object->id());
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  std::vector<unsigned char> texels(300 * 200 * 3);
  // Rows are read without padding, which the index 3 * x + c and the buffer size rely on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  // The file's pattern, rows in either order: channel c of (x, y) is
  // (7 x + 13 y + 60 c) mod 256; row 0 of the texture holds one of its ends.
  unsigned int const x = 5, c = 1;
  // Byte 3 * 5 + 1 = 16 of the first row. With y = 0 the pattern gives 35 + 60 = 95; with y = 199
  // it gives 2682 mod 256 = 122.
  unsigned char const texel = texels[3 * x + c];
  EXPECT_TRUE(texel == (7 * x + 60 * c) % 256 || texel == (7 * x + 13 * 199 + 60 * c) % 256);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The GL object is released while its context is still current and the state still exists.
  texture.getTexture()->releaseGLObjects(state.get());
}
