/*
 * Opens windows through the Qt implementation and checks the QGLWidget behind them: its geometry,
 * pixels, window flags, ownership and context sharing. The fixture selects Qt in the static
 * implementation type before each test and restores the old type afterwards, while qt() leads from
 * a window to its implementation. A widget that init() creates is deleted by the implementation,
 * whereas one handed in through setWidget, before or after opening, belongs to the test. The tests
 * need a running QApplication, and init() must succeed before a created widget can be examined.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGLWidget>
#include <QOpenGLContext>
#include <QPointer>
#include <boost/make_shared.hpp>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxGLContext.h"
#include "render/oxSimpleWindow.h"
#include "render/oxWindowImplQt.h"
#include "tests/support/oxImageStatistics.h"

namespace {

/// Windows of the Qt implementation on the private display.
class OxWindowImplQtGui : public ::testing::Test {
protected:
  // A QWidget cannot be built without a QApplication, so the fatal assertion keeps the test body
  // from running. The type is shared by later tests in the process and is therefore saved before
  // it is replaced.
  void SetUp() override {
    ASSERT_NE(qApp, nullptr);
    m_savedType = OxWindow::getImplType();
    OxWindow::setImplType(2);
  }
  void TearDown() override { OxWindow::setImplType(m_savedType); }

  // Gives null if the window has no implementation or one of another kind. The pointer does not
  // own anything and must not be used once the window has let its implementation go.
  static OxWindow::Impl::Qt* qt(OxWindow const& window) {
    return dynamic_cast<OxWindow::Impl::Qt*>(window.getImpl().get());
  }

private:
  // TearDown runs even if the assertion in SetUp fails before the type is saved; this initial
  // value is what it sets then.
  OxWindow::ImplType m_savedType = 1;
};

TEST_F(OxWindowImplQtGui, AWindowClearsToAColour) {
  OxSimpleWindow window;
  window.setWindowSizeAndPos(80, 60, 30, 40);
  window.setName("Qt clear test");
  ASSERT_TRUE(window.init());
  QGLWidget* const widget = qt(window)->getWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->width(), 80);
  EXPECT_EQ(widget->height(), 60);
  EXPECT_EQ(widget->windowTitle(), QString("Qt clear test"));
  // Delivers the pending show and resize events before anything is drawn and read back.
  QApplication::processEvents();

  window.makeCurrent();
  glViewport(0, 0, 80, 60);
  glClearColor(0.0f, 0.25f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<unsigned char> const pixels = oxReadFrameBuffer(80, 60);
  // In bytes the clear colour is 0, 0.25 * 255 = 63.75 or about 64, and 255. Compared with opaque
  // black every pixel must differ, so a fraction of 1.0 shows that no part of the 80 x 60 area was
  // missed.
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), 80, 60, 4, {0, 0, 0, 255}, 8);
  EXPECT_NEAR(stats.channelMeans[0], 0, 1);
  EXPECT_NEAR(stats.channelMeans[1], 64, 2);
  EXPECT_NEAR(stats.channelMeans[2], 255, 1);
  EXPECT_DOUBLE_EQ(stats.differingFraction, 1.0);

  window.setWindowSize(50, 20);
  EXPECT_EQ(widget->width(), 50);
  window.setHideWindow(true);
  EXPECT_FALSE(widget->isVisible());
  window.closeWindow();
}

TEST_F(OxWindowImplQtGui, AHandedInWidgetSurvivesCloseAndACreatedOneDoesNot) {
  // A QPointer becomes null when its widget is deleted, so it can be asked after the close without
  // touching freed memory.
  QPointer<QGLWidget> created;
  {
    OxSimpleWindow window;
    window.setHideWindow(true);
    ASSERT_TRUE(window.init());
    created = qt(window)->getWidget();
    ASSERT_TRUE(created);
    window.closeWindow();
    EXPECT_FALSE(created);
  }

  // Declared outside the block so that it outlives the window and the implementation and can be
  // checked after both are gone.
  QGLWidget handedIn;
  bool stereo = false;
  {
    OxSimpleWindow window;
    window.setWindowSize(24, 12);
    auto const impl = boost::make_shared<OxWindow::Impl::Qt>();
    // The widget has to be in place before init(), which then resizes and shows it instead of
    // creating one.
    impl->setWidget(&handedIn, false);
    window.setImpl(impl);
    ASSERT_TRUE(window.init());
    EXPECT_EQ(impl->getWidget(), &handedIn) << "no widget is created";
    EXPECT_EQ(handedIn.width(), 24);
    EXPECT_TRUE(handedIn.isVisible());
    stereo = window.getStereoSupported();
    impl->closeWindow();
    EXPECT_EQ(impl->getWidget(), nullptr);
  }
  EXPECT_FALSE(stereo) << "no stereo test on a handed-in widget";
  EXPECT_TRUE(handedIn.isValid()) << "the widget survives";
}

TEST_F(OxWindowImplQtGui, AWidgetHandedInAfterOpeningReplacesTheCreatedOne) {
  OxSimpleWindow window;
  window.setWindowSize(16, 16);
  window.setHideWindow(true);
  ASSERT_TRUE(window.init());
  OxWindow::Impl::Qt* const impl = qt(window);
  QPointer<QGLWidget> const created = impl->getWidget();
  ASSERT_TRUE(created);
  // Kept only as an address to compare with, because the context goes away together with its
  // widget.
  QOpenGLContext* const createdContext = created->context()->contextHandle();
  // Held weakly so that the test itself does not keep the tracked context alive.
  std::weak_ptr<OxGLContext> const tracked = impl->glContext();
  ASSERT_FALSE(tracked.expired());

  QGLWidget handedIn;
  handedIn.makeCurrent();
  ASSERT_NE(QOpenGLContext::currentContext(), createdContext);
  // An object of the created widget's context, released while another is
  // current, waits for its own context.
  QOpenGLContext* ranIn = nullptr;
  // The callback records the context it runs in. For it to see the old one, setWidget has to make
  // that context current and run the waiting releases before it deletes the widget.
  OxGLContext::release(tracked, [&] { ranIn = QOpenGLContext::currentContext(); });
  impl->setWidget(&handedIn, false);
  EXPECT_FALSE(created) << "the widget the window made is deleted with it";
  EXPECT_EQ(ranIn, createdContext) << "what waited for its context ran in it";
  EXPECT_TRUE(OxGLContext::isGone(tracked));

  // The handed-in widget's context is the one tracked from now on.
  ASSERT_TRUE(impl->glContext());
  window.makeCurrent();
  EXPECT_EQ(QOpenGLContext::currentContext(), handedIn.context()->contextHandle());
  EXPECT_EQ(OxGLContext::current(), impl->glContext());
  window.closeWindow();
  EXPECT_TRUE(handedIn.isValid()) << "a handed-in widget survives";
}

TEST_F(OxWindowImplQtGui, AHandedInWidgetDeletedBeforeTheWindowClosesIsLeftAlone) {
  OxSimpleWindow window;
  window.setWindowSize(16, 16);
  window.setHideWindow(true);
  auto const impl = boost::make_shared<OxWindow::Impl::Qt>();
  // Allocated by hand because the test deletes it while the window is still open.
  auto* const widget = new QGLWidget;
  impl->setWidget(widget, false);
  window.setImpl(impl);
  ASSERT_TRUE(window.init());
  // Its Qt parent may delete it first; closing must not make it current.
  delete widget;
  // The implementation notices the deletion, so closeWindow finds no widget instead of a dangling
  // pointer.
  EXPECT_EQ(impl->getWidget(), nullptr);
  window.closeWindow();
  EXPECT_FALSE(window.getImpl());
}

TEST_F(OxWindowImplQtGui, TopMostOnThenOffLeavesNoHint) {
  OxSimpleWindow window;
  ASSERT_TRUE(window.init());
  QGLWidget* const widget = qt(window)->getWidget();
  // The two hints are tested as one mask: equality with it asks for both, and a false result means
  // that neither is set.
  Qt::WindowFlags const hints = Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
  ASSERT_FALSE(widget->windowFlags() & hints);

  window.setTopMost(false);
  EXPECT_FALSE(widget->windowFlags() & hints) << "never top-most gains nothing";
  // Qt hides a widget when its window flags change, so the implementation has to show it again.
  window.setTopMost(true);
  EXPECT_EQ(widget->windowFlags() & hints, hints);
  EXPECT_TRUE(widget->isVisible()) << "a shown widget stays shown";
  window.setTopMost(false);
  EXPECT_FALSE(widget->windowFlags() & hints);
  EXPECT_TRUE(widget->isVisible());
}

TEST_F(OxWindowImplQtGui, AHiddenTopMostOwnerGetsAStayOnTopWidgetThatIsNotShown) {
  OxSimpleWindow window;
  window.setHideWindow(true);
  // Set before init(), so the hint must be applied on creation, and applying it must not show the
  // hidden widget.
  window.setTopMost(true);
  ASSERT_TRUE(window.init());
  QGLWidget* const widget = qt(window)->getWidget();
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(widget->isVisible());
}

TEST_F(OxWindowImplQtGui, WindowsSharedBeforeTheirFirstInitShareContexts) {
  OxSimpleWindow first;
  OxSimpleWindow second;
  first.setHideWindow(true);
  second.setHideWindow(true);
  // Neither window has a context yet; the sharing takes effect when the second one opens.
  ASSERT_TRUE(second.share(&first));
  ASSERT_TRUE(first.init());
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // A generated name becomes a texture only when it is first bound. Without this, glIsTexture
  // would be false even in a sharing context.
  glBindTexture(GL_TEXTURE_2D, texture);
  glFinish();
  ASSERT_TRUE(second.init());
  EXPECT_TRUE(qt(second)->getWidget()->isSharing());
  second.makeCurrent();
  EXPECT_TRUE(glIsTexture(texture));
  EXPECT_EQ(second.getShareWindow(), &first);
}

TEST_F(OxWindowImplQtGui, SharingWithAnX11WindowOpensUnshared) {
  // The type counts when a window opens, so it is switched to X11 for this one and back to Qt for
  // the next.
  OxWindow::setImplType(1);
  OxSimpleWindow x11Window;
  x11Window.setHideWindow(true);
  ASSERT_TRUE(x11Window.init());
  OxWindow::setImplType(2);
  OxSimpleWindow window;
  window.setHideWindow(true);
  ASSERT_TRUE(window.share(&x11Window));
  // share() accepts the pair; the mismatch shows only in init(), which prints the message and
  // still opens the window with a context of its own.
  Ox::PrintCapture capture;
  EXPECT_TRUE(window.init());
  EXPECT_EQ(capture.text(), "OxWindow::openWindow() - Unable to share windows of different types.\n");
  EXPECT_FALSE(qt(window)->getWidget()->isSharing());
}

}  // namespace
