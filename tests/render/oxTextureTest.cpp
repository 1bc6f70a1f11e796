// Textures and their parameters without a context: the storage and format
// decisions for capability masks described through the driver seam.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxTexture.h"
#include "render/oxTextureParameters.h"
#include "tests/render/oxRenderTestDoubles.h"

namespace {

using PixelFormat = OxTextureParameters::PixelFormat;

/// A context of GL 2.1 with these extensions; no GL call is made.
class OxTextureMask : public ::testing::Test {
protected:
  // Installs a GL 2.1 driver with the given extension string and runs OxGL::init(), so that the
  // capability mask follows it. Tests may call it again to switch to another context description,
  // as the loops below do. The assertion only leaves this helper: a test goes on after a failed
  // init, though it is marked as failed.
  void describe(char const* extensions) {
    m_driver.install("2.1", extensions);
    ASSERT_TRUE(OxGL::init());
  }
  OxFakeGLDriver m_driver;
};

TEST_F(OxTextureMask, PowerOfTwoContentKeepsItsSizeWhateverTheContextOffers) {
  describe("");
  OxTexture texture;
  // Both sizes are powers of two already, so no extension is needed; true means that the size was
  // kept.
  EXPECT_TRUE(texture.calculatePOT(256, 128));
  EXPECT_EQ(texture.width(), 256u);
  EXPECT_EQ(texture.height(), 128u);
  float coords[4] = {};
  texture.textureCoords(coords);
  EXPECT_EQ(coords[2], 1.0f);
  EXPECT_EQ(texture.textureParameters().pixelFormat(), GL_RGB) << "an unchosen pixel format becomes RGB";
  EXPECT_EQ(texture.textureParameters().internalFormat(), GL_RGB);
}

TEST_F(OxTextureMask, OtherSizesUseNonPowerOfTwoStorageThenRectanglesThenPadding) {
  // One context and request, with the storage expected for 300 x 200 content. A requested value of
  // 0 leaves the choice of target to the texture, and the extents are the far texture coordinates.
  struct Case {
    char const* name;
    char const* extensions;
    unsigned int requested;
    bool unchanged;
    unsigned int width, height, target;
    float sExtent, tExtent;
  } const cases[] = {
      {"non-power-of-two", "GL_ARB_texture_non_power_of_two", 0, true, 300, 200, GL_TEXTURE_2D, 1, 1},
      {"rectangle", "GL_ARB_texture_rectangle", 0, true, 300, 200, GL_TEXTURE_RECTANGLE_ARB, 300, 200},
      {"NV rectangle", "GL_NV_texture_rectangle", 0, true, 300, 200, GL_TEXTURE_RECTANGLE_ARB, 300, 200},
      {"neither", "", 0, false, 512, 256, GL_TEXTURE_2D, 0.5859375f, 0.78125f},
      {"2-D requested without non-power-of-two", "GL_ARB_texture_rectangle", GL_TEXTURE_2D, false, 512, 256,
       GL_TEXTURE_2D, 0.5859375f, 0.78125f},
      {"rectangle requested", "GL_ARB_texture_non_power_of_two GL_ARB_texture_rectangle",
       GL_TEXTURE_RECTANGLE_ARB, true, 300, 200, GL_TEXTURE_RECTANGLE_ARB, 300, 200},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    describe(c.extensions);
    OxTexture texture;
    // An explicit request beats the texture's own choice. The last case gets a rectangle although
    // 2-D storage of any size is on offer, and the 2-D request is padded rather than moved to the
    // rectangle target that the context has.
    if (c.requested) {
      OxTextureParameters parameters;
      parameters.setTextureType(c.requested);
      texture.setTextureParameters(parameters);
    }
    // Padding goes to the next powers of two, 300 to 512 and 200 to 256, so the content covers
    // 300/512 = 0.5859375 by 200/256 = 0.78125 of the storage. These fractions are exact in
    // binary, which allows plain equality below. Rectangle targets take coordinates in texels, so
    // there the extents are 300 and 200.
    EXPECT_EQ(texture.calculatePOT(300, 200), c.unchanged);
    EXPECT_EQ(texture.width(), c.width);
    EXPECT_EQ(texture.height(), c.height);
    EXPECT_EQ(texture.textureType(), c.target);
    // The first pair holds s and t at the left and bottom of the quad, the second pair those at
    // the right and top.
    float coords[4] = {};
    texture.textureCoords(coords);
    EXPECT_EQ(coords[0], 0.0f);
    EXPECT_EQ(coords[2], c.sExtent);
    EXPECT_EQ(coords[1], c.tExtent) << "top-down rows: the bottom of the quad takes the far t";
    EXPECT_EQ(coords[3], 0.0f);
    // Bottom-up rows exchange the two t values, so the bottom of the quad now takes 0.
    texture.setOrientation(OxImage::BottomUp);
    texture.textureCoords(coords);
    EXPECT_EQ(coords[1], 0.0f);
    EXPECT_EQ(coords[3], c.tExtent);
  }
}

TEST(OxTextureParameters, DefaultsAndEqualityIgnoringTheDerivedFlags) {
  OxTextureParameters const defaults;
  EXPECT_EQ(defaults.dataFormat(), GL_UNSIGNED_BYTE);
  // Zero marks a format that nobody has chosen; calculatePOT in the first test turns it into
  // GL_RGB.
  EXPECT_EQ(defaults.pixelFormat(), 0u);
  EXPECT_EQ(defaults.internalFormat(), 0u);
  EXPECT_EQ(defaults.applyType(), GL_MODULATE);
  EXPECT_EQ(defaults.wrapType(), GL_REPEAT);
  EXPECT_EQ(defaults.minFilterType(), GL_LINEAR);
  EXPECT_EQ(defaults.magFilterType(), GL_LINEAR);
  EXPECT_EQ(defaults.textureType(), GL_TEXTURE_2D);
  // The effective target is GL_TEXTURE_2D while the request stays 0. The two are kept apart
  // because a texture without a request may move to a rectangle, but one with an explicit 2-D
  // request may not.
  EXPECT_EQ(defaults.requestedTextureType(), 0u);
  EXPECT_FALSE(defaults.isFloatType());
  EXPECT_FALSE(defaults.isIntegerType());

  OxTextureParameters changed;
  changed.setWrapType(GL_CLAMP);
  EXPECT_NE(changed, defaults);
  OxTextureParameters target;
  target.setTextureType(GL_TEXTURE_RECTANGLE_ARB);
  EXPECT_EQ(target.requestedTextureType(), GL_TEXTURE_RECTANGLE_ARB);
  EXPECT_NE(target, defaults);

  OxImage const rgba(4, 0, 2, 2);
  // The formats are derived from the image here, not left at 0 as in a default object.
  OxTextureParameters const fromImage(rgba);
  EXPECT_EQ(fromImage.pixelFormat(), GL_RGBA);
  EXPECT_EQ(fromImage.dataFormat(), GL_UNSIGNED_BYTE);
}

TEST(OxTextureParameters, PixelFormatFollowsTheBytesOfAPixel) {
  // Zero channels are accepted and give GL_RGB, the same as three.
  struct Case {
    unsigned int channels;
    unsigned int format;
  } const cases[] = {{0, GL_RGB}, {1, GL_LUMINANCE}, {2, GL_LUMINANCE_ALPHA}, {3, GL_RGB}, {4, GL_RGBA}};
  for (Case const& c : cases) {
    OxTextureParameters parameters;
    parameters.setPixelFormat(c.channels);
    EXPECT_EQ(parameters.pixelFormat(), c.format) << c.channels;
  }
  // The valid 4 goes first so that the rejected 5 has a format to leave in place. The whole text
  // is compared, so the 4 must not print anything.
  Ox::PrintCapture capture;
  OxTextureParameters parameters;
  parameters.setPixelFormat(4u);
  parameters.setPixelFormat(5u);
  EXPECT_EQ(capture.text(), "Invalid argument to setPixelFormat\n");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(parameters.pixelFormat(), GL_RGBA) << "the previous format stays";
}

TEST_F(OxTextureMask, FloatFormatsFallBackToWhatTheContextStores) {
  // ARB and ATI float textures keep the requested format on a 2-D target. The NV float buffer
  // swaps ARB formats for its own, keeps the precision and needs a rectangle target. Without
  // either, a plain format is stored: GL_RGB32F_ARB becomes GL_RGB, while GL_LUMINANCE32F_ARB
  // becomes GL_RGBA and not a luminance format.
  struct Case {
    char const* name;
    char const* extensions;
    unsigned int requested;
    unsigned int format;
    bool floatType;
    unsigned int target;
    std::string message;
  } const cases[] = {
      {"float textures", "GL_ARB_texture_float", GL_RGBA32F_ARB, GL_RGBA32F_ARB, true, GL_TEXTURE_2D, ""},
      {"ATI float textures", "GL_ATI_texture_float", GL_RGB16F_ARB, GL_RGB16F_ARB, true, GL_TEXTURE_2D, ""},
      {"NV float rectangles", "GL_NV_texture_rectangle GL_NV_float_buffer", GL_RGBA32F_ARB,
       GL_FLOAT_RGBA32_NV, true, GL_TEXTURE_RECTANGLE_ARB, ""},
      {"NV luminance", "GL_NV_texture_rectangle GL_NV_float_buffer", GL_LUMINANCE16F_ARB, GL_FLOAT_R16_NV,
       true, GL_TEXTURE_RECTANGLE_ARB, ""},
      {"NV format kept", "GL_NV_texture_rectangle GL_NV_float_buffer", GL_FLOAT_RGB32_NV, GL_FLOAT_RGB32_NV,
       true, GL_TEXTURE_RECTANGLE_ARB, ""},
      {"no float support, RGB", "GL_NV_texture_rectangle", GL_RGB32F_ARB, GL_RGB, false, GL_TEXTURE_2D,
       "Requested float texture type, but lack hardware support for it.\n"},
      {"no float support, RGBA", "", GL_LUMINANCE32F_ARB, GL_RGBA, false, GL_TEXTURE_2D,
       "Requested float texture type, but lack hardware support for it.\n"},
      {"plain format", "", GL_RGB8, GL_RGB8, false, GL_TEXTURE_2D, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    describe(c.extensions);
    // A fresh capture for each case keeps the messages of one out of the comparison of the next.
    Ox::PrintCapture capture;
    OxTextureParameters parameters;
    // This one call settles the format, the float flag and the target. The NV cases end on a
    // rectangle without any call to setTextureType.
    parameters.setInternalFormat(static_cast<PixelFormat>(c.requested));
    EXPECT_EQ(parameters.internalFormat(), c.format);
    EXPECT_EQ(parameters.isFloatType(), c.floatType);
    EXPECT_FALSE(parameters.isIntegerType());
    EXPECT_EQ(parameters.textureType(), c.target);
    EXPECT_EQ(capture.text(), c.message);
  }
}

TEST_F(OxTextureMask, IntegerFormatsNeedIntegerTextures) {
  // The internal format sets the integer flag, and setPixelFormat reads it: four channels give
  // GL_RGBA_INTEGER_EXT instead of GL_RGBA. The internal format therefore has to be set first.
  describe("GL_EXT_texture_integer");
  OxTextureParameters integer;
  integer.setInternalFormat(static_cast<PixelFormat>(GL_RGBA8UI_EXT));
  EXPECT_TRUE(integer.isIntegerType());
  integer.setPixelFormat(4u);
  EXPECT_EQ(integer.pixelFormat(), GL_RGBA_INTEGER_EXT);
  integer.setPixelFormat(1u);
  EXPECT_EQ(integer.pixelFormat(), GL_LUMINANCE_INTEGER_EXT);
  // This context offers no float textures, so the request itself falls back, and the integer flag
  // has to go all the same.
  integer.setInternalFormat(static_cast<PixelFormat>(GL_RGBA32F_ARB));
  EXPECT_FALSE(integer.isIntegerType()) << "a float format clears the integer flag";

  describe("");
  struct Case {
    unsigned int requested;
    unsigned int plain;
  } const cases[] = {{GL_RGBA32UI_EXT, GL_RGBA},
                     {GL_RGB16I_EXT, GL_RGB},
                     {GL_LUMINANCE8UI_EXT, GL_LUMINANCE8UI_EXT},
                     {GL_LUMINANCE32I_EXT, GL_LUMINANCE},
                     {GL_LUMINANCE_ALPHA16UI_EXT, GL_LUMINANCE_ALPHA}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.requested);
    Ox::PrintCapture capture;
    OxTextureParameters parameters;
    parameters.setInternalFormat(static_cast<PixelFormat>(c.requested));
    EXPECT_EQ(parameters.internalFormat(), c.plain);
    EXPECT_FALSE(parameters.isIntegerType());
    bool const handled = c.requested != GL_LUMINANCE8UI_EXT;
    EXPECT_EQ(capture.text(),
              handled ? "Requested internal integer texture type, but lack hardware support for it.\n" : "");
    // With the integer flag off, four channels give the plain GL_RGBA again.
    parameters.setPixelFormat(4u);
    EXPECT_EQ(parameters.pixelFormat(), GL_RGBA);
  }
}

TEST(OxTexture, WithoutANameNothingBindsLoadsOrDraws) {
  // There is no context in this test, so the calls have to return before they reach GL. An id of 0
  // means that the texture has no GL name.
  OxTexture const empty;
  OxTexture second;
  EXPECT_EQ(empty.id(), 0u);
  EXPECT_FALSE(empty.bind(0));
  EXPECT_FALSE(second.load(nullptr, 0));
  EXPECT_FALSE(empty.drawScreenAlignedQuad(0, 0, 1, 1));
  EXPECT_FALSE(empty.release());
  EXPECT_TRUE(empty == OxTexture());
  Ox::PrintCapture capture;
  EXPECT_FALSE(second.loadFromFile("no such texture.tif", OxTextureParameters(), OxImage::TopDown));
  // A search instead of an exact comparison lets other lines stand around this message.
  EXPECT_NE(capture.text().find("loadTextureFromFile: Can't read file (no such texture.tif)\n"),
            std::string::npos)
      << capture.text();
}

}  // namespace
