// Textures in a real context: names, filters, shared names, and the
// storage paths of contexts that lack non-power-of-two or rectangle
// textures, described through the driver seam over the real entry points.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxSimpleWindow.h"
#include "render/oxTexture.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/oxSensCoreLimits.h"
#include "tests/render/oxRenderTestDoubles.h"
#include "tests/render/oxRenderTestImages.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// An open 16 x 16 simple window, current.
class OxTextureGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.setWindowSize(16, 16);
    ASSERT_TRUE(m_window.init());
    m_window.makeCurrent();
  }
  // Textures are locals of the test bodies, so they are destroyed before this member closes the
  // context that their names belong to.
  OxSimpleWindow m_window;
};

// Reads whatever is bound to GL_TEXTURE_2D on the active unit. The tests call it straight after
// loadFromImage and so rely on the load leaving its texture bound.
GLint boundParameter(GLenum parameter) {
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
  return value;
}

TEST_F(OxTextureGui, LoadedTexturesAreNamedByGLAndReported) {
  GLuint taken = 0;
  glGenTextures(1, &taken);
  // glGenTextures only reserves a name; the first bind creates the texture object. The name is
  // then truly in use when the OxTexture objects get theirs.
  glBindTexture(GL_TEXTURE_2D, taken);
  Ox::PrintCapture capture;
  OxImage const image = oxPatternImage(3, 8, 8);
  OxTexture first;
  OxTexture second;
  ASSERT_TRUE(first.loadFromImage(image, OxTextureParameters()));
  ASSERT_TRUE(second.loadFromImage(image, OxTextureParameters()));
  // A set drops duplicates, so three entries mean that all three names differ.
  std::set<unsigned int> const names = {taken, first.id(), second.id()};
  EXPECT_EQ(names.size(), 3u) << "names from one counter collide with GL's own";
  EXPECT_EQ(capture.text(), "Texture id = " + std::to_string(first.id()) +
                                "\nTexture id = " + std::to_string(second.id()) + "\n");
  EXPECT_EQ(capture.lastType(), 0);
  unsigned int const name = first.id();
  // Both the size and the bytes per pixel change, so the name has to survive a change of the
  // storage.
  ASSERT_TRUE(first.loadFromImage(oxPatternImage(4, 4, 4), OxTextureParameters()));
  EXPECT_EQ(first.id(), name) << "loading again keeps the name";
  glDeleteTextures(1, &taken);
}

TEST_F(OxTextureGui, DefaultParametersSampleNearestOthersKeepTheirFilters) {
  OxImage const image = oxPatternImage(4, 8, 8);
  OxTexture nearest;
  ASSERT_TRUE(nearest.loadFromImage(image, OxTextureParameters()));
  EXPECT_EQ(boundParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(boundParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(nearest.textureParameters().pixelFormat(), GL_RGBA);

  OxTextureParameters clamped;
  // Setting the wrap alone makes the parameters differ from the defaults, and the filter applied
  // is then linear instead of nearest.
  clamped.setWrapType(GL_CLAMP_TO_EDGE);
  OxTexture linear;
  ASSERT_TRUE(linear.loadFromImage(image, clamped));
  EXPECT_EQ(boundParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(boundParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

TEST_F(OxTextureGui, CopiesShareOneNameThatTheLastHolderDeletes) {
  OxTexture texture;
  ASSERT_TRUE(texture.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  unsigned int const name = texture.id();
  {
    // One copy is constructed and one assigned, as each way has to count as a holder. Both end
    // with this block.
    OxTexture const copy(texture);
    OxTexture assigned;
    assigned = texture;
    EXPECT_EQ(copy.id(), name);
    EXPECT_TRUE(assigned == texture);
  }
  EXPECT_TRUE(glIsTexture(name)) << "a copy's destruction leaves the texture";
  OxTexture last(texture);
  // Releasing sets this object's name to 0 at once, even though `last` still keeps the texture
  // alive in GL.
  EXPECT_TRUE(texture.release());
  EXPECT_EQ(texture.id(), 0u);
  EXPECT_TRUE(glIsTexture(name));
  EXPECT_TRUE(last.release());
  EXPECT_FALSE(glIsTexture(name)) << "the last holder deletes it";
}

// Reads level 0 of the texture bound to GL_TEXTURE_2D. Width and height must be those of its
// storage, because glGetTexImage writes the whole level and is not told how large the buffer is.
std::vector<unsigned char> boundTexels(unsigned int width, unsigned int height) {
  std::vector<unsigned char> texels(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

TEST_F(OxTextureGui, ReloadingReplacesTheContentAtAnySize) {
  OxTexture texture;
  OxImage first = oxPatternImage(4, 12, 10);
  ASSERT_TRUE(texture.loadFromImage(first, OxTextureParameters()));
  OxImage second = first;
  // A uniform value leaves no trace of the pattern, and makes the comparison below independent of
  // the row order.
  second.setTo(77);
  ASSERT_TRUE(texture.loadFromImage(second, OxTextureParameters()));
  std::vector<unsigned char> texels = boundTexels(12, 10);
  EXPECT_EQ(std::vector<unsigned char>(second.multibytePointer(), second.multibytePointer() + texels.size()),
            texels);
  // 20 x 6 and 12 x 10 are both 120 texels, so comparing byte counts alone would not notice that
  // the shape has changed.
  OxImage third = oxPatternImage(4, 20, 6);
  OxTexture copy(texture);
  // The copy shares the name, so this changes the storage under `texture` as well. The next load
  // must not assume that the 12 x 10 storage it made earlier is still there.
  ASSERT_TRUE(copy.loadFromImage(third, OxTextureParameters()));
  ASSERT_TRUE(texture.loadFromImage(second, OxTextureParameters())) << "after a copy changed the storage";
  texels = boundTexels(12, 10);
  EXPECT_EQ(std::vector<unsigned char>(second.multibytePointer(), second.multibytePointer() + texels.size()),
            texels);
}

TEST_F(OxTextureGui, ReloadingOnAnotherTargetReplacesTheContentUnderTheSameName) {
  // GL refuses to bind a name to a target other than its first one.
  OxTextureParameters rectangle;
  // The first load fixes the name's target as a rectangle; the second load below asks for a plain
  // 2D texture.
  rectangle.setTextureType(GL_TEXTURE_RECTANGLE_ARB);
  OxTexture texture;
  ASSERT_TRUE(texture.loadFromImage(oxPatternImage(4, 12, 10), rectangle));
  ASSERT_EQ(texture.textureType(), static_cast<unsigned int>(GL_TEXTURE_RECTANGLE_ARB));
  OxTexture const copy(texture);
  unsigned int const name = texture.id();
  OxImage plain = oxPatternImage(4, 12, 10);
  plain.setTo(77);
  // glGetError hands out one recorded error per call. They are drained here so that the check
  // after the load sees only errors of that load.
  while (glGetError() != GL_NO_ERROR) {
  }
  ASSERT_TRUE(texture.loadFromImage(plain, OxTextureParameters()));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(texture.id(), name) << "loading again keeps the name";
  EXPECT_EQ(copy.id(), name);
  // This bind would raise GL_INVALID_OPERATION if the name still belonged to the rectangle target.
  // It also selects the texture that boundTexels reads.
  glBindTexture(GL_TEXTURE_2D, name);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  std::vector<unsigned char> const texels = boundTexels(12, 10);
  EXPECT_EQ(std::vector<unsigned char>(plain.multibytePointer(), plain.multibytePointer() + texels.size()),
            texels);
}

TEST_F(OxTextureGui, AShellIsAnEmptyBottomUpTexture) {
  OxTexture shell;
  ASSERT_TRUE(shell.loadShell(40, 30, OxTextureParameters()));
  EXPECT_NE(shell.id(), 0u);
  EXPECT_EQ(shell.orientation(), OxImage::BottomUp);
  GLint width = 0;
  glGetTexLevelParameteriv(shell.textureType(), 0, GL_TEXTURE_WIDTH, &width);
  // GL's width is compared with the one the texture reports, not with 40, so the check also holds
  // where the storage is padded to a larger size.
  EXPECT_EQ(static_cast<unsigned int>(width), shell.width());
}

/// The image caps of the test, restored afterwards.
class LoweredImageCaps {
public:
  explicit LoweredImageCaps(std::uint64_t pixelBytes) { OxSensCoreLimits::setMaxPixelBytes(pixelBytes); }
  // Goes back to the default cap, not to the value found at construction, so two of these must not
  // be nested.
  ~LoweredImageCaps() { OxSensCoreLimits::setMaxPixelBytes(OxSensCoreLimits::DefaultMaxPixelBytes); }
  // A copy would lift the cap as soon as it was destroyed, while the original was still in use.
  LoweredImageCaps(LoweredImageCaps const&) = delete;
  LoweredImageCaps& operator=(LoweredImageCaps const&) = delete;
};

TEST_F(OxTextureGui, AShellBeyondTheImageCapsAsksGLForNothing) {
  // An image document of no bytes a pixel brings its declared size alone.
  LoweredImageCaps const caps(1000);
  OxImage declared;
  ASSERT_TRUE(
      declared.readFromBuffer("<image><multibytesPerValue>0</multibytesPerValue><imageWidth>100"
                              "</imageWidth><imageHeight>100</imageHeight></image>"));
  struct Case {
    char const* name;
    unsigned int side;
    // Hides which load is called, so that both refusals go through the same checks.
    std::function<bool(OxTexture&)> load;
  } const cases[] = {
      {"an image document of no bytes", 100,
       [&](OxTexture& t) { return t.loadFromImage(declared, OxTextureParameters()); }},
      {"a side beyond the cap", 70000,
       [](OxTexture& t) { return t.loadShell(70000, 70000, OxTextureParameters()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases are square, so one number makes up the size in the expected message. For 70000
    // the pixel count is 4900000000, which no longer fits 32 bits, but the side already exceeds
    // 65535.
    std::string const side = std::to_string(c.side);
    Ox::PrintCapture capture;
    OxTexture texture;
    EXPECT_FALSE(c.load(texture));
    EXPECT_NE(capture.text().find(
                  "OxTexture::loadShell(): " + side + " x " + side +
                  " pixels of 4 bytes exceed the image caps of 65535 pixels a side and 1000 bytes\n"),
              std::string::npos)
        << capture.text();
    // Had the oversized request reached GL, it could have left an error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(texture.width(), 0u) << "no storage was chosen";
  }
}

TEST_F(OxTextureGui, MultiTextureQuadsNeedMultitexturing) {
  OxTexture a;
  OxTexture b;
  ASSERT_TRUE(a.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  ASSERT_TRUE(b.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  // Puts `a` on unit 0 and `b` on unit 1, then makes unit 0 active again, which the next check
  // confirms.
  EXPECT_TRUE(a.drawMultiTextureScreenAlignedQuad(b, 0, 0, 1, 1));
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
  EXPECT_EQ(active, GL_TEXTURE0_ARB);
  // Enable flags and bindings belong to a unit, so unit 1 must be active for the queries that
  // follow.
  OxGL::glActiveTextureARB(GL_TEXTURE1_ARB);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D))
      << "the target is enabled on the unit the second texture is bound to";
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned int>(bound), b.id());
  // Later drawing and binding expect unit 0 to be active.
  OxGL::glActiveTextureARB(GL_TEXTURE0_ARB);
  EXPECT_FALSE(a.drawMultiTextureScreenAlignedQuad(OxTexture(), 0, 0, 1, 1));
  PFNGLMULTITEXCOORD2FARBPROC const saved = OxGL::glMultiTexCoord2fARB;
  // Clearing the entry point stands in for a context without multitexturing. The pointer is shared
  // by the whole program and must be put back; the check between uses EXPECT, so a failure does
  // not skip that.
  OxGL::glMultiTexCoord2fARB = nullptr;
  EXPECT_FALSE(a.drawMultiTextureScreenAlignedQuad(b, 0, 0, 1, 1));
  OxGL::glMultiTexCoord2fARB = saved;
}

TEST_F(OxTextureGui, FilesLoadInEitherRowOrderAndShowUpright) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  OxImage const image = oxPatternImage(3, 16, 16);
  ASSERT_TRUE(OxImageReaderWriter::write(image, "pattern.tif"));
  OxImage expected = image;
  // The row order only affects how the texels are stored. The texture records it, and the window
  // must show the same upright picture for both.
  for (OxImage::Orientation const orientation : {OxImage::TopDown, OxImage::BottomUp}) {
    SCOPED_TRACE(orientation);
    m_window.makeCurrent();
    OxTexture texture;
    ASSERT_TRUE(texture.loadFromFile("pattern.tif", OxTextureParameters(), orientation));
    EXPECT_EQ(texture.orientation(), orientation);
    ASSERT_TRUE(m_window.setImageBuffer(texture, false));
    OxImage capture;
    ASSERT_TRUE(m_window.renderSceneAndCaptureImage(capture, 8, nullptr));
    EXPECT_TRUE(capture.approxEq(expected, 2));
  }
}

TEST_F(OxTextureGui, FloatConversionUploadsTheByteValuesUnscaled) {
  // Bytes 0 and 1 become the floats 0 and 1: black and white once drawn.
  OxImage bits(1, 0, 16, 16);
  // Columns 8 to 15 become 1 and the rest stays 0, which gives a left and a right half to tell
  // apart.
  for (unsigned int x = 8; x < 16; ++x) {
    for (unsigned int y = 0; y < 16; ++y) {
      bits.setMultibyteValue(x, y, 0, 1);
    }
  }
  OxTextureParameters parameters;
  parameters.setInternalFormat(static_cast<OxTextureParameters::PixelFormat>(GL_LUMINANCE32F_ARB));
  ASSERT_TRUE(parameters.isFloatType()) << "llvmpipe stores float textures";
  OxTexture texture;
  // Has to be set before the load, which does the conversion. Scaled in the usual way, a byte 1
  // would become 1/255 and come back as about 1, not 255.
  texture.setPerformFloatConversion(true);
  ASSERT_TRUE(texture.loadFromImage(bits, parameters));
  ASSERT_TRUE(m_window.setImageBuffer(texture, false));
  OxImage capture;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(capture, 8, nullptr));
  // Column 3 lies in the half of zeros and column 12 in the half of ones.
  EXPECT_EQ(capture.multibyteValue(3, 5, 0), 0);
  EXPECT_EQ(capture.multibyteValue(12, 5, 0), 255);
}

TEST(OxTextureStorageGui, EveryStoragePathShowsTheImageUpright) {
  // Each case names the extensions to hide, the target that the texture must then choose, and
  // whether its storage is rounded up to powers of two.
  struct Case {
    char const* name;
    std::vector<std::string> removed;
    unsigned int target;
    bool padded;
  } const cases[] = {
      {"the real context", {}, GL_TEXTURE_2D, false},
      {"rectangles only", {"GL_ARB_texture_non_power_of_two"}, GL_TEXTURE_RECTANGLE_ARB, false},
      {"neither: padded",
       {"GL_ARB_texture_non_power_of_two", "GL_ARB_texture_rectangle", "GL_NV_texture_rectangle"},
       GL_TEXTURE_2D,
       true},
  };
  // Neither side is a power of two, so every case has to make its choice of storage.
  OxImage const image = oxPatternImage(3, 37, 23);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSimpleWindow window;
    window.setWindowSize(37, 23);
    ASSERT_TRUE(window.init());
    window.makeCurrent();
    // The strings are read from the real context while it is current, before the fake driver takes
    // its place, and are copied because they are passed on to it.
    std::string const version = reinterpret_cast<char const*>(glGetString(GL_VERSION));
    std::string const extensions = oxExtensionsWithout(c.removed);
    OxFakeGLDriver driver;
    // Only the version and extension strings are replaced; drawing still goes through the real GL
    // functions.
    driver.realEntryPoints = true;
    driver.install(version.c_str(), extensions.c_str(), OxGL::defaultDriver().glxExtensions());
    // The window's opening came before the driver was installed, so the capabilities must be read
    // again to lose the hidden extensions.
    ASSERT_TRUE(OxGL::init());

    OxTexture texture;
    ASSERT_TRUE(texture.loadFromImage(image, OxTextureParameters()));
    EXPECT_EQ(texture.textureType(), c.target);
    // 37 is rounded up to 64, the next power of two, when the storage is padded.
    EXPECT_EQ(texture.width(), c.padded ? 64u : 37u);
    ASSERT_TRUE(window.setImageBuffer(image, true));
    OxImage capture;
    ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
    OxImage expected = image;
    EXPECT_TRUE(capture.approxEq(expected, 2));
    if (c.padded) {
      // A texture shown by itself sizes the window to its storage.
      continue;
    }
    for (OxImage::Orientation const orientation : {OxImage::TopDown, OxImage::BottomUp}) {
      OxImage flipped = image;
      if (orientation == OxImage::BottomUp) {
        // Reverses the rows so that the texture is loaded bottom up; its picture must nevertheless
        // come out like the unflipped `expected`.
        flipped.copyFromOrToFlipped(false);
      }
      OxTexture shown;
      window.makeCurrent();
      ASSERT_TRUE(shown.loadFromImage(flipped, OxTextureParameters()));
      EXPECT_EQ(shown.orientation(), orientation);
      ASSERT_TRUE(window.setImageBuffer(shown, true));
      ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
      EXPECT_TRUE(capture.approxEq(expected, 2)) << orientation;
    }
  }
}

/// A window of the given size whose capabilities lack the named extensions,
/// current, for as long as it lives.
class OxReducedContext {
public:
  // Opens the window with the full capabilities first and then reduces them through the driver. If
  // the window does not open, the driver is left uninstalled. Callers must check open() before any
  // GL call.
  OxReducedContext(unsigned int width, unsigned int height, std::vector<std::string> const& removed) {
    m_window.setWindowSize(width, height);
    m_open = m_window.init();
    if (!m_open) {
      return;
    }
    m_window.makeCurrent();
    std::string const version = reinterpret_cast<char const*>(glGetString(GL_VERSION));
    std::string const extensions = oxExtensionsWithout(removed);
    m_driver.realEntryPoints = true;
    m_driver.install(version.c_str(), extensions.c_str(), OxGL::defaultDriver().glxExtensions());
    m_open = OxGL::init();
  }
  bool open() const { return m_open; }
  OxSimpleWindow& window() { return m_window; }

private:
  OxSimpleWindow m_window;
  // Declared after the window and so destroyed before it: the window closes when the fake driver
  // is already gone.
  OxFakeGLDriver m_driver;
  bool m_open = false;
};

// Each call of glGetError returns and clears one recorded error, so a single call might leave
// others behind for the next check.
void clearGLErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Rectangle textures take only clamping wraps and have no mipmaps: a
// repeating wrap or a mipmap filter would be GL_INVALID_ENUM for them.
TEST(OxTextureParametersGui, RectangleTexturesTakeOnlyClampingWrapsAndFiltersWithoutMipmaps) {
  struct Case {
    char const* name;
    GLenum parameter;  // GL_TEXTURE_WRAP_S (both wraps) or GL_TEXTURE_MIN_FILTER
    GLenum asked;
    GLint applied;
  } const cases[] = {
      {"repeat", GL_TEXTURE_WRAP_S, GL_REPEAT, GL_CLAMP_TO_EDGE},
      {"mirrored repeat", GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE},
      {"clamp", GL_TEXTURE_WRAP_S, GL_CLAMP, GL_CLAMP},
      {"clamp to edge", GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
      {"clamp to border", GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_BORDER},
      {"nearest mipmap nearest", GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
      {"nearest mipmap linear", GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
      {"linear mipmap nearest", GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
      {"linear mipmap linear", GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
      {"nearest", GL_TEXTURE_MIN_FILTER, GL_NEAREST, GL_NEAREST},
  };
  // Only non-power-of-two support is hidden, so the 37 x 23 image falls to the rectangle target.
  OxReducedContext context(16, 16, {"GL_ARB_texture_non_power_of_two"});
  ASSERT_TRUE(context.open());
  OxImage const image = oxPatternImage(3, 37, 23);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    bool const wrap = c.parameter == GL_TEXTURE_WRAP_S;
    OxTextureParameters parameters;
    if (wrap) {
      parameters.setWrapType(c.asked);
    } else {
      parameters.setMinFilterType(c.asked);
    }
    OxTexture texture;
    // Errors of an earlier case must not be blamed on this load.
    clearGLErrors();
    ASSERT_TRUE(texture.loadFromImage(image, parameters));
    ASSERT_EQ(texture.textureType(), static_cast<unsigned int>(GL_TEXTURE_RECTANGLE_ARB));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The one wrap type set applies to both directions, so both are read; the filter is a single
    // value.
    for (GLenum const read : wrap ? std::vector<GLenum>{GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}
                                  : std::vector<GLenum>{GL_TEXTURE_MIN_FILTER}) {
      GLint applied = 0;
      glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, read, &applied);
      EXPECT_EQ(applied, c.applied);
    }
    OxTextureParameters const& kept = texture.textureParameters();
    // What was asked and what GL was given are kept apart: for "repeat" the parameters still say
    // GL_REPEAT while the texture has GL_CLAMP_TO_EDGE.
    EXPECT_EQ(wrap ? kept.wrapType() : kept.minFilterType(), c.asked) << "the parameters keep what was asked";
  }
}

// Each unit has its own texture matrix, so the unit is made active for the read. Unit 0 is active
// on return, whichever was before.
std::vector<GLfloat> textureMatrix(GLenum unit) {
  OxGL::glActiveTextureARB(unit);
  std::vector<GLfloat> matrix(16);
  glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
  OxGL::glActiveTextureARB(GL_TEXTURE0_ARB);
  return matrix;
}

TEST(OxTexturePaddedGui, APaddedTextureLeavesTheTextureMatrixAsItFoundIt) {
  OxReducedContext context(
      32, 16, {"GL_ARB_texture_non_power_of_two", "GL_ARB_texture_rectangle", "GL_NV_texture_rectangle"});
  ASSERT_TRUE(context.open());
  // Read before any padded texture exists, as the baseline for the checks that follow.
  std::vector<GLfloat> const identity = textureMatrix(GL_TEXTURE0_ARB);
  OxTexture padded;
  ASSERT_TRUE(padded.loadFromImage(oxPatternImage(3, 37, 23), OxTextureParameters()));
  ASSERT_EQ(padded.width(), 64u) << "padded storage";
  EXPECT_EQ(textureMatrix(GL_TEXTURE0_ARB), identity) << "after loading";

  // An 8 x 8 image needs no padding, so only `padded` has a scale to set. It is drawn first on
  // unit 0 and then on unit 1, as each unit's matrix must be restored separately.
  OxTexture second;
  ASSERT_TRUE(second.loadFromImage(oxPatternImage(3, 8, 8), OxTextureParameters()));
  ASSERT_TRUE(padded.drawMultiTextureScreenAlignedQuad(second, 0, 0, 1, 1));
  EXPECT_EQ(textureMatrix(GL_TEXTURE0_ARB), identity) << "after a multi-texture quad";
  ASSERT_TRUE(second.drawMultiTextureScreenAlignedQuad(padded, 0, 0, 1, 1));
  EXPECT_EQ(textureMatrix(GL_TEXTURE1_ARB), identity) << "after a quad with it on unit 1";
  // The refusal must not leave the scale of `padded` on unit 1.
  EXPECT_FALSE(OxTexture().drawMultiTextureScreenAlignedQuad(padded, 0, 0, 1, 1));
  EXPECT_EQ(textureMatrix(GL_TEXTURE1_ARB), identity) << "after a quad refused for a first without a name";
  // Unit 1 stays enabled after a multi-texture quad; the window draws with
  // unit 0 alone.
  OxGL::glActiveTextureARB(GL_TEXTURE1_ARB);
  glDisable(GL_TEXTURE_2D);
  OxGL::glActiveTextureARB(GL_TEXTURE0_ARB);

  // A matrix set by the caller comes back too, after binding and unbinding.
  glMatrixMode(GL_TEXTURE);
  // A matrix other than the identity is needed here, since an unbind that merely loaded the
  // identity would have passed the checks so far.
  glTranslatef(0.25f, 0.0f, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  std::vector<GLfloat> const moved = textureMatrix(GL_TEXTURE0_ARB);
  ASSERT_TRUE(padded.bind(0));
  EXPECT_NE(textureMatrix(GL_TEXTURE0_ARB), moved) << "scaled while bound";
  // Binds again without an unbind between. Saving the matrix a second time would store the scaled
  // one, and unbind would then bring that back instead of the caller's.
  ASSERT_TRUE(padded.bind(0));
  ASSERT_TRUE(padded.unbind());
  EXPECT_EQ(textureMatrix(GL_TEXTURE0_ARB), moved) << "after bind, bind again and unbind";
  glMatrixMode(GL_TEXTURE);
  // The test's own translation has to go, or it would shift the images shown next.
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);

  // The next texture drawn on the unit shows whole.
  OxSimpleWindow& window = context.window();
  ASSERT_TRUE(window.setImageBuffer(padded, true));
  OxImage const square = oxPatternImage(3, 32, 16);
  // 32 x 16 is already a power of two each way, so this texture needs no scale. A scale of 37/64
  // and 23/32 left over from `padded` would show only part of it, enlarged.
  ASSERT_TRUE(window.setImageBuffer(square, true));
  OxImage capture;
  ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
  OxImage expected = square;
  EXPECT_TRUE(capture.approxEq(expected, 2));
}

}  // namespace
