// The gripper keys of the arm's input handler on a render window that is
// never opened: the z steps of guide frame (0, 0) and their stops, and the
// events left to the default handler.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <osg/ref_ptr>
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>

#include "rendCore/math/oxTransformation.h"
#include "rendCore/window/oxRenderWindow.h"
#include "rendCore/window/oxSGWindow.h"
#include "rovelViewerPlugin/rovelInputHandler.h"

namespace {

using Event = osgGA::GUIEventAdapter;

// Hands made-up key events straight to the input handler and reads the result from the render
// window's guide frame transformations. The fixture sets up the frames at z = -0.01, and send()
// builds an event and returns whether the handler used it. The action adapter ignores its
// requests, so no open window or event loop is needed. Gripper travel lies between -0.02, closed,
// and just below zero, open.
class QuietActionAdapter : public osgGA::GUIActionAdapter {
public:
  void requestRedraw() override {}
  void requestContinuousUpdate(bool) override {}
  void requestWarpPointer(float, float) override {}
};

class RovelInputHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Two manipulators with two guide frames each.
    m_window.vvTrans().assign(2, std::vector<OxTransformation>(2));
    for (auto& frames : m_window.vvTrans())
      for (OxTransformation& frame : frames) {
        // A rotation other than the identity lets a test see whether a step disturbs it.
        frame.rotateX(0.3);
        frame.setTranslate(OxVector(0.1, 0.2, -0.01));
      }
    m_handler = new rovel::InputHandler(&m_window);
  }
  bool send(Event::EventType type, int key, int modifiers = 0) {
    // OSG events are reference counted and cannot live on the stack; the ref_ptr frees this one on
    // return.
    osg::ref_ptr<Event> event = new Event;
    event->setEventType(type);
    event->setKey(key);
    event->setModKeyMask(modifiers);
    return m_handler->handle(*event, m_action);
  }
  double z(unsigned int m = 0, unsigned int e = 0) {
    OxVector t;
    m_window.vvTrans()[m][e].getTranslate(t);
    return t[2];
  }
  // Reads the whole translation first, so that x and y go back unchanged with the new z.
  void setZ(double value) {
    double t[3];
    m_window.vvTrans()[0][0].getTranslate(t);
    t[2] = value;
    m_window.vvTrans()[0][0].setTranslate(t);
  }

  // Declared before the handler that points to it, so it is destroyed after the handler.
  OxRenderWindow m_window;
  osg::ref_ptr<rovel::InputHandler> m_handler;
  QuietActionAdapter m_action;
};

}  // namespace

TEST_F(RovelInputHandlerTest, NamesItselfAndStepsByHalfAMillimetre) {
  EXPECT_STREQ(m_handler->className(), "rovelInputHandler");
  EXPECT_EQ(m_handler->gripperScaling(), 0.0005);
  m_handler->setGripperScaling(0.001);
  EXPECT_EQ(m_handler->gripperScaling(), 0.001);
}

TEST_F(RovelInputHandlerTest, KeysStepTheGripperWithinItsStops) {
  // A step is 0.0005: '+' and '=' subtract it, '-' adds it. From 0, '-' would reach 0.0005 and is
  // held at -0.000001. From -0.0198, '+' would reach -0.0203, past the stop, and ends at -0.0199,
  // while -0.0195 lands exactly on -0.02 and may stay there.
  struct {
    char const* name;
    double z;
    int key;
    double expected;
  } const cases[] = {
      {"open from 0", 0.0, '-', -0.000001},          {"close from 0", 0.0, '+', -0.0005},
      {"close with =", 0.0, '=', -0.0005},           {"past the closed stop", -0.0198, '+', -0.0199},
      {"onto the closed stop", -0.0195, '+', -0.02}, {"open a step", -0.02, '-', -0.0195},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    setZ(c.z);
    EXPECT_TRUE(send(Event::KEYDOWN, c.key));
    EXPECT_NEAR(z(), c.expected, 1e-12);
  }
}

TEST_F(RovelInputHandlerTest, RepeatedOpeningEndsJustBelowZero) {
  setZ(-0.02);
  // The way from -0.02 to 0 takes 0.02 / 0.0005 = 40 steps, so 60 presses go on pushing against
  // the open stop, and z must stay negative throughout.
  for (int i = 0; i < 60; ++i) {
    send(Event::KEYDOWN, '-');
    ASSERT_LT(z(), 0.0);
  }
  // Exact equality holds because the stop's value is assigned, not reached by adding steps that
  // round.
  EXPECT_EQ(z(), -0.000001);
}

TEST_F(RovelInputHandlerTest, OnlyGuideFrameZeroZeroMoves) {
  // A copy, because the handler changes the frame in place.
  OxTransformation const before = m_window.vvTrans()[0][0];
  ASSERT_TRUE(send(Event::KEYDOWN, '+'));
  OxVector t;
  m_window.vvTrans()[0][0].getTranslate(t);
  EXPECT_EQ(t[0], 0.1);
  EXPECT_EQ(t[1], 0.2);
  EXPECT_NEAR(t[2], -0.0105, 1e-12);
  for (unsigned int m = 0; m < 2; ++m)
    for (unsigned int e = 0; e < 2; ++e)
      if (m + e > 0) {
        EXPECT_EQ(z(m, e), -0.01) << m << " " << e;
      }
  double rotationBefore[9];
  double rotationAfter[9];
  before.getRotation(rotationBefore);
  m_window.vvTrans()[0][0].getRotation(rotationAfter);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(rotationAfter[i], rotationBefore[i]) << i;
}

TEST_F(RovelInputHandlerTest, ANanCoordinateGoesBackUnchanged) {
  setZ(std::numeric_limits<double>::quiet_NaN());
  // NaN fails every ordered comparison with a stop, and adding a step to it gives NaN again. The
  // key still counts as used.
  EXPECT_TRUE(send(Event::KEYDOWN, '-'));
  EXPECT_TRUE(std::isnan(z()));
}

TEST_F(RovelInputHandlerTest, OtherEventsLeaveTheGripper) {
  // Each case starts from the fixture's -0.01 and must leave it exactly so. A modifier takes a key
  // away from the gripper: '+' with the shift mask does nothing here, although '=' without it
  // closes.
  struct {
    char const* name;
    Event::EventType type;
    int key;
    int modifiers;
  } const cases[] = {
      {"key up", Event::KEYUP, '+', 0},
      {"other key", Event::KEYDOWN, 'a', 0},
      {"with shift", Event::KEYDOWN, '+', Event::MODKEY_SHIFT},
      {"with ctrl", Event::KEYDOWN, '-', Event::MODKEY_CTRL},
      {"space", Event::KEYDOWN, ' ', 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The return value is not checked, because the default handler may use some of these events
    // itself; only z matters.
    send(c.type, c.key, c.modifiers);
    EXPECT_EQ(z(), -0.01);
  }
  EXPECT_FALSE(send(Event::KEYDOWN, 'a'));
  osg::ref_ptr<Event> handled = new Event;
  handled->setEventType(Event::KEYDOWN);
  handled->setKey('+');
  // An event already marked as handled must not move the gripper a second time.
  handled->setHandled(true);
  EXPECT_FALSE(m_handler->handle(*handled, m_action));
  EXPECT_EQ(z(), -0.01);
}

TEST_F(RovelInputHandlerTest, WithoutGuideFramesOrRenderWindowKeysAreNotUsed) {
  // With no manipulators there is no frame (0, 0), so the handler has to check the sizes before
  // indexing.
  m_window.vvTrans().clear();
  EXPECT_FALSE(send(Event::KEYDOWN, '+'));
  // This window is not a render window and the next handler has none at all; in both cases the key
  // must be refused, not used.
  OxSGWindow plain;
  osg::ref_ptr<rovel::InputHandler> handler = new rovel::InputHandler(&plain);
  osg::ref_ptr<Event> event = new Event;
  event->setEventType(Event::KEYDOWN);
  event->setKey('-');
  EXPECT_FALSE(handler->handle(*event, m_action));
  osg::ref_ptr<rovel::InputHandler> orphan = new rovel::InputHandler(nullptr);
  EXPECT_FALSE(orphan->handle(*event, m_action));
}
