/*
 * Opens windows through the X11/GLX implementation on a real X server and checks them with Xlib
 * queries, GL state and pixels read back. The fixture selects X11 in the static implementation
 * type before each test and restores the old type afterwards; x11() gives access to the display
 * and window that attributesOf() asks about. Later tests go beyond a single healthy window, to
 * shared contexts, the lifetime of display connections, repeated opening, a window destroyed by
 * another client and a server that goes away. Where messages matter, the capture has to exist
 * before the call that prints them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxSimpleWindow.h"
#include "render/oxWindowImplQt.h"
#include "render/oxWindowImplX11.h"
#include "tests/support/oxImageStatistics.h"
#include "tests/support/oxXvfbServer.h"

namespace {

/// Windows of the X11/GLX implementation on the private display.
class OxWindowImplX11Gui : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedType = OxWindow::getImplType();
    OxWindow::setImplType(1);
  }
  void TearDown() override { OxWindow::setImplType(m_savedType); }

  // Gives null if the window has no implementation or one of another kind. The pointer is valid
  // only as long as the window keeps its implementation.
  static OxWindow::Impl::X11* x11(OxWindow const& window) {
    return dynamic_cast<OxWindow::Impl::X11*>(window.getImpl().get());
  }

  // Asks the server rather than the window object, so a test sees what really happened. XSync
  // waits until earlier requests are handled, and False leaves the received events in the queue.
  // The window must be open.
  static XWindowAttributes attributesOf(OxWindow const& window) {
    OxWindow::Impl::X11* const impl = x11(window);
    XSync(impl->display(), False);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(impl->display(), impl->window(), &attributes);
    return attributes;
  }

private:
  OxWindow::ImplType m_savedType = 1;
};

TEST_F(OxWindowImplX11Gui, AWindowClearsToAColour) {
  OxSimpleWindow window;
  window.setWindowSizeAndPos(96, 64, 10, 20);
  window.setName("Clear test");
  ASSERT_TRUE(window.init());
  ASSERT_NE(x11(window), nullptr);
  XWindowAttributes const attributes = attributesOf(window);
  EXPECT_EQ(attributes.width, 96);
  EXPECT_EQ(attributes.height, 64);
  // Viewable means that the window and all its ancestors are mapped.
  EXPECT_EQ(attributes.map_state, IsViewable);
  char* title = nullptr;
  ASSERT_TRUE(XFetchName(x11(window)->display(), x11(window)->window(), &title));
  EXPECT_STREQ(title, "Clear test");
  // Xlib allocates the title, and the caller has to release it with XFree.
  XFree(title);

  // Xvfb offers no stereo visual: the deepest depth buffer it has.
  EXPECT_FALSE(window.getStereoSupported());
  window.makeCurrent();
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_TRUE(depthBits == 24 || depthBits == 32) << depthBits;

  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<unsigned char> const pixels = oxReadFrameBuffer(96, 64);
  // 0.5 * 255 = 127.5 may be stored as 127 or 128, which the tolerance of 2 on green allows for.
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), 96, 64, 4, {0, 0, 0, 255}, 8);
  EXPECT_NEAR(stats.channelMeans[0], 255, 1);
  EXPECT_NEAR(stats.channelMeans[1], 128, 2);
  EXPECT_NEAR(stats.channelMeans[2], 0, 1);
  EXPECT_DOUBLE_EQ(stats.differingFraction, 1.0);
  EXPECT_TRUE(OxGL::printGLError(__FILE__, __LINE__));
  EXPECT_TRUE(OxGL::isSupported(OxGL::Probed));

  EXPECT_TRUE(window.setWindowSize(50, 40));
  EXPECT_EQ(attributesOf(window).width, 50);
  window.setHideWindow(true);
  EXPECT_EQ(attributesOf(window).map_state, IsUnmapped);
}

TEST_F(OxWindowImplX11Gui, AnEmptyOwnerGetsAOnePixelWindowAndAHiddenOneIsNotMapped) {
  // No size is set, so the owner stays at 0 x 0. X refuses a window without width or height, so
  // the implementation opens one of 1 x 1 while the owner goes on reporting zeros.
  OxSimpleWindow window;
  window.setHideWindow(true);
  window.setTopMost(true);
  ASSERT_TRUE(window.init());
  XWindowAttributes const attributes = attributesOf(window);
  EXPECT_EQ(attributes.width, 1);
  EXPECT_EQ(attributes.height, 1);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
  // Nonzero at the start, so the zeros below can only come from the call.
  unsigned int width = 9, height = 9;
  window.getWindowSize(width, height);
  EXPECT_EQ(width, 0u);
  EXPECT_EQ(height, 0u);
  window.closeWindow();
  EXPECT_FALSE(window.getImpl());
  // Closing has to release the context from the thread as well as destroy the window.
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
}

TEST_F(OxWindowImplX11Gui, OpenWindowOnAnOpenImplementationChangesNothing) {
  OxSimpleWindow window;
  ASSERT_TRUE(window.init());
  OxWindow::Impl::X11* const impl = x11(window);
  ::Window const before = impl->window();
  // Both ways in, directly and through the window, must succeed without creating anything. The
  // unchanged window id shows that the first X window was not replaced.
  EXPECT_TRUE(impl->openWindow());
  EXPECT_TRUE(window.init());
  EXPECT_EQ(impl->window(), before);
}

TEST_F(OxWindowImplX11Gui, WindowsSharedBeforeTheirFirstInitSeeOneTexture) {
  OxSimpleWindow first;
  OxSimpleWindow second;
  // The control: it shares with nobody, so it shows that glIsTexture is true in the second window
  // because of the sharing.
  OxSimpleWindow alone;
  first.setWindowSize(32, 32);
  second.setWindowSize(32, 32);
  ASSERT_TRUE(second.share(&first));
  ASSERT_TRUE(first.init());
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  unsigned char const red[4] = {255, 0, 0, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
  glFinish();
  ASSERT_TRUE(second.init());
  ASSERT_TRUE(alone.init());

  second.makeCurrent();
  EXPECT_TRUE(glIsTexture(texture));
  EXPECT_EQ(second.getShareWindow(), &first);
  // Drawn with the shared texture, the whole window turns red.
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // Bindings and enables belong to each context; only the texture object is shared, so the second
  // window sets up its own state.
  glEnable(GL_TEXTURE_2D);
  // Sets a projection in which 0 to 1 spans the window, so the unit quad below covers all 32 x 32
  // pixels.
  second.setGLOrtho();
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  std::vector<unsigned char> const pixels = oxReadFrameBuffer(32, 32);
  // The reference here is the expected red itself, so no pixel may differ. The clear test works
  // the other way round and compares with black.
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), 32, 32, 4, {255, 0, 0, 255}, 8);
  EXPECT_EQ(stats.differingCount, 0u);

  alone.makeCurrent();
  EXPECT_FALSE(glIsTexture(texture)) << "an unshared context does not see it";
}

// The GL library frees state that a shared context still uses together with
// the connection the other window made: whichever of the two windows goes
// first, its connection stays open until the other's context is gone.
TEST_F(OxWindowImplX11Gui, SharingWindowsKeepEachOthersConnectionUntilBothContextsGo) {
  for (bool const sourceFirst : {true, false}) {
    SCOPED_TRACE(sourceFirst ? "source first" : "sharing window first");
    // Held by pointers so that the test can destroy either window first.
    auto source = std::make_unique<OxSimpleWindow>();
    auto sharing = std::make_unique<OxSimpleWindow>();
    source->setHideWindow(true);
    sharing->setHideWindow(true);
    ASSERT_TRUE(sharing->share(source.get()));
    ASSERT_TRUE(source->init());
    ASSERT_TRUE(sharing->init());
    // References to the owning pointers, so that reset() destroys the chosen window itself.
    std::unique_ptr<OxSimpleWindow>& first = sourceFirst ? source : sharing;
    std::unique_ptr<OxSimpleWindow>& last = sourceFirst ? sharing : source;
    // Taken while the display is open, because the Display must not be touched once its window is
    // gone. The descriptor number can still be asked about then.
    int const connection = ConnectionNumber(x11(*first)->display());
    ASSERT_NE(connection, ConnectionNumber(x11(*last)->display()));
    first.reset();
    // F_GETFD fails with -1 on a closed descriptor, so this tests the connection without using
    // Xlib.
    EXPECT_NE(fcntl(connection, F_GETFD), -1) << "a connection closed under the other's context";
    // Drawing in the remaining context shows that the state it shares survived the other window.
    last->makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    last.reset();
    // The system hands out freed descriptor numbers again, so nothing may open a file between the
    // reset and this check.
    EXPECT_EQ(fcntl(connection, F_GETFD), -1) << "the connection outlived both windows";
  }
}

TEST_F(OxWindowImplX11Gui, SharingWithAQtWindowOpensUnshared) {
  OxSimpleWindow qtWindow;
  qtWindow.setHideWindow(true);
  // An implementation set on the window itself takes precedence over the static type, which can
  // stay at X11 for the second window.
  qtWindow.setImpl(OxWindow::Impl::Qt::newImpl());
  ASSERT_TRUE(qtWindow.init());
  OxSimpleWindow window;
  window.setHideWindow(true);
  ASSERT_TRUE(window.share(&qtWindow));
  Ox::PrintCapture capture;
  EXPECT_TRUE(window.init());
  EXPECT_EQ(capture.text(), "OxWindow::openWindow() - Unable to share windows of different types.\n");
  EXPECT_NE(x11(window)->context(), nullptr);
}

TEST_F(OxWindowImplX11Gui, ThreeHundredWindowsOpenAndClose) {
  // Each window is destroyed at the end of its cycle without an explicit close. A connection or
  // context left behind would pile up until an open fails.
  for (int cycle = 0; cycle < 300; ++cycle) {
    OxSimpleWindow window;
    window.setWindowSize(16, 16);
    ASSERT_TRUE(window.init()) << "cycle " << cycle;
    window.swapBuffers();
  }
  // One window reopened many times reuses its display connection.
  OxSimpleWindow window;
  for (int cycle = 0; cycle < 20; ++cycle) {
    ASSERT_TRUE(window.init()) << "cycle " << cycle;
    window.closeWindow();
  }
}

// Another client destroys the window under the implementation: its calls
// report the X error instead of Xlib's default handler ending the process.
TEST_F(OxWindowImplX11Gui, ABadWindowIsReportedAndTheProcessGoesOn) {
  OxSimpleWindow window;
  window.setWindowSize(16, 16);
  ASSERT_TRUE(window.init());
  // A second connection plays the other client, so the implementation learns of the loss only from
  // the errors its own calls cause.
  Display* const other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, x11(window)->window());
  // Closing a display performs a final XSync, so the window is already destroyed on the server
  // when the resize below is sent.
  XCloseDisplay(other);
  {
    Ox::PrintCapture capture;
    window.setWindowSize(32, 32);
    // Resizing redraws too, which fails on the window as well.
    std::string const text = capture.text();
    // A search backwards from position 0 can match only at the start, so the resize error must
    // come first. The swap error may follow anywhere.
    EXPECT_EQ(text.rfind("X11::setWindowSize: X error 3 (BadWindow (invalid Window parameter)) in request "
                         "X_ConfigureWindow\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("X11::swapBuffers: X error"), std::string::npos) << text;
  }
  Ox::PrintCapture capture;
  window.closeWindow();
  EXPECT_EQ(capture.text().rfind("X11::closeWindow: X error 3 (BadWindow", 0), 0u) << capture.text();
  // The display connection stays usable for the next window.
  EXPECT_TRUE(window.init());
}

// The server goes away under an open window: the window's calls return, the
// loss is reported, and closing does not wait for the server.
TEST_F(OxWindowImplX11Gui, ALostDisplayIsReportedAndTheProcessGoesOn) {
  // Copied before the private server starts, because DISPLAY has to be put back after the window
  // has opened there.
  std::string const display = std::getenv("DISPLAY");
  // Declared outside the block so that the window is still open when the server stops at its end.
  auto window = std::make_unique<OxSimpleWindow>();
  {
    OxXvfbServer server;
    ASSERT_TRUE(server.start()) << server.error();
    window->setWindowSize(16, 16);
    // The result is kept and asserted only after DISPLAY is restored. A failure here would
    // otherwise leave later tests pointing at a server that is gone.
    bool const opened = window->init();
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_TRUE(opened);
  }
  Ox::PrintCapture capture;
  // Xlib's default handling of a lost connection ends the process, so merely getting past these
  // four calls is part of the test.
  window->swapBuffers();
  window->setName("after the loss");
  window->closeWindow();
  window.reset();
  std::string const text = capture.text();
  EXPECT_NE(text.find("\": the connection is lost\n"), std::string::npos) << text;
  EXPECT_NE(text.find("X11::setName: the connection to the X display is lost\n"), std::string::npos) << text;
}

TEST_F(OxWindowImplX11Gui, TheCapabilityProbeOpensAHiddenWindow) {
  // Clears the stored capabilities so that isSupported has to probe again instead of answering
  // from what an earlier test left.
  OxGL::supportStatus = 0;
  EXPECT_TRUE(OxGL::isSupported(OxGL::FrameBufferObjects | OxGL::Shaders)) << std::hex << OxGL::supportStatus;
  // The probe also has to fill the entry points that go with the capabilities it reports.
  EXPECT_NE(OxGL::glBindFramebufferEXT, nullptr);
  EXPECT_NE(OxGL::glTexImage3D, nullptr);
  EXPECT_EQ(OxWindow::getWindow(), nullptr) << "the probe window is gone";
}

}  // namespace
