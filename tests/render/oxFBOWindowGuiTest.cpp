// Frame buffer objects and the off-screen window in a real context.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) break its templates.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include "foundCore/oxPrint.h"
#include "render/oxFBOWindow.h"
#include "render/oxFrameBufferObject.h"
#include "render/oxGL.h"
#include "render/oxTexture.h"
#include "render/oxWindowImplX11.h"
#include "tests/render/oxRenderTestDoubles.h"
#include "tests/render/oxRenderTestImages.h"

namespace {

// Looks up a GL function by name. The cast cannot check the signature, so the type given must be
// the one that belongs to the name, and callers test the pointer before using it.
template <class Function>
Function entryPoint(char const* name) {
  return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<GLubyte const*>(name)));
}

TEST(OxFrameBufferObjectGui, TwoColourInitsShareOneDepthBufferOfTheFirstSize) {
  OxSimpleWindow window;
  window.setWindowSize(16, 16);
  ASSERT_TRUE(window.init());
  // The textures and the frame buffer object below need a current context. They are declared after
  // the window, so they are destroyed before it.
  window.makeCurrent();
  OxTexture small;
  OxTexture large;
  ASSERT_TRUE(small.loadShell(32, 16, OxTextureParameters()));
  ASSERT_TRUE(large.loadShell(64, 64, OxTextureParameters()));
  auto const attachmentOf =
      entryPoint<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC>("glGetFramebufferAttachmentParameterivEXT");
  auto const renderBufferParameter =
      entryPoint<PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC>("glGetRenderbufferParameterivEXT");
  ASSERT_TRUE(attachmentOf && renderBufferParameter);
  // Reads the depth attachment of whichever frame buffer is bound, so the object must be bound
  // first. The width can be asked only of the bound render buffer, hence the bind, which stays in
  // effect afterwards.
  auto depthBuffer = [&](GLint& width) {
    GLint name = 0;
    attachmentOf(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT,
                 &name);
    OxGL::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, static_cast<GLuint>(name));
    renderBufferParameter(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &width);
    return name;
  };

  OxFrameBufferObject object;
  ASSERT_TRUE(object.init(small, 1, 0));
  object.bind();
  EXPECT_TRUE(object.isValid());
  GLint firstWidth = 0;
  GLint const first = depthBuffer(firstWidth);
  EXPECT_NE(first, 0);
  EXPECT_EQ(firstWidth, 32);

  Ox::PrintCapture capture;
  // The result is not checked: the EXT extension wants attachments of equal size, and here a 64 by
  // 64 texture meets a depth buffer that is 32 wide.
  object.init(large, 1, 0);
  object.bind();
  GLint secondWidth = 0;
  EXPECT_EQ(depthBuffer(secondWidth), first);
  EXPECT_EQ(secondWidth, 32) << "the render buffer keeps its first size";

  // Swaps the colour texture back without another init. The query below confirms that the first
  // attachment again names the small texture.
  EXPECT_TRUE(object.detach(large, 0));
  EXPECT_TRUE(object.attach(small, 0));
  GLint colour = 0;
  attachmentOf(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT,
               &colour);
  EXPECT_EQ(static_cast<unsigned int>(colour), small.id());
  // Binds the window's own buffer again before the object and its textures are destroyed.
  OxFrameBufferObject::unbind();
}

TEST(OxFBOWindowGui, OffScreenRenderingOnAClosedWindowHidesIt) {
  OxFBOWindow window;
  EXPECT_TRUE(window.setOffScreenRendering(true));
  EXPECT_TRUE(window.getOffScreenRendering());
  EXPECT_TRUE(window.getHideWindow());
  EXPECT_TRUE(window.setOffScreenRendering(false));
  EXPECT_FALSE(window.getHideWindow());
}

TEST(OxFBOWindowGui, AReopenedOffScreenWindowOpensHidden) {
  OxFBOWindow window;
  window.setWindowSize(16, 16);
  ASSERT_TRUE(window.setOffScreenRendering(true));
  ASSERT_TRUE(window.init());
  // Closing must not lose the off-screen setting, because the second init has to open the window
  // hidden without being told again.
  window.closeWindow();
  ASSERT_TRUE(window.init());
  EXPECT_TRUE(window.getOffScreenRendering());
  EXPECT_TRUE(window.getHideWindow());
  auto const* x11 = dynamic_cast<OxWindow::Impl::X11 const*>(window.getImpl().get());
  ASSERT_NE(x11, nullptr);
  // Waits until the server has handled the requests sent so far, so the map state read next is
  // current. False keeps the queued events.
  XSync(x11->display(), False);
  XWindowAttributes attributes = {};
  XGetWindowAttributes(x11->display(), x11->window(), &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
}

TEST(OxFBOWindowGui, CapturesMatchTheImageOnAndOffScreenWithOrWithoutKeepBound) {
  struct Case {
    char const* name;
    bool offScreen;
    bool keepBound;
  } const cases[] = {
      {"on screen", false, false},
      {"off screen", true, false},
      {"off screen, kept bound", true, true},
  };
  // A row is 70 * 3 = 210 bytes, not a multiple of four, so a transfer that mixed up GL's default
  // row alignment would skew the picture.
  OxImage const image = oxPatternImage(3, 70, 50);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxFBOWindow window;
    window.setKeepBound(c.keepBound);
    ASSERT_TRUE(window.setOffScreenRendering(c.offScreen));
    ASSERT_TRUE(window.setImageBuffer(image, true));
    // Paint the window's own buffer, so that a capture read there shows.
    OxFrameBufferObject::unbind();
    // Magenta marks the window's buffer, and the clear colour then goes back to black so that
    // later clears are not tinted by it.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    OxImage capture;
    ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 9, nullptr));
    OxImage expected = image;
    EXPECT_TRUE(capture.approxEq(expected, 2));
    // Starts at a value that is neither 0 nor a valid name, so a query that wrote nothing would
    // fail the two cases that expect frame buffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound != 0, c.offScreen && c.keepBound) << "frame buffer 0 again unless kept bound";
  }
}

TEST(OxFBOWindowGui, AResizedWindowRendersIntoATargetOfItsNewSize) {
  OxFBOWindow window;
  ASSERT_TRUE(window.setOffScreenRendering(true));
  ASSERT_TRUE(window.setImageBuffer(oxPatternImage(3, 40, 30), true));
  // Larger than the first image in both directions, so a target left at 40 by 30 could not hold
  // the 90 by 60 picture.
  OxImage larger = oxPatternImage(3, 90, 60);
  ASSERT_TRUE(window.setImageBuffer(larger, true));
  OxImage capture;
  ASSERT_TRUE(window.renderSceneAndCaptureImage(capture, 8, nullptr));
  EXPECT_TRUE(capture.approxEq(larger, 2));
}

TEST(OxFBOWindowGui, WithoutFrameBufferObjectsTheWindowDoesNotOpenOrGoOffScreen) {
  OxSimpleWindow probe;
  probe.setWindowSize(8, 8);
  ASSERT_TRUE(probe.init());
  probe.makeCurrent();
  // Both strings are read from the real driver while the probe's context is current, and copied so
  // that they can be handed to the fake driver later.
  std::string const version = reinterpret_cast<char const*>(glGetString(GL_VERSION));
  std::string const extensions = oxExtensionsWithout({"GL_EXT_framebuffer_object"});

  OxFBOWindow open;
  open.setWindowSize(8, 8);
  // Opened before the fake driver is installed, so this window has a working context when the
  // extension disappears.
  ASSERT_TRUE(open.init());
  {
    // Lives only in this block. The closed window is declared after it and so is destroyed while
    // the fake driver is still there.
    OxFakeGLDriver driver;
    driver.realEntryPoints = true;
    driver.install(version.c_str(), extensions.c_str());
    // Initializes OxGL again with the fake driver in place, so that the shortened extension list
    // takes effect.
    ASSERT_TRUE(OxGL::init());
    EXPECT_FALSE(open.setOffScreenRendering(true));
    EXPECT_FALSE(open.getOffScreenRendering());

    OxFBOWindow closed;
    closed.setWindowSize(8, 8);
    // Off-screen rendering was not even requested here: the missing extension alone makes init
    // fail.
    EXPECT_FALSE(closed.init());
    EXPECT_FALSE(closed.getImpl()) << "the window it opened to learn that is closed again";
  }
}

TEST(OxFBOWindowGui, SelfTestCapturesTheDotTargetOnAndOffScreen) {
  // Has to outlive the self test, so it is declared first and checked before the window is used.
  OxCalibrationTargetFolder const folder;
  ASSERT_TRUE(folder.ready());
  OxFBOWindow const window;
  EXPECT_TRUE(window.selfTest());
}

}  // namespace
