/*
 * Exercises the texture holder with no window open, so results are read from the OSG objects and
 * their images and not from GL. The plain tests size a holder with calculatePOT and then call
 * load, which builds the texture and its state set from that size. The fixture's tests go through
 * loadFromFile and its cache, where window, file, parameters and row order together choose the
 * entry. They compare texture pointers to tell a cache hit from a fresh read, and the fixture
 * empties the null window's entries after each test.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <osg/Image>
#include <osg/TexEnv>
#include <osg/Texture2D>
#include <osg/TextureRectangle>
#include <vector>

#include "foundCore/oxPrint.h"
#include "rendCore/scene/oxSGTexture.h"
#include "render/oxWindow.h"
#include "tests/rendCore/oxRendCoreTestImages.h"

namespace {

// Two results differ in the minifying filter alone, so a test that varies it changes one part of
// the cache key. The decal mode differs from the modulate mode of an untouched holder, which shows
// that the parameters reached the environment.
OxTextureParameters filtered(unsigned int minFilter) {
  OxTextureParameters parameters;
  parameters.setMinFilterType(minFilter);
  parameters.setMagFilterType(GL_NEAREST);
  parameters.setApplyType(GL_DECAL);
  return parameters;
}

// Call it after a successful load: getState is null before that. The result is null if unit 0 has
// no texture environment.
osg::TexEnv const* environmentOf(OxSGTexture& texture) {
  return dynamic_cast<osg::TexEnv const*>(
      texture.getState()->getTextureAttribute(0, osg::StateAttribute::TEXENV));
}

/// Loads from files while no window is current (the cache key's window is
/// null) and forgets those loads afterwards.
class OxSGTextureCache : public ::testing::Test {
protected:
  void SetUp() override {
    // With a window current the loads would be cached under that window, and TearDown, which
    // clears the null window's entries, would miss them.
    ASSERT_EQ(OxWindow::getWindow(), nullptr);
    m_file = m_folder.writeImage("pattern.bmp", 8, 4);
    ASSERT_FALSE(m_file.empty());
  }
  void TearDown() override { OxSGTexture::removeTexturesFromContext(nullptr); }

  OxTestImageFolder m_folder;
  std::string m_file;
};

}  // namespace

TEST(OxSGTexture, EmptyLoadMakesATextureOfTheStoredSizeWithItsState) {
  OxSGTexture texture;
  EXPECT_EQ(texture.getState(), nullptr);
  EXPECT_EQ(texture.getTexture(), nullptr);
  // The size has to be stored before load, which takes no dimensions of its own. Both sides are
  // powers of two already, so they stay 4 and 2.
  ASSERT_TRUE(texture.calculatePOT(4, 2));
  ASSERT_TRUE(texture.load(nullptr, 0));
  auto const* texture2D = dynamic_cast<osg::Texture2D*>(texture.getTexture());
  ASSERT_NE(texture2D, nullptr);
  EXPECT_EQ(texture2D->getTextureWidth(), 4);
  EXPECT_EQ(texture2D->getTextureHeight(), 2);
  // The image is there to carry the size and format, but has no pixels behind it.
  ASSERT_NE(texture2D->getImage(), nullptr);
  EXPECT_EQ(texture2D->getImage()->data(), nullptr);
  // With this hint on, OSG would rescale an image of another size to powers of two when applying
  // it.
  EXPECT_FALSE(texture2D->getResizeNonPowerOfTwoHint());
  ASSERT_NE(texture.getState(), nullptr);
  // OSG keeps the attribute and its mode apart: the texture must be attached to unit 0 and
  // texturing switched on there as well.
  EXPECT_EQ(texture.getState()->getTextureAttribute(0, osg::StateAttribute::TEXTURE), texture2D);
  EXPECT_EQ(texture.getState()->getTextureMode(0, GL_TEXTURE_2D), osg::StateAttribute::ON);
  ASSERT_NE(environmentOf(texture), nullptr);
  EXPECT_EQ(environmentOf(texture)->getMode(), osg::TexEnv::MODULATE);
  EXPECT_EQ(texture2D->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR);
  EXPECT_EQ(texture2D->getWrap(osg::Texture::WRAP_S), osg::Texture::REPEAT);
}

TEST(OxSGTexture, CopiesPixelsOfTheStoredSize) {
  OxSGTexture texture;
  ASSERT_TRUE(texture.calculatePOT(4, 2));
  std::vector<unsigned char> pixels(4 * 2 * 3);
  // The largest value is 23 * 5 = 115, so no byte wraps and each of the 24 differs from the
  // others.
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<unsigned char>(k * 5);
  ASSERT_TRUE(texture.load(pixels.data(), static_cast<unsigned int>(pixels.size())));
  osg::Image const* image = texture.getTexture()->getImage(0);
  EXPECT_EQ(image->s(), 4);
  EXPECT_EQ(image->t(), 2);
  EXPECT_EQ(image->getPixelFormat(), static_cast<GLenum>(GL_RGB));
  EXPECT_EQ(image->getDataType(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
  // The image owns a copy, so the caller may free or change its pixels after load.
  ASSERT_NE(image->data(), pixels.data());
  EXPECT_EQ(std::vector<unsigned char>(image->data(), image->data() + pixels.size()), pixels);

  OxSGTexture floats;
  // The conversion is chosen before load, which is where the pixels are turned into floats.
  floats.setPerformFloatConversion(true);
  ASSERT_TRUE(floats.calculatePOT(4, 2));
  ASSERT_TRUE(floats.load(pixels.data(), static_cast<unsigned int>(pixels.size())));
  osg::Texture const* sgTexture = floats.getTexture();
  EXPECT_EQ(sgTexture->getImage(0)->getDataType(), static_cast<GLenum>(GL_FLOAT));
  // Byte 5 held 5 * 5 = 25 and comes out as 25.0, not scaled to the range 0 to 1.
  EXPECT_EQ(reinterpret_cast<float const*>(sgTexture->getImage(0)->data())[5], 25.0f);
  // OSG then keeps the internal format set on the texture and does not derive one from the image.
  EXPECT_EQ(sgTexture->getInternalFormatMode(), osg::Texture::USE_USER_DEFINED_FORMAT);
  EXPECT_EQ(sgTexture->getSourceType(), static_cast<GLenum>(GL_FLOAT));
  // OSG may drop the image once it is uploaded, so its pixels can be counted on only before the
  // texture is applied.
  EXPECT_TRUE(sgTexture->getUnRefImageDataAfterApply());
}

TEST(OxSGTexture, RefusesWhatItCannotBuild) {
  Ox::PrintCapture capture;
  OxSGTexture wrongType;
  OxTextureParameters volume;
  volume.setTextureType(GL_TEXTURE_3D);
  wrongType.setTextureParameters(volume);
  // The type is refused before anything is built, so the holder still has neither texture nor
  // state.
  EXPECT_FALSE(wrongType.load(nullptr, 0));
  EXPECT_EQ(capture.text(), "Invalid texture type\n");
  EXPECT_EQ(wrongType.getTexture(), nullptr);
  EXPECT_EQ(wrongType.getState(), nullptr);

  // Fewer bytes than 4 x 2 RGB pixels would have the upload read past them.
  capture.clear();
  OxSGTexture shortData;
  ASSERT_TRUE(shortData.calculatePOT(4, 2));
  unsigned char const pixels[10] = {0};
  EXPECT_FALSE(shortData.load(pixels, sizeof(pixels)));
  EXPECT_EQ(capture.text(), "OxSGTexture::load - 10 bytes of pixels given, 24 needed.\n");
  EXPECT_EQ(capture.lastType(), 4);
}

// GL does not allow the repeat mode on rectangle textures, so the load has to replace it. The
// first assertion makes sure that the parameters really ask for repeat; otherwise the clamping
// would prove nothing.
TEST(OxSGTexture, RectangleTexturesClampWhereTheParametersRepeat) {
  OxTextureParameters rectangle;
  rectangle.setTextureType(GL_TEXTURE_RECTANGLE_ARB);
  ASSERT_EQ(rectangle.wrapType(), static_cast<unsigned int>(GL_REPEAT));
  OxSGTexture texture;
  texture.setTextureParameters(rectangle);
  ASSERT_TRUE(texture.calculatePOT(4, 2));
  ASSERT_TRUE(texture.load(nullptr, 0));
  osg::Texture const* sgTexture = texture.getTexture();
  ASSERT_NE(dynamic_cast<osg::TextureRectangle const*>(sgTexture), nullptr);
  EXPECT_EQ(sgTexture->getWrap(osg::Texture::WRAP_S), osg::Texture::CLAMP_TO_EDGE);
  EXPECT_EQ(sgTexture->getWrap(osg::Texture::WRAP_T), osg::Texture::CLAMP_TO_EDGE);
}

TEST(OxSGTexture, CopiesShareTheSceneGraphTexture) {
  OxSGTexture texture;
  ASSERT_TRUE(texture.calculatePOT(4, 2));
  ASSERT_TRUE(texture.load(nullptr, 0));
  OxSGTexture copy(texture);
  EXPECT_TRUE(copy == texture);
  EXPECT_EQ(copy.getTexture(), texture.getTexture());
  EXPECT_EQ(copy.getState(), texture.getState());
  // Same size and same default parameters, but a texture of its own: equality goes by the shared
  // texture, not by equal settings.
  OxSGTexture other;
  ASSERT_TRUE(other.calculatePOT(4, 2));
  ASSERT_TRUE(other.load(nullptr, 0));
  EXPECT_FALSE(other == texture);
  other = texture;
  EXPECT_TRUE(other == texture);

  // The setters act on the existing scene-graph texture and do not make a new one, so this pointer
  // stays good and copies of the holder see the new size too.
  auto* texture2D = static_cast<osg::Texture2D*>(texture.getTexture());
  texture.setWidth(4);
  EXPECT_EQ(texture2D->getTextureWidth(), 4);
  texture.setWidth(16);
  texture.setHeight(8);
  EXPECT_EQ(texture2D->getTextureWidth(), 16);
  EXPECT_EQ(texture2D->getTextureHeight(), 8);
  // The holder's own width is still the 4 given to calculatePOT, although the scene-graph texture
  // is now 16 wide.
  EXPECT_EQ(texture.width(), 4u);
}

TEST_F(OxSGTextureCache, SecondLoadInTheSameContextSharesTheTexture) {
  OxSGTexture first, second;
  ASSERT_TRUE(first.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  ASSERT_TRUE(second.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  ASSERT_NE(first.getTexture(), nullptr);
  EXPECT_EQ(second.getTexture(), first.getTexture());
  // A cache hit must still fill in the second holder's size and parameters, not just its texture
  // pointer.
  EXPECT_EQ(second.width(), 8u);
  EXPECT_EQ(second.height(), 4u);
  EXPECT_EQ(second.textureParameters(), first.textureParameters());
  // Each holder has a state set and an environment of its own.
  EXPECT_NE(second.getState(), first.getState());
  EXPECT_NE(environmentOf(second), environmentOf(first));
  // The environment is not part of the shared texture, so it has to be built from the parameters
  // on a cache hit as well.
  EXPECT_EQ(environmentOf(second)->getMode(), osg::TexEnv::DECAL);
  EXPECT_EQ(first.getTexture()->getImage(0)->s(), 8);
}

// A load with other parameters leaves the texture of the first holder as it
// was loaded.
TEST_F(OxSGTextureCache, ParametersArePartOfTheKey) {
  OxSGTexture nearest, linear;
  ASSERT_TRUE(nearest.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  ASSERT_TRUE(linear.loadFromFile(m_file, filtered(GL_LINEAR), OxImage::BottomUp));
  EXPECT_NE(linear.getTexture(), nearest.getTexture());
  // Checked after the second load: with one shared texture the linear filter would have replaced
  // the nearest one here.
  EXPECT_EQ(nearest.getTexture()->getFilter(osg::Texture::MIN_FILTER), osg::Texture::NEAREST);
  EXPECT_EQ(linear.getTexture()->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR);

  // A holder that hits the cache after loading something else takes the
  // cached look; it does not push its earlier parameters onto the texture.
  OxSGTexture reused;
  // The first load hits the linear entry, the second the nearest one. Both textures must come
  // through with the filter they were made with.
  ASSERT_TRUE(reused.loadFromFile(m_file, filtered(GL_LINEAR), OxImage::BottomUp));
  ASSERT_TRUE(reused.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  EXPECT_EQ(reused.getTexture(), nearest.getTexture());
  EXPECT_EQ(nearest.getTexture()->getFilter(osg::Texture::MIN_FILTER), osg::Texture::NEAREST);
  EXPECT_EQ(linear.getTexture()->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR);
}

// The same file in the other row order is another texture: sharing one
// would show the later holder's image upside down.
TEST_F(OxSGTextureCache, RowOrderIsPartOfTheKey) {
  OxSGTexture bottomUp, topDown;
  ASSERT_TRUE(bottomUp.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  ASSERT_TRUE(topDown.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::TopDown));
  ASSERT_NE(topDown.getTexture(), bottomUp.getTexture());
  EXPECT_EQ(bottomUp.orientation(), OxImage::BottomUp);
  EXPECT_EQ(topDown.orientation(), OxImage::TopDown);
  osg::Image const* const up = bottomUp.getTexture()->getImage(0);
  osg::Image const* const down = topDown.getTexture()->getImage(0);
  ASSERT_TRUE(up && down && up->data() && down->data());
  ASSERT_EQ(up->t(), 4);
  std::size_t const rowBytes = up->getRowSizeInBytes();
  // With four rows, row 0 of one image is row 3 of the other.
  EXPECT_EQ(std::memcmp(up->data(0, 0), down->data(0, 3), rowBytes), 0) << "the rows in reverse order";
  // Guards against a pattern whose rows are alike, for which the comparison above would hold
  // without any reversal.
  EXPECT_NE(std::memcmp(up->data(0, 0), down->data(0, 0), rowBytes), 0);
}

TEST_F(OxSGTextureCache, ForgottenTexturesAreReadAgain) {
  OxSGTexture first, second;
  ASSERT_TRUE(first.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  OxSGTexture::removeTexturesFromContext(nullptr);
  ASSERT_TRUE(second.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  // The first holder keeps its texture alive, so a different pointer really means a second read.
  EXPECT_NE(second.getTexture(), first.getTexture());
}

TEST_F(OxSGTextureCache, AnUnreadableFileIsNotCachedAndKeepsTheHoldersTexture) {
  OxSGTexture texture;
  ASSERT_TRUE(texture.loadFromFile(m_file, filtered(GL_NEAREST), OxImage::BottomUp));
  osg::Texture* const loaded = texture.getTexture();
  Ox::PrintCapture capture;
  EXPECT_FALSE(texture.loadFromFile(m_file + ".missing", filtered(GL_NEAREST), OxImage::BottomUp));
  EXPECT_NE(capture.text().find("Can't read file"), std::string::npos);
  EXPECT_EQ(texture.getTexture(), loaded);
  // A second attempt with a fresh holder: had the failure left an entry behind, this load would
  // find it and succeed.
  OxSGTexture again;
  EXPECT_FALSE(again.loadFromFile(m_file + ".missing", filtered(GL_NEAREST), OxImage::BottomUp));
  EXPECT_EQ(again.getTexture(), nullptr);
}
