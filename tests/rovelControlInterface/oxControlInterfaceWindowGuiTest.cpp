// The rendering build's window: opened at initialisation, drawn into by
// stepping, closed when rendering is switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/rovelControlInterface/oxRovelTestFixture.h"
#include "tests/support/oxImageStatistics.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the names of
// the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

::testing::Environment* const theDocuments =
    ::testing::AddGlobalTestEnvironment(new RovelDocumentsEnvironment);

using namespace OxRovelTest;

// Lets unique_ptr end the connection with XCloseDisplay. The deleter does not run on a null
// pointer, so a failed open needs no extra check.
struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

/// The mapped top-level windows named "OxRenderWindow" on the test display.
std::vector<Window> renderWindows(Display* display) {
  std::vector<Window> found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Flushes this connection's requests and waits until the server has handled them. False keeps
  // events already queued.
  XSync(display, False);
  // Lists the direct children of the root window, so a window that a window manager has moved into
  // a frame would not be found here.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    char* name = nullptr;
    // The order matters: the name is fetched only for a window whose attributes were read and
    // which is viewable, and name stays null otherwise. Each fetched name is Xlib's allocation and
    // is freed in the block below.
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        XFetchName(display, children[i], &name) && name) {
      if (std::string(name) == "OxRenderWindow") found.push_back(children[i]);
      XFree(name);
    }
  }
  // The list is allocated by XQueryTree and is null when the root has no children.
  if (children) XFree(children);
  return found;
}

/// The window's pixels as RGB bytes, rows from the top.
std::vector<unsigned char> screenshot(Display* display, Window window, unsigned int& width,
                                      unsigned int& height) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  width = static_cast<unsigned int>(attributes.width);
  height = static_cast<unsigned int>(attributes.height);
  std::vector<unsigned char> rgb;
  // The window must be viewable for this request. On a null image the caller gets an empty vector,
  // although width and height are already set.
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return rgb;
  rgb.reserve(std::size_t(width) * height * 3);
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      unsigned long const pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
      // The shifts fit a visual with eight bits per channel and red on top: pixel 0x336699 gives
      // the bytes 0x33, 0x66, 0x99.
      rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
      rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
      rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
    }
  }
  // Frees the pixel data together with the image structure.
  XDestroyImage(image);
  return rgb;
}

class RovelControlInterfaceWindowGui : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, so the tests can use m_display without
  // checking it. The null name makes Xlib take the display from DISPLAY.
  void SetUp() override {
    m_display.reset(XOpenDisplay(nullptr));
    ASSERT_TRUE(m_display) << "no display " << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
  }
  std::unique_ptr<Display, DisplayCloser> m_display;
};

TEST_F(RovelControlInterfaceWindowGui, InitialisationOpensA256WindowThatSteppingDrawsTheArmInto) {
  rovel::controlInterface arm = interfaceOn();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  std::vector<double> q, qd;
  // One step comes before the screenshot, since stepping is what draws the arm.
  ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05, q, qd));
  std::vector<Window> const windows = renderWindows(m_display.get());
  // Fatal, because windows[0] is read next.
  ASSERT_EQ(windows.size(), 1u);
  unsigned int width = 0, height = 0;
  std::vector<unsigned char> const rgb = screenshot(m_display.get(), windows[0], width, height);
  EXPECT_EQ(width, 256u);
  EXPECT_EQ(height, 256u);
  // 256 * 256 * 3 is 196608 bytes. An empty vector from a failed grab stops here, before the first
  // three bytes are taken as the background.
  ASSERT_EQ(rgb.size(), 256u * 256u * 3u);
  // The arm stands out from the background of the corner.
  std::vector<unsigned char> const background(rgb.begin(), rgb.begin() + 3);
  OxImageStatistics const stats = OxImageStatistics::of(rgb.data(), width, height, 3, background, 16);
  // The lower bound rejects a blank image. The upper bound rejects one in which almost everything
  // differs from the corner pixel.
  EXPECT_GT(stats.differingCount, 200u);
  EXPECT_LT(stats.differingFraction, 0.9);
}

TEST_F(RovelControlInterfaceWindowGui, SwitchingRenderingOffClosesTheWindowAndSteppingGoesOn) {
  rovel::controlInterface arm = interfaceOn();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  std::vector<double> q, qd;
  ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05, q, qd));
  // Without a window here, the empty lists below would prove nothing about closing it.
  ASSERT_EQ(renderWindows(m_display.get()).size(), 1u);
  arm.turnOffRendering();
  EXPECT_TRUE(renderWindows(m_display.get()).empty());
  EXPECT_TRUE(arm.calculateNewJointValuesAndRates(0.1, q, qd));
  // A reset after rendering is switched off must not bring the window back, so the list is read
  // once more afterwards.
  EXPECT_TRUE(arm.resetAll(armJoints(), basePose()));
  EXPECT_TRUE(renderWindows(m_display.get()).empty());
}

TEST_F(RovelControlInterfaceWindowGui, RenderingOffBeforeInitialisationNeverOpensAWindow) {
  rovel::controlInterface arm = interfaceOn();
  // Must come before initializeAll, which would otherwise open the window.
  arm.turnOffRendering();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  std::vector<double> q, qd;
  ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05, q, qd));
  EXPECT_TRUE(renderWindows(m_display.get()).empty());
}

TEST_F(RovelControlInterfaceWindowGui, AssignmentAndDestructionCloseTheWindow) {
  {
    rovel::controlInterface arm = interfaceOn();
    ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
    std::vector<double> q, qd;
    ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05, q, qd));
    ASSERT_EQ(renderWindows(m_display.get()).size(), 1u);
    // The old arm's window has to go on assignment, while the newly assigned interface has none
    // until it is initialised in turn.
    arm = interfaceOn();
    EXPECT_TRUE(renderWindows(m_display.get()).empty());
    ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
    ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05, q, qd));
    ASSERT_EQ(renderWindows(m_display.get()).size(), 1u);
  }
  // The inner block has ended the arm's lifetime while the display connection is still open, so
  // this checks the destructor.
  EXPECT_TRUE(renderWindows(m_display.get()).empty());
}

}  // namespace
