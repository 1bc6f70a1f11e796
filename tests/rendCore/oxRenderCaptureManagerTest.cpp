// The capture manager: its settings without GL, the frames it hands on in a
// real GL window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <osg/Image>
#include <vector>

#include "rendCore/capture/oxRenderCaptureManager.h"
#include "rendCore/window/oxSGWindow.h"
#include "tests/support/oxImageStatistics.h"
#include "visualization/oxColor.h"

namespace {

/// What the application function saw, frame by frame.
struct Received {
  // These raw pointers hold no reference to the images. The sizes are therefore copied out during
  // the call, so a test can still read them when the image itself is gone.
  std::vector<osg::Image const*> images;
  std::vector<int> widths;
  std::vector<int> heights;
  void operator()(osg::Image const* image) {
    images.push_back(image);
    // A null image is recorded as -1, a value no real image size can have.
    widths.push_back(image ? image->s() : -1);
    heights.push_back(image ? image->t() : -1);
  }
};

// Opens a hidden 256 by 256 window with a blue background and hangs a capture manager on it whose
// function records into m_received. Each test then draws frames and compares what was recorded
// with what the manager reports.
class OxRenderCaptureManagerGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.setWindowSize(256, 256);
    m_window.setHideWindow(true);
    m_window.setBackgroundColor(OxColor(0.0, 0.0, 1.0, 1.0));
    // This frame is drawn before the manager is attached, so m_received is still empty when a test
    // starts. A window that cannot render ends the test here.
    ASSERT_TRUE(m_window.renderScene(false));
    m_manager = new OxRenderCaptureManager;
    // The lambda goes through this because a stored copy of m_received would collect the frames
    // itself and leave the member empty.
    m_manager->setCallbackFunction([this](osg::Image const* image) { m_received(image); });
    m_window.setDrawCallback(m_manager.get());
  }

  OxSGWindow m_window;
  osg::ref_ptr<OxRenderCaptureManager> m_manager;
  Received m_received;
};

}  // namespace

TEST(OxRenderCaptureManager, SettingsAreStoredAsGiven) {
  osg::ref_ptr<OxRenderCaptureManager> manager = new OxRenderCaptureManager;
  // Starting at 1 shows that the zeros below were written by getCaptureSize.
  unsigned int width = 1, height = 1;
  manager->getCaptureSize(width, height);
  EXPECT_EQ(width, 0u);
  EXPECT_EQ(height, 0u);
  EXPECT_EQ(manager->getMode(), OxRenderCaptureManager::CAPTURE);
  EXPECT_FALSE(manager->scaling());
  // The qualified call runs the base class version. Before any frame the two versions must agree.
  EXPECT_EQ(manager->getCapturedImage(), manager->ImageCaptureDrawCallback::getCapturedImage());

  // The period is 1000 divided by the rate, so 25 gives 40. Zero, negative, not-a-number and
  // infinite rates give a period of 0.
  struct Rate {
    float rate, period;
  } const rates[] = {{25.0f, 40.0f},
                     {0.0f, 0.0f},
                     {-5.0f, 0.0f},
                     {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                     {std::numeric_limits<float>::infinity(), 0.0f}};
  for (Rate const& r : rates) {
    SCOPED_TRACE(r.rate);
    // A valid rate goes in first, so an expected 0 proves that the bad rate replaced the old
    // period and was not just ignored.
    manager->setFrameRate(50.0f);
    manager->setFrameRate(r.rate);
    EXPECT_FLOAT_EQ(manager->capturePeriod(), r.period);
  }

  manager->setCaptureSize(128, 64);
  manager->getCaptureSize(width, height);
  EXPECT_EQ(width, 128u);
  EXPECT_EQ(height, 64u);
  // One zero side resets both sides. The valid 128 by 64 before each try makes sure the zeros come
  // from that call.
  for (auto size : {std::vector<unsigned int>{0, 64}, std::vector<unsigned int>{64, 0}}) {
    manager->setCaptureSize(128, 64);
    manager->setCaptureSize(size[0], size[1]);
    manager->getCaptureSize(width, height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
  }
  manager->setMode(OxRenderCaptureManager::SUSPENDED);
  EXPECT_EQ(manager->getMode(), OxRenderCaptureManager::SUSPENDED);
  EXPECT_FALSE(manager->preRender(nullptr));
}

TEST_F(OxRenderCaptureManagerGui, UnscaledFramesAreTheReadBackItself) {
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_TRUE(m_window.renderScene(false));
  unsigned int width = 0, height = 0;
  // No size was set, so the 256 by 256 reported here was taken from the frames already drawn.
  m_manager->getCaptureSize(width, height);
  EXPECT_EQ(width, 256u);
  EXPECT_EQ(height, 256u);
  EXPECT_FALSE(m_manager->scaling());
  ASSERT_EQ(m_received.images.size(), 2u);
  osg::ref_ptr<osg::Image> const readBack = m_manager->ImageCaptureDrawCallback::getCapturedImage();
  // The same address means that the function was given the read-back image and not a copy.
  EXPECT_EQ(m_received.images[0], readBack.get());
  EXPECT_EQ(m_manager->getCapturedImage(), readBack);
  EXPECT_EQ(readBack->getPixelFormat(), GLenum(GL_RGB));
  OxImageStatistics const blue = OxImageStatistics::of(readBack->data(), 256, 256, 3, {0, 0, 255}, 8);
  EXPECT_EQ(blue.differingCount, 0u);

  // The size latched: a larger window is now scaled to the first size.
  m_window.setWindowSize(320, 200);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_TRUE(m_manager->scaling());
  EXPECT_EQ(m_received.widths.back(), 256);
  EXPECT_EQ(m_received.heights.back(), 256);
}

TEST_F(OxRenderCaptureManagerGui, ScaledFramesAreImagesOfTheirOwn) {
  // Setting the size before the first captured frame keeps the manager from adopting the window's
  // 256 by 256.
  m_manager->setCaptureSize(128, 64);
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_EQ(m_received.images.size(), 1u);
  osg::ref_ptr<osg::Image> const readBack = m_manager->ImageCaptureDrawCallback::getCapturedImage();
  osg::Image const* scaled = m_received.images[0];
  EXPECT_NE(scaled, readBack.get());
  EXPECT_EQ(scaled, m_manager->getCapturedImage().get());
  EXPECT_EQ(m_received.widths[0], 128);
  EXPECT_EQ(m_received.heights[0], 64);
  EXPECT_EQ(scaled->getPixelFormat(), readBack->getPixelFormat());
  EXPECT_EQ(scaled->getDataType(), readBack->getDataType());
  OxImageStatistics const blue = OxImageStatistics::of(scaled->data(), 128, 64, 3, {0, 0, 255}, 8);
  EXPECT_EQ(blue.differingCount, 0u);

  // Back to the window's size: the read-back is handed on again.
  m_manager->setCaptureSize(256, 256);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_FALSE(m_manager->scaling());
  // readBack was fetched after the first frame, so this also requires the manager to reuse one
  // read-back image from frame to frame.
  EXPECT_EQ(m_received.images.back(), readBack.get());
}

TEST_F(OxRenderCaptureManagerGui, SuspendedManagerHandsNothingOn) {
  m_manager->setMode(OxRenderCaptureManager::SUSPENDED);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_TRUE(m_received.images.empty());
  // The frame was drawn all the same.
  std::vector<unsigned char> const frame = oxReadFrameBuffer(256, 256);
  // Byte 2 is the third channel of the first pixel, which is blue in the window's background.
  EXPECT_EQ(frame[2], 255);
  m_manager->setMode(OxRenderCaptureManager::CAPTURE);
  // With an empty function the frame is still captured, as the image width below shows, but nobody
  // is called.
  m_manager->setCallbackFunction(OxRenderCaptureManager::Callback());
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_TRUE(m_received.images.empty());
  EXPECT_EQ(m_manager->getCapturedImage()->s(), 256);
}

// A function that takes its manager out of the window, when the window holds
// the only reference, still gets the whole frame and returns to a window
// that draws on without it.
TEST_F(OxRenderCaptureManagerGui, AFunctionCanRemoveItsManagerFromTheWindow) {
  Received received;
  m_manager->setCallbackFunction([this, &received](osg::Image const* image) {
    // This drops the window's reference, the last one once m_manager is cleared below. The manager
    // and its image must nevertheless outlive the call, because the next statement reads the
    // image's size.
    m_window.setDrawCallback(nullptr);
    received(image);
  });
  // From here on the window alone keeps the manager alive.
  m_manager = nullptr;
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(m_window.getDrawCallback(), nullptr);
  ASSERT_EQ(received.widths.size(), 1u);
  EXPECT_EQ(received.widths[0], 256);
  EXPECT_EQ(received.heights[0], 256);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(received.widths.size(), 1u);
}

// A function may replace or remove itself while it runs: it finishes with
// what it held, and only the frames after it see the change.
TEST_F(OxRenderCaptureManagerGui, AFunctionCanReplaceItself) {
  Received first, second;
  std::vector<int> frames;
  // Holds more than a function keeps in place, so that it lives on the heap.
  struct OneShot {
    // A plain pointer, since a counted one would make the manager and the function it stores keep
    // each other alive.
    OxRenderCaptureManager* manager;
    Received* own;
    Received* next;
    std::vector<int>* frames;
    void operator()(osg::Image const* image) const {
      Received* const later = next;
      // The function is replaced before own and frames are read below. Both are members of the
      // running object, so those reads work only if the manager keeps that object alive until the
      // call returns.
      manager->setCallbackFunction(later ? OxRenderCaptureManager::Callback(std::ref(*later))
                                         : OxRenderCaptureManager::Callback());
      (*own)(image);
      frames->push_back(int(own->images.size()));
    }
  };
  struct Case {
    char const* name;
    Received* next;
  } const cases[] = {{"replaced", &second}, {"removed", nullptr}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    first = second = Received();
    frames.clear();
    // Frame one reaches first and installs the successor. Frame two goes to second, or to nobody
    // when next is null. So first ends with one width, frames with the single entry 1, and second
    // with one image or none.
    m_manager->setCallbackFunction(OneShot{m_manager.get(), &first, c.next, &frames});
    ASSERT_TRUE(m_window.renderScene(false));
    ASSERT_TRUE(m_window.renderScene(false));
    EXPECT_EQ(first.widths, std::vector<int>{256});
    EXPECT_EQ(frames, std::vector<int>{1});
    EXPECT_EQ(second.images.size(), c.next ? 1u : 0u);
  }
}
