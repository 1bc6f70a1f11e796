// The default input handler's arithmetic, fed with scene-graph events and a
// scene-graph window that is never opened.
#include <gtest/gtest.h>

#include <cmath>
#include <osg/Matrixd>
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>
#include <vector>

#include "foundCore/oxVector.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGWindow.h"
#include "viewerCore/widget/oxDefaultInputHandler.h"
#include "visualization/oxPovParameters.h"

namespace {

using Event = osgGA::GUIEventAdapter;

// Sends hand-made scene-graph events to the input handler and reads the outcome from two places:
// the window's point of view, which the handler changes, and the number of redraws it requests
// here. The handler works from the change between events, so a press has to set the starting point
// before a drag can move anything. No window is opened and no frame is drawn, which is why SetUp
// passes the point of view to the handler itself.
class RecordingActionAdapter : public osgGA::GUIActionAdapter {
public:
  void requestRedraw() override { ++redraws; }
  void requestContinuousUpdate(bool) override {}
  void requestWarpPointer(float, float) override {}
  int redraws = 0;
};

/// A camera 10 from the origin on the z axis, y up, so that camera and scene
/// axes coincide; positions are given normalised (-1 to 1, y upwards).
class OxDefaultInputHandlerTest : public ::testing::Test {
protected:
  // Also called by hand between the cases of a loop: it puts the view back and replaces the
  // handler, and with it any event the old one had stored. The window's display mask is not reset.
  void SetUp() override {
    m_window.setPovParameters(OxPovParameters(OxVector(0, 0, 10), OxVector(0, 0, 0), 0.5, OxVector(0, 1, 0)));
    m_handler = new OxDefaultInputHandler(&m_window);
    // What the window's next frame does with a new point of view.
    m_handler->setPovParameters(m_window.getPovParameters());
  }

  // Returns whether the handler took the event, which is not the same as a redraw: a press is
  // taken but requests none.
  bool send(Event::EventType type, float x, float y, int buttons = 0, int modifiers = 0, float scroll = 0.0f,
            int key = 0) {
    osg::ref_ptr<Event> event = new Event;
    event->setEventType(type);
    // With a range from -1 to 1 the normalised position equals the given one: 0.5 becomes 2 * (0.5
    // + 1) / 2 - 1 = 0.5.
    event->setInputRange(-1.0f, -1.0f, 1.0f, 1.0f);
    // Without this a positive y would count as downwards and the vertical drags would be reversed.
    event->setMouseYOrientation(Event::Y_INCREASING_UPWARDS);
    event->setX(x);
    event->setY(y);
    event->setButtonMask(buttons);
    event->setModKeyMask(modifiers);
    if (type == Event::SCROLL) event->setScrollingMotionDelta(0.0f, scroll);
    event->setKey(key);
    return m_handler->handle(*event, m_action);
  }
  /// A press at the first point and a drag to the second; whether the drag
  /// asked for a redraw.
  bool drag(float x0, float y0, float x1, float y1, int buttons, int modifiers = 0) {
    send(Event::PUSH, x0, y0, buttons, modifiers);
    // Read between press and drag, so that only the drag's own redraw decides the result.
    int const before = m_action.redraws;
    send(Event::DRAG, x1, y1, buttons, modifiers);
    return m_action.redraws > before;
  }
  OxVector eye() const { return m_window.getPovParameters().eyepoint(); }
  OxVector centre() const { return m_window.getPovParameters().centerOfInterest(); }

  OxSGWindow m_window;
  osg::ref_ptr<OxDefaultInputHandler> m_handler;
  RecordingActionAdapter m_action;
};

}  // namespace

TEST_F(OxDefaultInputHandlerTest, TrackballSurfaceIsASphereNearTheCentreAndAHyperbolaOutside) {
  // For radius 10 the two surfaces meet at a distance of 10 / sqrt(2) = 7.07 from the centre.
  // Inside, the height is sqrt(100 - d * d): (3, 4) has d = 5 and gives sqrt(75) = 8.66. Outside
  // it is 50 / d: (6, 8) has d = 10 and gives 5. The point (5, 5) lies on the seam, where both
  // give 7.07.
  struct {
    float x, y, height;
  } const cases[] = {
      {0.0f, 0.0f, 10.0f}, {3.0f, 4.0f, 8.660254038f}, {5.0f, 5.0f, 7.071067812f}, {6.0f, 8.0f, 5.0f}};
  for (auto const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_NEAR(m_handler->trackballProjectToSphere(10.0f, c.x, c.y), c.height, 1e-5);
  }
  EXPECT_STREQ(m_handler->className(), "OxDefaultInputHandler");
  EXPECT_FLOAT_EQ(m_handler->rotationScaling(), 2.0f);
  EXPECT_FLOAT_EQ(m_handler->translationScaling(), 0.1f);
}

TEST_F(OxDefaultInputHandlerTest, APressAloneMovesNothingAndTheFirstDragTurnsByTheTrackballAngle) {
  EXPECT_TRUE(send(Event::PUSH, 0.0f, 0.0f, Event::LEFT_MOUSE_BUTTON));
  EXPECT_EQ(m_action.redraws, 0);
  EXPECT_TRUE(eye().approxEq(OxVector(0, 0, 10), 1e-12));
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.1f, 0.0f, Event::LEFT_MOUSE_BUTTON));
  // Points (0, 0, 10) and (0.1, 0, sqrt(99.99)) on the trackball; the arc
  // sine's degrees are taken as radians.
  double const chord = std::hypot(0.1, std::sqrt(99.99) - 10.0);
  // The chord is about 0.1, so the arc sine of 0.1 / 20 is 0.005, and 57.296 times that is a turn
  // of about 0.286 radians.
  double const angle = 57.29577951308232 * std::asin(chord / 20.0);
  OxVector const e = eye();
  // A turn keeps the distance to the centre and, for a horizontal drag, the height. The azimuth's
  // sign is dropped, so the test does not fix the direction.
  EXPECT_NEAR(e.mag(), 10.0, 1e-5);
  EXPECT_NEAR(e[1], 0.0, 1e-5);
  EXPECT_NEAR(std::fabs(std::atan2(e[0], e[2])), angle, 1e-5);
}

TEST_F(OxDefaultInputHandlerTest, AFullWidthDragInSmallStepsTurnsAboutFivePointSevenRadians) {
  send(Event::PUSH, -1.0f, 0.0f, Event::LEFT_MOUSE_BUTTON);
  double turned = 0.0;
  double azimuth = std::atan2(eye()[0], eye()[2]);
  // 200 steps of 0.01 cover the width of 2. Each turns by about 57.296 * 0.01 / 20 = 0.0286
  // radians, which adds up to 5.73.
  for (int i = 1; i <= 200; ++i) {
    send(Event::DRAG, -1.0f + 0.01f * float(i), 0.0f, Event::LEFT_MOUSE_BUTTON);
    double const next = std::atan2(eye()[0], eye()[2]);
    double step = next - azimuth;
    // The total passes pi, where atan2 jumps by a full turn: from 3.13 to -3.12 the difference is
    // -6.25, and adding 2 * pi gives the true step of 0.03.
    if (step > M_PI) step -= 2.0 * M_PI;
    if (step < -M_PI) step += 2.0 * M_PI;
    turned += step;
    azimuth = next;
    // The roll correction keeps the camera upright.
    EXPECT_NEAR(eye()[1], 0.0, 1e-3);
  }
  EXPECT_EQ(m_action.redraws, 200);
  EXPECT_NEAR(std::fabs(turned), 5.73, 0.02);
}

TEST_F(OxDefaultInputHandlerTest, ATiltTowardsTheUpVectorStopsAtATenthOfARadian) {
  send(Event::PUSH, 0.0f, 0.0f, Event::LEFT_MOUSE_BUTTON);
  int refused = 0;
  // The view starts at a right angle to the up vector, 1.57 radians. At about 0.0286 a step the
  // limit of 0.1 is reached after some 51 of the 100 steps.
  for (int i = 1; i <= 100; ++i) {
    int const before = m_action.redraws;
    OxVector const last = eye();
    send(Event::DRAG, 0.0f, 0.01f * float(i), Event::LEFT_MOUSE_BUTTON);
    // A step that would pass the limit is dropped whole: no redraw, and the eye is exactly where
    // it was.
    if (m_action.redraws == before) {
      ++refused;
      EXPECT_TRUE(eye() == last);
    }
    OxVector const look = (centre() - eye()).unitVector();
    double const tilt = std::acos(look.dot(OxVector(0, 1, 0)));
    EXPECT_GE(tilt, 0.1);
    // The limit at the opposite end, pi - 0.1.
    EXPECT_LE(tilt, 3.041592653589793);
  }
  // Shows that the drag was long enough to reach the limit; without it the range checks could pass
  // untested.
  EXPECT_GT(refused, 0);
}

TEST_F(OxDefaultInputHandlerTest, TheWheelZoomsFromTheSecondNotchOnAndForwardMovesAway) {
  send(Event::PUSH, 0.0f, 0.0f, Event::LEFT_MOUSE_BUTTON);
  send(Event::RELEASE, 0.0f, 0.0f, 0);
  // The first notch is taken but neither moves the eye nor requests a redraw.
  EXPECT_TRUE(send(Event::SCROLL, 0.0f, 0.0f, 0, 0, 1.0f));
  EXPECT_EQ(m_action.redraws, 0);
  EXPECT_NEAR(eye().mag(), 10.0, 1e-9);
  // The results fit the mean of a notch and the one before it, at a tenth of the distance each: 1
  // and 1 give a factor of 1.1, 1 and -1 give 1, and -1 and -1 give 0.9.
  send(Event::SCROLL, 0.0f, 0.0f, 0, 0, 1.0f);
  EXPECT_NEAR(eye().mag(), 11.0, 1e-6);
  send(Event::SCROLL, 0.0f, 0.0f, 0, 0, 1.0f);
  EXPECT_NEAR(eye().mag(), 12.1, 1e-6);
  send(Event::SCROLL, 0.0f, 0.0f, 0, 0, -1.0f);
  EXPECT_NEAR(eye().mag(), 12.1, 1e-6);  // one forward and one back notch cancel
  send(Event::SCROLL, 0.0f, 0.0f, 0, 0, -1.0f);
  EXPECT_NEAR(eye().mag(), 12.1 * 0.9, 1e-6);
  // Five notches, four redraws: the cancelling pair still requests one, only the first notch does
  // not.
  EXPECT_EQ(m_action.redraws, 4);
}

TEST_F(OxDefaultInputHandlerTest, ZoomingInStopsAboveTheLimitButStillUpdatesThePointOfView) {
  // The distance is multiplied by 1 plus the vertical drag: 1 - 0.99 = 0.01 takes 10 to 0.1 and
  // the next drag takes that to 0.001.
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.0f, -0.99f, Event::MIDDLE_MOUSE_BUTTON));
  EXPECT_NEAR(eye().mag(), 0.1, 1e-6);
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.0f, -0.99f, Event::MIDDLE_MOUSE_BUTTON));
  EXPECT_NEAR(eye().mag(), 0.001, 1e-8);
  // 0.00001 would pass the limit of 0.01 times the zoom scale.
  OxPovParameters pov = m_window.getPovParameters();
  pov.setFieldOfView(0.25);
  m_window.setPovParameters(pov);
  // The drag still requests a redraw although the eye keeps its distance.
  EXPECT_TRUE(drag(0.0f, 0.0f, 0.0f, -0.99f, Event::MIDDLE_MOUSE_BUTTON));
  EXPECT_NEAR(eye().mag(), 0.001, 1e-8);
  EXPECT_GT(eye().mag(), 0.01 * 0.05000000074505806);
  // Left and right together zoom as the middle button does.
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.0f, 1.0f, Event::LEFT_MOUSE_BUTTON | Event::RIGHT_MOUSE_BUTTON));
  // A full drag upwards doubles the distance: 0.001 * (1 + 1) = 0.002.
  EXPECT_NEAR(eye().mag(), 0.002, 1e-8);
}

TEST_F(OxDefaultInputHandlerTest, CentreOfInterestDragsMoveTheCentreInTheViewPlaneAndAlongTheAxis) {
  m_window.setDisplayMask(OxRenderTypes::CENTER_OF_INTEREST_MARKER, true, false);
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.5f, 0.25f, Event::LEFT_MOUSE_BUTTON));
  // The centre moves against the drag, and the eye by the same amount, so the viewing direction
  // and distance stay.
  EXPECT_TRUE(centre().approxEq(OxVector(-0.5, -0.25, 0), 1e-6));
  EXPECT_TRUE(eye().approxEq(OxVector(-0.5, -0.25, 10), 1e-6));
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.0f, 0.5f, Event::MIDDLE_MOUSE_BUTTON));
  // Along the axis only the centre moves, away from the eye for an upward drag, and the distance
  // grows from 10 to 10.5.
  EXPECT_TRUE(centre().approxEq(OxVector(-0.5, -0.25, -0.5), 1e-6));
  EXPECT_TRUE(eye().approxEq(OxVector(-0.5, -0.25, 10), 1e-6));
}

TEST_F(OxDefaultInputHandlerTest, TheMouseModeAndTheModifiersChooseWhatALeftDragMoves) {
  // The last two differ only in the redraw: with both mode bits set a drag requests one without
  // moving anything, while a guide drag without a guide frame does not even do that.
  enum Moves { Camera, Centre, NothingButRedrawn, Nothing };
  struct {
    char const* name;
    unsigned int mouseMode;
    int modifiers;
    Moves moves;
  } const cases[] = {
      {"view", 0, 0, Camera},
      {"view with Ctrl", 0, Event::MODKEY_LEFT_CTRL, Centre},
      {"view with Shift: guide, no guide frame", 0, Event::MODKEY_LEFT_SHIFT, Nothing},
      {"view with Shift and Ctrl: guide", 0, Event::MODKEY_RIGHT_SHIFT | Event::MODKEY_RIGHT_CTRL, Nothing},
      {"guide, no guide frame", 0x1000, 0, Nothing},
      {"guide with Ctrl", 0x1000, Event::MODKEY_RIGHT_CTRL, Nothing},
      {"guide with Shift", 0x1000, Event::MODKEY_LEFT_SHIFT, Camera},
      {"centre of interest", 0x2000, 0, Centre},
      {"centre of interest with Ctrl", 0x2000, Event::MODKEY_LEFT_CTRL, Centre},
      {"centre of interest with Shift", 0x2000, Event::MODKEY_RIGHT_SHIFT, Camera},
      {"both mode bits", 0x3000, 0, NothingButRedrawn},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Clears both mode bits left by the previous case before setting this one's; a mode of 0 then
    // sets nothing.
    m_window.setDisplayMask(0x3000, false, false);
    m_window.setDisplayMask(c.mouseMode, true, false);
    bool const redrawn = drag(0.0f, 0.0f, 0.2f, 0.1f, Event::LEFT_MOUSE_BUTTON, c.modifiers);
    EXPECT_EQ(redrawn, c.moves != Nothing);
    bool const centreMoved = !centre().approxEq(OxVector(0, 0, 0), 1e-9);
    // Dragging the centre carries the eye along, so a moved eye counts as a turn only if the
    // centre stayed.
    bool const cameraTurned = !centreMoved && !eye().approxEq(OxVector(0, 0, 10), 1e-9);
    EXPECT_EQ(centreMoved, c.moves == Centre);
    EXPECT_EQ(cameraTurned, c.moves == Camera);
  }
}

TEST_F(OxDefaultInputHandlerTest, RightDragsMoveNothingInViewAndCentreOfInterestModes) {
  // The view mode has to come first, since a mask of 0 switches no bit off again.
  for (unsigned int mode : {0u, 0x2000u}) {
    SCOPED_TRACE(mode);
    m_window.setDisplayMask(mode, true, false);
    EXPECT_FALSE(drag(0.0f, 0.0f, 0.3f, 0.3f, Event::RIGHT_MOUSE_BUTTON));
    EXPECT_TRUE(eye().approxEq(OxVector(0, 0, 10), 1e-12));
    EXPECT_TRUE(centre().approxEq(OxVector(0, 0, 0), 1e-12));
  }
}

TEST_F(OxDefaultInputHandlerTest, KeysHomeTheViewMoveWithModifiersAndHideTheMarkers) {
  ASSERT_TRUE(drag(0.0f, 0.0f, 0.3f, 0.0f, Event::LEFT_MOUSE_BUTTON));
  // The view must really have moved, or going home would have nothing to undo.
  ASSERT_FALSE(eye().approxEq(OxVector(0, 0, 10), 1e-6));
  EXPECT_FALSE(send(Event::KEYDOWN, 0.0f, 0.0f, 0, 0, 0.0f, 'q'));
  // With Shift held the space key is taken but does not bring the view home.
  EXPECT_TRUE(send(Event::KEYDOWN, 0.0f, 0.0f, 0, Event::MODKEY_LEFT_SHIFT, 0.0f, Event::KEY_Space));
  EXPECT_FALSE(eye().approxEq(OxVector(0, 0, 10), 1e-6));
  EXPECT_TRUE(send(Event::KEYDOWN, 0.0f, 0.0f, 0, 0, 0.0f, Event::KEY_Space));
  EXPECT_TRUE(eye().approxEq(OxVector(0, 0, 10), 1e-9));

  // Ctrl held after a click: a centre-of-interest refresh, then its release
  // hides both markers.
  m_window.setDisplayMask(0x3000, true, true);
  send(Event::PUSH, 0.0f, 0.0f, 0);
  EXPECT_TRUE(send(Event::KEYDOWN, 0.0f, 0.0f, 0, Event::MODKEY_LEFT_CTRL, 0.0f, Event::KEY_Control_L));
  EXPECT_EQ(m_action.redraws, 2);
  // Releasing Shift is not taken; the markers are hidden by the release of Ctrl that follows.
  EXPECT_FALSE(send(Event::KEYUP, 0.0f, 0.0f, 0, Event::MODKEY_LEFT_SHIFT, 0.0f, Event::KEY_Shift_L));
  EXPECT_TRUE(send(Event::KEYUP, 0.0f, 0.0f, 0, 0, 0.0f, Event::KEY_Control_L));
  EXPECT_EQ(m_window.guiMarkerMask() & 0x3000u, 0u);
  // After an unmodified click, a release is not the handler's.
  send(Event::PUSH, 0.0f, 0.0f, Event::LEFT_MOUSE_BUTTON);
  EXPECT_FALSE(send(Event::KEYUP, 0.0f, 0.0f, 0, 0, 0.0f, 'q'));
}

TEST_F(OxDefaultInputHandlerTest, BeforeAnyStoredEventAModifierShowsNothing) {
  // No press came first, so there is no stored event to refresh from: the key is taken, but
  // nothing is redrawn.
  EXPECT_TRUE(send(Event::KEYDOWN, 0.0f, 0.0f, 0, Event::MODKEY_LEFT_CTRL, 0.0f, Event::KEY_Control_L));
  EXPECT_EQ(m_action.redraws, 0);
}

TEST_F(OxDefaultInputHandlerTest, AnEventHandledEarlierIsIgnored) {
  // Gives the drag a starting point, so that only the handled flag can be what keeps the view
  // still.
  send(Event::PUSH, 0.0f, 0.0f, Event::LEFT_MOUSE_BUTTON);
  // Built by hand because `send` has no way to mark an event as handled.
  osg::ref_ptr<Event> event = new Event;
  event->setEventType(Event::DRAG);
  event->setInputRange(-1.0f, -1.0f, 1.0f, 1.0f);
  event->setX(0.5f);
  event->setButtonMask(Event::LEFT_MOUSE_BUTTON);
  event->setHandled(true);
  EXPECT_FALSE(m_handler->handle(*event, m_action));
  EXPECT_EQ(m_action.redraws, 0);
  EXPECT_TRUE(eye().approxEq(OxVector(0, 0, 10), 1e-12));
}
