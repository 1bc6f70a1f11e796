/*
 * Checks how a window and its implementation work together, using recording implementations in
 * place of real ones and a fake GL driver in place of a real context. A test attaches an
 * implementation, drives the window's setters, init, share or close, and then reads what the
 * implementation recorded and how often the window rendered. The order of calls matters
 * throughout: most setters act differently before and after init, and sharing is refused once the
 * window is open. The implementation type and the current window are static state of the window
 * class, shared by the tests of a run. The last tests open the X11 and Qt implementations without
 * what they need and compare the printed messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <boost/make_shared.hpp>
#include <memory>
#include <tuple>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxWindow.h"
#include "render/oxWindowImpl.h"
#include "render/oxWindowImplQt.h"
#include "render/oxWindowImplX11.h"
#include "tests/render/oxRenderTestDoubles.h"

namespace {

/// Windows over recording implementations, with a driver that lets the GL
/// capability probe of every open succeed.
class OxWindowWithImpl : public ::testing::Test {
protected:
  // Tests that need another driver install it again over this one, as the failed probe and the
  // swap interval tests do.
  void SetUp() override { driver.install("2.1", ""); }

  /// A window holding a new recording implementation.
  boost::shared_ptr<OxRecordingImpl> attach(OxWindow& window) {
    // The test keeps its own reference beside the window's, so the recorded calls can still be
    // read after closeWindow has released the window's one.
    auto impl = boost::make_shared<OxRecordingImpl>();
    window.setImpl(impl);
    return impl;
  }

  OxFakeGLDriver driver;
};

TEST(OxWindow, ImplTypeSelectsTheImplementation) {
  // The type is static and outlives the test, so it is put back at the end. The loop uses EXPECT
  // and not ASSERT, since an early return would skip that.
  OxWindow::ImplType const saved = OxWindow::getImplType();
  struct {
    OxWindow::ImplType set, stored;
    // Type 3 is stored as 1, while 7 and 0 are stored as given. Of the stored values just 2 yields
    // the Qt implementation; 0, 1 and 7 yield X11.
    bool qt;
  } const cases[] = {{1, 1, false}, {2, 2, true}, {3, 1, false}, {7, 7, false}, {0, 0, false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.set);
    OxWindow::setImplType(c.set);
    EXPECT_EQ(OxWindow::getImplType(), c.stored);
    boost::shared_ptr<OxWindow::Impl> const impl = OxWindow::Impl::newImpl();
    // Both casts are checked, so a null or unrelated result fails one of the two expectations.
    EXPECT_EQ(dynamic_cast<OxWindow::Impl::Qt*>(impl.get()) != nullptr, c.qt);
    EXPECT_EQ(dynamic_cast<OxWindow::Impl::X11*>(impl.get()) != nullptr, !c.qt);
  }
  OxWindow::setImplType(saved);
}

TEST(OxWindow, ANewWindowIsEmptyAndClosed) {
  OxCountingWindow window;
  // Starting at 9 shows that the zeros below are written by the call.
  unsigned int width = 9, height = 9, x = 9, y = 9;
  window.getWindowSizeAndPos(width, height, x, y);
  EXPECT_EQ(width, 0u);
  EXPECT_EQ(height, 0u);
  EXPECT_EQ(x, 0u);
  EXPECT_EQ(y, 0u);
  EXPECT_EQ(window.getName(), "OxWindow");
  EXPECT_FALSE(window.getTopMost());
  EXPECT_FALSE(window.getHideWindow());
  EXPECT_FALSE(window.getStereoSupported());
  EXPECT_FALSE(window.getImpl());
  EXPECT_FALSE(window.getShare());
  EXPECT_EQ(window.backgroundColor(), OxColor(0, 0, 0, 1));
}

TEST_F(OxWindowWithImpl, SizeChangesRenderOnlyAnOpenWindow) {
  OxCountingWindow window;
  auto const impl = attach(window);
  // The return value tells whether the size changed, and 0 by 0 is what a new window already has.
  EXPECT_FALSE(window.setWindowSize(0, 0));
  EXPECT_TRUE(window.setWindowSize(320, 240));
  EXPECT_EQ(window.renders, 0) << "a closed window renders nothing";
  ASSERT_EQ(impl->sizes.size(), 2u) << "the size reaches the implementation also while closed";
  EXPECT_EQ(impl->sizes.back(), std::make_pair(320u, 240u));

  ASSERT_TRUE(window.init());
  // The size set while closed counts as the current one, so repeating it after init is no change
  // and renders nothing.
  EXPECT_FALSE(window.setWindowSize(320, 240));
  EXPECT_EQ(window.renders, 0);
  EXPECT_TRUE(window.setWindowSize(64, 32));
  EXPECT_EQ(window.renders, 1);
  unsigned int width = 0, height = 0;
  window.getWindowSize(width, height);
  EXPECT_EQ(width, 64u);
  EXPECT_EQ(height, 32u);
}

TEST_F(OxWindowWithImpl, PositionChangesApplyOnlyWhenAsked) {
  OxCountingWindow window;
  auto const impl = attach(window);
  // True reports a changed position. It is stored, but the closed window passes nothing on even
  // though applying was asked for.
  EXPECT_TRUE(window.setWindowPos(10, 20, true));
  EXPECT_TRUE(impl->positions.empty()) << "closed";
  ASSERT_TRUE(window.init());

  // With false the new position is stored without reaching the implementation or rendering.
  EXPECT_TRUE(window.setWindowPos(30, 40, false));
  EXPECT_TRUE(impl->positions.empty());
  EXPECT_EQ(window.renders, 0);
  unsigned int x = 0, y = 0;
  window.getWindowPos(x, y);
  EXPECT_EQ(x, 30u);
  EXPECT_EQ(y, 40u);

  // The call before already stored 30, 40, so this is no change and nothing is sent, although that
  // position was never applied. Asking to apply does not make up for an earlier call that did not.
  EXPECT_FALSE(window.setWindowPos(30, 40, true));
  EXPECT_TRUE(impl->positions.empty());
  EXPECT_TRUE(window.setWindowPos(50, 60, true));
  ASSERT_EQ(impl->positions.size(), 1u);
  EXPECT_EQ(impl->positions[0], std::make_pair(50u, 60u));
  EXPECT_EQ(window.renders, 1);

  // The size was never set and is still 0 by 0, and 50, 60 is the current position, so nothing
  // changes.
  EXPECT_FALSE(window.setWindowSizeAndPos(0, 0, 50, 60));
  // Size and position both change here, yet the render count goes up by one, from 1 to 2.
  EXPECT_TRUE(window.setWindowSizeAndPos(8, 4, 70, 60));
  EXPECT_EQ(impl->sizes.back(), std::make_pair(8u, 4u));
  EXPECT_EQ(window.renders, 2);
  unsigned int width = 0, height = 0;
  window.getWindowSizeAndPos(width, height, x, y);
  EXPECT_EQ(std::make_tuple(width, height, x, y), std::make_tuple(8u, 4u, 70u, 60u))
      << "size and position are kept as given";
}

TEST_F(OxWindowWithImpl, NameAndFlagsReachTheImplementation) {
  OxCountingWindow window;
  // Set before there is an implementation, this name stays with the window: the names recorded
  // below hold "Camera" alone.
  window.setName("before");
  auto const impl = attach(window);
  window.setName("Camera");
  window.setTopMost(true);
  window.setHideWindow(true);
  EXPECT_EQ(window.getName(), "Camera");
  EXPECT_TRUE(window.getTopMost());
  EXPECT_TRUE(window.getHideWindow());
  EXPECT_EQ(impl->names, std::vector<std::string>{"Camera"});
  EXPECT_EQ(impl->topMosts, std::vector<bool>{true});
  EXPECT_EQ(impl->hides, std::vector<bool>{true});
  window.setBackgroundColor(OxColor(0.5, 0.25, 1, 1));
  EXPECT_EQ(window.backgroundColor(), OxColor(0.5, 0.25, 1, 1));
}

TEST_F(OxWindowWithImpl, InitOpensOnceAndProbesTheContext) {
  OxCountingWindow window;
  window.setWindowSize(16, 8);
  auto const impl = attach(window);
  // Cleared first, so that the value checked after init must come from the probe of this open.
  OxGL::supportStatus = 0;
  ASSERT_TRUE(window.init());
  EXPECT_EQ(impl->getWindow(), &window);
  EXPECT_EQ(OxGL::supportStatus, 0x30000001u);
  EXPECT_EQ(OxWindow::getWindow(), &window);
  EXPECT_EQ(impl->swapCalls, 1);
  // A repeated init succeeds at once; the open count staying at 1 shows that it does not open
  // again.
  EXPECT_TRUE(window.init());
  EXPECT_EQ(impl->openCalls, 1);
}

TEST_F(OxWindowWithImpl, InitTurnsOffSwapWaitingWhereSupported) {
  // A lambda without captures is needed for the conversion to a plain function pointer, and such a
  // lambda can write to a static but not to an ordinary local.
  static int interval = -1;
  // The initialiser of a static runs once per process, so a repeated run of the test needs this
  // reset.
  interval = -1;
  driver.functions["glXSwapIntervalSGI"] =
      reinterpret_cast<OxGL::Proc>(+[](int value) -> int { return interval = value, 0; });
  // Installing again replaces the setup of the fixture with a driver that also names the swap
  // control extension.
  driver.install("2.1", "", "GLX_SGI_swap_control");
  OxCountingWindow window;
  attach(window);
  ASSERT_TRUE(window.init());
  EXPECT_EQ(interval, 0);
}

TEST_F(OxWindowWithImpl, AFailedOpenKeepsTheImplementationForAnotherAttempt) {
  OxCountingWindow window;
  auto const impl = attach(window);
  impl->openResult = false;
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(window.init());
    EXPECT_EQ(capture.text(), "OxWindow::Impl::openWindow Failed\n");
  }
  // The failed open leaves the implementation without an owner, while the window still holds it.
  // That is what lets the second init open the same object.
  EXPECT_EQ(impl->getWindow(), nullptr);
  EXPECT_EQ(window.getImpl(), impl);
  impl->openResult = true;
  EXPECT_TRUE(window.init());
  EXPECT_EQ(impl->openCalls, 2);
}

TEST_F(OxWindowWithImpl, AFailedCapabilityProbeFailsInitUntilAProbeSucceeds) {
  // Null strings make the probe fail although the open itself succeeds.
  driver.install(nullptr, nullptr);
  OxCountingWindow window;
  auto const impl = attach(window);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(window.init());
    EXPECT_EQ(capture.text(), "OpenGL has not been initialized yet.\n");
    // The implementation is not initialised: the next attempt probes anew
    // rather than answering at once.
    EXPECT_EQ(impl->getWindow(), nullptr);
    EXPECT_FALSE(window.init());
  }
  driver.install("2.1", "");
  EXPECT_TRUE(window.init());
  // Two failed attempts and the successful one each opened the implementation anew.
  EXPECT_EQ(impl->openCalls, 3);
  EXPECT_EQ(window.getImpl(), impl);
}

TEST_F(OxWindowWithImpl, CloseReleasesTheImplementationAndClearsTheFlags) {
  OxCountingWindow other;
  other.makeCurrent();
  EXPECT_EQ(OxWindow::getWindow(), &other) << "also without an implementation";

  OxCountingWindow never;
  never.setHideWindow(true);
  never.setStereoSupported();
  // Closing clears the flags and the current window also for a window that was never opened.
  never.closeWindow();
  EXPECT_FALSE(never.getHideWindow());
  EXPECT_FALSE(never.getStereoSupported());
  EXPECT_EQ(OxWindow::getWindow(), nullptr) << "also when another window was current";

  OxCountingWindow window;
  auto const impl = attach(window);
  ASSERT_TRUE(window.init());
  window.setTopMost(true);
  window.closeWindow();
  EXPECT_EQ(impl->closeCalls, 1);
  EXPECT_FALSE(window.getImpl());
  EXPECT_TRUE(window.getTopMost()) << "top-most is kept";
  // The size does change here, from 0 by 0 to 5 by 5, so a window still counted as open would
  // render.
  window.setWindowSize(5, 5);
  EXPECT_EQ(window.renders, 0) << "closed";
}

TEST_F(OxWindowWithImpl, ShareRecordsTheOtherImplementation) {
  OxCountingWindow source;
  // Not const, unlike the other handles, because the test drops this reference further down.
  auto sourceImpl = attach(source);
  OxCountingWindow window;
  EXPECT_FALSE(window.share(nullptr));
  EXPECT_TRUE(window.share(&source)) << "no implementation yet";
  auto const impl = attach(window);
  EXPECT_TRUE(window.share(&source));
  EXPECT_FALSE(window.getShare()) << "closed";
  ASSERT_TRUE(source.init());
  ASSERT_TRUE(window.init());
  // The share must be in place by the time the implementation opens, so the value recorded during
  // the open is checked and not just the one held afterwards.
  EXPECT_EQ(impl->shareAtOpen.lock(), sourceImpl);
  EXPECT_EQ(window.getShare(), sourceImpl);
  EXPECT_EQ(window.getShareWindow(), &source);
  EXPECT_EQ(impl->getShare(), sourceImpl);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(window.share(&source));
    EXPECT_EQ(capture.text(), "Calling share() after initialization.\n");
    EXPECT_EQ(capture.lastType(), 5);
  }
  source.closeWindow();
  // Closing dropped the window's reference and this drops the test's. With either one left, the
  // shared implementation would still be found.
  sourceImpl.reset();
  EXPECT_FALSE(window.getShare()) << "the shared implementation is gone";
  EXPECT_EQ(window.getShareWindow(), nullptr);
}

TEST_F(OxWindowWithImpl, WindowsSharedBeforeTheirImplementationsExistShareAtInit) {
  OxCountingWindow first;
  OxCountingWindow second;
  // Neither window has an implementation yet, so the relation has to be kept between the windows
  // and resolved when the second one is opened.
  EXPECT_TRUE(second.share(&first));
  auto const firstImpl = attach(first);
  ASSERT_TRUE(first.init());
  auto const secondImpl = attach(second);
  ASSERT_TRUE(second.init());
  EXPECT_EQ(secondImpl->shareAtOpen.lock(), firstImpl);
  EXPECT_EQ(second.getShareWindow(), &first);

  // Reopening keeps the relation.
  second.closeWindow();
  // Closing released the old implementation, so a new one is attached; share is not called again.
  auto const reopened = attach(second);
  ASSERT_TRUE(second.init());
  EXPECT_EQ(reopened->shareAtOpen.lock(), firstImpl);
}

TEST_F(OxWindowWithImpl, AWindowSharedWithADestroyedOneOpensUnshared) {
  OxCountingWindow window;
  {
    // The inner scope destroys this window, and its implementation with it, before the other one
    // opens. The remembered relation must then count as no share, not as a failure.
    OxCountingWindow gone;
    window.share(&gone);
    attach(gone);
  }
  auto const impl = attach(window);
  ASSERT_TRUE(window.init());
  EXPECT_FALSE(impl->shareAtOpen.lock());
  EXPECT_FALSE(window.getShare());
}

TEST_F(OxWindowWithImpl, ImplementationShareRefusesOnceInitialised) {
  auto const source = boost::make_shared<OxRecordingImpl>();
  auto const impl = boost::make_shared<OxRecordingImpl>();
  EXPECT_TRUE(impl->share(source));
  EXPECT_EQ(impl->getShare(), source);
  OxCountingWindow window;
  window.setImpl(impl);
  ASSERT_TRUE(window.init());
  Ox::PrintCapture capture;
  // An initialised implementation refuses even an empty share and keeps the source it had.
  EXPECT_FALSE(impl->share(boost::weak_ptr<OxWindow::Impl>()));
  EXPECT_EQ(impl->getShare(), source) << "nothing recorded";
}

TEST(OxWindowImpl, OpeningWithoutAnOwnerFails) {
  // Built directly and not through a window, so neither has an owner when it is asked to open.
  OxWindow::Impl::X11 x11;
  OxWindow::Impl::Qt qt;
  struct {
    OxWindow::Impl* impl;
    char const* message;
  } const cases[] = {{&x11, "X11::openWindow - No root window specified.\n"},
                     {&qt, "Qt::openWindow - No root window specified.\n"}};
  for (auto const& c : cases) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.impl->openWindow());
    EXPECT_EQ(capture.text(), c.message);
  }
}

TEST(OxWindowImpl, AQtWindowWithoutAQApplicationDoesNotOpen) {
  // qApp is null unless the process has created an application object, and the case tested here
  // needs it to be null.
  if (qApp) {
    GTEST_SKIP() << "this run has a QApplication";
  }
  OxCountingWindow window;
  window.setImpl(OxWindow::Impl::Qt::newImpl());
  Ox::PrintCapture capture;
  EXPECT_FALSE(window.init());
  // Two messages are expected in this order: the reason from the Qt implementation, then the
  // general failure from the window's init.
  EXPECT_EQ(capture.text(),
            "Qt::openWindow - No QApplication to create a widget.\nOxWindow::Impl::openWindow Failed\n");
}

}  // namespace
