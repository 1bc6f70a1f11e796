// Frame buffer objects without a context: what is refused before any GL
// call.
#include <gtest/gtest.h>

#include "foundCore/oxPrint.h"
#include "render/oxFrameBufferObject.h"
#include "render/oxGL.h"
#include "render/oxTexture.h"
#include "tests/render/oxRenderTestDoubles.h"

namespace {

// No driver is installed here. Both calls return false for an object without a frame buffer, and
// the empty capture shows that the refusal is silent.
TEST(OxFrameBufferObject, ANewObjectIsNotValidAndAttachesNothing) {
  Ox::PrintCapture capture;
  OxFrameBufferObject const object;
  OxTexture const texture;
  EXPECT_FALSE(object.isValid());
  EXPECT_TRUE(!object);
  EXPECT_FALSE(object.attach(texture, 0));
  EXPECT_FALSE(object.detach(texture, 0));
  EXPECT_EQ(capture.text(), "");
}

TEST(OxFrameBufferObject, InitNeedsSupportAndANamedTexture) {
  OxFakeGLDriver driver;
  OxTexture const unnamed;
  {
    // With an empty extension string the support check fails first. The texture is unnamed too, so
    // the message tells which of the two checks ran.
    driver.install("2.1", "");
    ASSERT_TRUE(OxGL::init());
    Ox::PrintCapture capture;
    OxFrameBufferObject object;
    EXPECT_FALSE(object.init(unnamed, 1, 0));
    EXPECT_EQ(capture.text(), "No hardware support for FBO.\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  {
    // The same texture now gets past the support check, because the fake driver resolves every
    // entry point, and is refused for having no name.
    driver.install("2.1", "GL_EXT_framebuffer_object");
    ASSERT_TRUE(OxGL::init());
    Ox::PrintCapture capture;
    OxFrameBufferObject object;
    EXPECT_FALSE(object.init(unnamed, 1, 0));
    EXPECT_EQ(capture.text(), "Bad texture passed to OxFBO::init\n");
    EXPECT_FALSE(object.isValid()) << "a refused init leaves the object uninitialised";
  }
}

}  // namespace
