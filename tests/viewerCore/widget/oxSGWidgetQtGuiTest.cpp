// The scene-graph GL widget on the private display: the GL context it lends
// its window, the events it posts into the viewer's queue and the render
// loop that Esc ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <osg/Geode>
#include <osg/ShapeDrawable>
#include <osgGA/EventQueue>
#include <osgViewer/Viewer>
#include <string>
#include <vector>

#include "foundCore/oxVector.h"
#include "rendCore/window/oxSGWindow.h"
#include "render/oxWindowImplQt.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxImageStatistics.h"
#include "viewerCore/widget/oxDefaultInputHandler.h"
#include "viewerCore/widget/oxSGWidgetQt.h"
#include "visualization/oxColor.h"

namespace {

/// Records the window's name at every frame drawn through it.
class NameRecorder : public OxSGWindow::DrawCallback {
public:
  // Keeps a reference, so the window must outlive the recorder.
  explicit NameRecorder(OxSGWindow const& window) : m_window(window) {}
  // The name is read before the base class draws, so it is the one in force as the frame begins.
  // The base call must stay, or the frame would not be drawn.
  void render(osgViewer::Viewer* viewer) override {
    names.push_back(m_window.getName());
    DrawCallback::render(viewer);
  }
  std::vector<std::string> names;

private:
  OxSGWindow const& m_window;
};

// Pairs a window with a widget of the same size. Nothing is shown in the set-up, so a test can
// first prepare the window and then call shown().
class OxSGWidgetQtGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.setWindowSize(160, 120);
    m_widget.resize(160, 120);
  }

  /// Shows the widget and lets Qt initialise and paint it, then empties the
  /// queue of what showing posted.
  osgGA::EventQueue* shown() {
    m_widget.show();
    // The viewer appears once Qt has initialised the widget, which may take several rounds of
    // events. After 20 rounds the method gives up and returns null, which callers must check.
    for (int i = 0; i < 20 && !m_window.getViewer(); ++i) QApplication::processEvents();
    if (!m_window.getViewer()) return nullptr;
    osgGA::EventQueue* queue = m_window.getViewer()->getEventQueue();
    queue->clear();
    return queue;
  }

  // Copies the events and leaves them in the queue, so a test that posts in several steps has to
  // clear the queue in between. The reference pointers keep the adapters alive after such a clear.
  // An event of another kind would give a null entry.
  static std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> posted(osgGA::EventQueue* queue) {
    osgGA::EventQueue::Events events;
    queue->copyEvents(events);
    std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> adapters;
    for (osg::ref_ptr<osgGA::Event> const& event : events) adapters.push_back(event->asGUIEventAdapter());
    return adapters;
  }

  // Declared before the widget, which receives its address; members are destroyed in reverse
  // order, so the window is still there when the widget goes.
  OxSGWindow m_window;
  OxSGWidgetQt m_widget{&m_window, nullptr};
};

}  // namespace

TEST_F(OxSGWidgetQtGui, InitializeGLLendsTheWidgetToANewQtImplementation) {
  // Constructing the widget gives the window no implementation yet; this happens when the widget
  // is shown and initialised.
  ASSERT_EQ(m_window.getImpl(), nullptr);
  ASSERT_NE(shown(), nullptr);
  auto const* qt = dynamic_cast<OxWindow::Impl::Qt const*>(m_window.getImpl().get());
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->getWidget(), &m_widget);
  EXPECT_EQ(m_widget.focusPolicy(), Qt::StrongFocus);
}

TEST_F(OxSGWidgetQtGui, InitializeGLKeepsAQtImplementationTheWindowHas) {
  boost::shared_ptr<OxWindow::Impl> const impl = OxWindow::Impl::Qt::newImpl();
  // Has to come before shown(), so that the initialisation finds an implementation in place.
  m_window.setImpl(impl);
  ASSERT_NE(shown(), nullptr);
  // The same object must remain, and it must now refer to the widget.
  EXPECT_EQ(m_window.getImpl(), impl);
  EXPECT_EQ(dynamic_cast<OxWindow::Impl::Qt&>(*impl).getWidget(), &m_widget);
}

TEST_F(OxSGWidgetQtGui, TheWindowDrawsInTheWidgetsContext) {
  OxVisualizationParameters parameters;
  // The eye is on the z axis and looks at the origin, where the ball is placed, so the ball must
  // appear in the middle of the image.
  parameters.setPovParameters(OxPovParameters(OxVector(0, 0, 10), OxVector(0, 0, 0), 0.5, OxVector(0, 1, 0)));
  m_window.setVisualizationParameters(parameters);
  m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  ASSERT_NE(shown(), nullptr);
  osg::ref_ptr<osg::Group> node = new osg::Group;
  osg::ref_ptr<osg::Geode> ball = new osg::Geode;
  ball->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(0.0f, 0.0f, 0.0f), 1.0f)));
  node->addChild(ball.get());
  ASSERT_TRUE(m_window.setNode(node));
  OxImage image;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(image, 0));
  ASSERT_EQ(image.imageWidth(), 160u);
  ASSERT_EQ(image.imageHeight(), 120u);
  OxImageStatistics const drawn = OxImageStatistics::of(image.multibytePointer(), 160, 120, 3, {0, 0, 0}, 8);
  ASSERT_GT(drawn.differingCount, 0u);
  // Pixel indices run from 0 to 159 and from 0 to 119, so the middle is at 159 / 2 = 79.5 and 119
  // / 2 = 59.5.
  EXPECT_NEAR(drawn.centroidX, 79.5, 2.0);
  EXPECT_NEAR(drawn.centroidY, 59.5, 2.0);
}

TEST_F(OxSGWidgetQtGui, MouseEventsArePostedWithTheirButton) {
  osgGA::EventQueue* queue = shown();
  ASSERT_NE(queue, nullptr);
  // The queue turns the posted number into the adapter's button mask.
  struct ButtonCase {
    Qt::MouseButton button;
    // Labels the trace; the comparison is made with the mask. The two differ for the right button,
    // where number 3 becomes bit 1 << (3 - 1) = 4. An extra button is still posted, as number 0
    // with an empty mask.
    unsigned int posted;
    int mask;
  };
  for (ButtonCase const c : {ButtonCase{Qt::LeftButton, 1, osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON},
                             ButtonCase{Qt::MiddleButton, 2, osgGA::GUIEventAdapter::MIDDLE_MOUSE_BUTTON},
                             ButtonCase{Qt::RightButton, 3, osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON},
                             ButtonCase{Qt::ExtraButton1, 0, 0}}) {
    SCOPED_TRACE(c.posted);
    queue->clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), c.button, c.button, Qt::NoModifier);
    // Released one pixel further on, so that a position left over from the press would be noticed.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(13, 35), c.button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&m_widget, &press);
    QApplication::sendEvent(&m_widget, &release);
    auto const events = posted(queue);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->getEventType(), osgGA::GUIEventAdapter::PUSH);
    EXPECT_EQ(events[0]->getButton(), c.mask);
    EXPECT_EQ(events[0]->getX(), 12.0f);
    EXPECT_EQ(events[0]->getY(), 34.0f);
    EXPECT_EQ(events[1]->getEventType(), osgGA::GUIEventAdapter::RELEASE);
    EXPECT_EQ(events[1]->getButton(), c.mask);
    EXPECT_EQ(events[1]->getX(), 13.0f);
  }
  // A motion while a button is held is a drag.
  queue->clear();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m_widget, &press);
  QApplication::sendEvent(&m_widget, &move);
  auto const events = posted(queue);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]->getEventType(), osgGA::GUIEventAdapter::DRAG);
  EXPECT_EQ(events[1]->getX(), 50.0f);
  EXPECT_EQ(events[1]->getY(), 60.0f);
  // The time stamps must not run backwards and must not lie ahead of the queue's own clock, or the
  // two were taken from different clocks.
  EXPECT_GE(events[1]->getTime(), events[0]->getTime());
  EXPECT_LE(events[1]->getTime(), queue->getTime());
}

TEST_F(OxSGWidgetQtGui, AWheelDeltaOfMinus240ScrollsTwoNotchesBack) {
  osgGA::EventQueue* queue = shown();
  ASSERT_NE(queue, nullptr);
  // Qt reports 120 units for one notch of a common wheel, so -240 / 120 = -2 notches. The sign is
  // kept.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&m_widget, &wheel);
  auto const events = posted(queue);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->getEventType(), osgGA::GUIEventAdapter::SCROLL);
  EXPECT_EQ(events[0]->getScrollingMotion(), osgGA::GUIEventAdapter::SCROLL_2D);
  EXPECT_EQ(events[0]->getScrollingDeltaX(), 0.0f);
  EXPECT_EQ(events[0]->getScrollingDeltaY(), -2.0f);
}

TEST_F(OxSGWidgetQtGui, KeysArePostedMappedAndEscOutsideTheLoopChangesNothingElse) {
  osgGA::EventQueue* queue = shown();
  ASSERT_NE(queue, nullptr);
  // The render loop changes the window's name while it runs; the check at the end shows that Esc
  // outside the loop leaves the name alone.
  m_window.setName("viewer");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
  QApplication::sendEvent(&m_widget, &press);
  QApplication::sendEvent(&m_widget, &release);
  auto const events = posted(queue);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->getEventType(), osgGA::GUIEventAdapter::KEYDOWN);
  EXPECT_EQ(events[0]->getKey(), 0xFF1B);
  EXPECT_EQ(events[1]->getEventType(), osgGA::GUIEventAdapter::KEYUP);
  EXPECT_EQ(events[1]->getKey(), 0x61);
  // Qt's modifiers become the queue's, which the input handler reads.
  EXPECT_EQ(events[0]->getModKeyMask(), 0);
  EXPECT_EQ(events[1]->getModKeyMask(), osgGA::GUIEventAdapter::MODKEY_LEFT_SHIFT);
  queue->clear();
  // Qt's modifier flags do not tell left from right, so the left-hand masks are expected. The key
  // release before had Shift set; its absence from this mask shows that modifiers are replaced
  // with each event, not added up.
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  QApplication::sendEvent(&m_widget, &click);
  auto const pressed = posted(queue);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0]->getModKeyMask(), osgGA::GUIEventAdapter::MODKEY_LEFT_CTRL |
                                             osgGA::GUIEventAdapter::MODKEY_LEFT_ALT |
                                             osgGA::GUIEventAdapter::MODKEY_LEFT_META);
  EXPECT_EQ(m_window.getName(), "viewer");
}

TEST_F(OxSGWidgetQtGui, AMoveIsStoredAsTheWindowsPosition) {
  ASSERT_NE(shown(), nullptr);
  m_widget.move(30, 40);
  QApplication::processEvents();
  unsigned int x = 0, y = 0;
  m_window.getWindowPos(x, y);
  // Compared with geometry() and not with 30 and 40: move() places the frame of a top-level
  // window, while geometry() leaves the frame out, and the window system may choose another place.
  EXPECT_EQ(x, unsigned(m_widget.geometry().x()));
  EXPECT_EQ(y, unsigned(m_widget.geometry().y()));
  unsigned int width = 0, height = 0;
  m_widget.resize(100, 80);
  // The window learns its new size from an event, so events are processed before it is asked.
  QApplication::processEvents();
  m_window.getWindowSize(width, height);
  EXPECT_EQ(width, 100u);
  EXPECT_EQ(height, 80u);
}

TEST_F(OxSGWidgetQtGui, RenderUntilEscapedLoopsUntilEscThenRestoresTheName) {
  ASSERT_NE(shown(), nullptr);
  m_window.setName("viewer");
  osg::ref_ptr<NameRecorder> recorder = new NameRecorder(m_window);
  m_window.setDrawCallback(recorder);
  // Another key first: only Esc ends the loop.
  QTimer::singleShot(50, &m_widget, [this] {
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(&m_widget, &other);
    QTimer::singleShot(50, &m_widget, [this] {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
      QApplication::sendEvent(&m_widget, &escape);
    });
  });
  EXPECT_TRUE(m_widget.renderUntilEscaped());
  EXPECT_EQ(m_window.getName(), "viewer");
  // Three frames are the least that the checks below need: with two loop frames and a last one
  // under the restored name, front() is index 0, size() - 2 is index 1 and back() is index 2.
  ASSERT_GE(recorder->names.size(), 3u);
  EXPECT_EQ(recorder->names.front(), "Press Esc to Exit");
  EXPECT_EQ(recorder->names[recorder->names.size() - 2], "Press Esc to Exit");
  EXPECT_EQ(recorder->names.back(), "viewer");
  // Takes the recorder off the window, so that no later frame is drawn through it.
  m_window.setDrawCallback(nullptr);
}

TEST_F(OxSGWidgetQtGui, ADragThroughTheWidgetTurnsTheCameraOnTheNextFrame) {
  m_window.setPovParameters(OxPovParameters(OxVector(0, 0, 10), OxVector(0, 0, 0), 0.5, OxVector(0, 1, 0)));
  ASSERT_NE(shown(), nullptr);
  m_window.setInputHandler(new OxDefaultInputHandler(&m_window));
  ASSERT_TRUE(m_window.renderScene(true));
  QTest::mousePress(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
  QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m_widget, &move);
  // The press and the move lie 40 of 160 pixels apart, and the release comes at the place of the
  // move, so it adds no motion.
  QTest::mouseRelease(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
  ASSERT_TRUE(m_window.renderScene(true));
  ASSERT_TRUE(m_window.renderScene(true));
  // A quarter of the width to the right, about the vertical axis: points
  // (0, 0, 10) and (0.5, 0, sqrt(99.75)) of the trackball.
  double const chord = std::hypot(0.5, std::sqrt(99.75) - 10.0);
  // The radius is 10, so chord / 20 is half the chord over the radius. The chord is about 0.50016,
  // the arcsine about 0.02501 and the result about 1.433.
  double const angle = 57.29577951308232 * std::asin(chord / 20.0);
  OxVector const eye = m_window.getPovParameters().eyepoint();
  // Turning about the centre keeps the eye's distance of 10, and turning about the vertical axis
  // keeps its height of 0.
  EXPECT_NEAR(eye.mag(), 10.0, 1e-4);
  EXPECT_NEAR(eye[1], 0.0, 1e-4);
  // remainder() folds the angle into -pi to pi, the range of atan2(); 1.433 is already inside it.
  // The absolute values leave the direction of the turn open.
  EXPECT_NEAR(std::fabs(std::atan2(eye[0], eye[2])), std::fabs(std::remainder(angle, 2.0 * M_PI)), 1e-4);
}

TEST(OxSGWidgetQtNullWindowGui, IgnoresEveryEvent) {
  // Without a window there is nothing to post to or draw, so the handlers have to return before
  // they use the pointer.
  OxSGWidgetQt widget(nullptr, nullptr);
  widget.resize(40, 30);
  widget.show();
  QApplication::processEvents();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  // The events live on the stack, which suits sendEvent(): it delivers at once and does not take
  // ownership, unlike postEvent().
  for (QEvent* event : std::vector<QEvent*>{&press, &move, &release, &wheel, &key, &keyUp})
    QApplication::sendEvent(&widget, event);
  // Move, resize and paint have handlers of their own; processing events afterwards delivers
  // whatever is still pending.
  widget.move(10, 10);
  widget.resize(50, 40);
  widget.update();
  QApplication::processEvents();
  // No timer sends Esc here, so the call must return false at once instead of entering the loop.
  EXPECT_FALSE(widget.renderUntilEscaped());
}
