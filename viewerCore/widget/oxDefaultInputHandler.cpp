/*
 * Turns mouse and keyboard events into movements of the camera, its centre of interest or the
 * selected guide frame. handle stores the last two events; calcMovement takes their difference,
 * picks a mode from the display mask and the modifier keys, and passes the step to one mover. The
 * camera movers change m_rotation, m_center or m_distance and send the resulting point of view to
 * m_window, while the guide mover writes the main widget's transformation. Nothing moves until two
 * events are stored, so a flush starts a new gesture.
 */
#include "viewerCore/widget/oxDefaultInputHandler.h"

#include <algorithm>
#include <cmath>
#include <osg/Matrixd>
#include <osg/Vec3f>
#include <osgGA/GUIActionAdapter>

#include "rendCore/math/oxTransformation.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGWindow.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

namespace {

using Event = osgGA::GUIEventAdapter;

unsigned int const GuideMode = OxRenderTypes::GUIDE_FRAME_MARKER;
unsigned int const CenterOfInterestMode = OxRenderTypes::CENTER_OF_INTEREST_MARKER;
unsigned int const MouseModeBits = GuideMode | CenterOfInterestMode;

unsigned int const ShiftKeys = Event::MODKEY_LEFT_SHIFT | Event::MODKEY_RIGHT_SHIFT;
unsigned int const CtrlKeys = Event::MODKEY_LEFT_CTRL | Event::MODKEY_RIGHT_CTRL;

// Button classes of a movement; middle also stands for the wheel.
unsigned int const LeftButton = Event::LEFT_MOUSE_BUTTON;
unsigned int const MiddleButton = Event::MIDDLE_MOUSE_BUTTON;
unsigned int const RightButton = Event::RIGHT_MOUSE_BUTTON;
unsigned int const NoButton = 0;

// The camera keeps this far from looking along the up vector or against it.
double const MinimumTilt = 0.1;
double const MaximumTilt = 3.041592653589793;
// The scale of the camera's zoom limit.
double const ZoomLimitScale = 0.01;
// The trackball's angle, as the viewer has always turned it: degrees of the
// arc sine taken as radians.
double const TrackballGain = 57.29577951308232;

enum class Mode { View, CenterOfInterest, Guide, None };

bool shiftHeld(Event const& event) { return (event.getModKeyMask() & ShiftKeys) != 0; }
bool ctrlHeld(Event const& event) { return (event.getModKeyMask() & CtrlKeys) != 0; }

// Shift wins over Ctrl when both are held, and Ctrl counts only while no marker bit is set. With
// one marker bit set, Shift switches to the camera while held. Both bits together give None, which
// calcMovement accepts without moving anything.
Mode effectiveMode(unsigned int mouseMode, bool shift, bool ctrl) {
  switch (mouseMode) {
    case 0:
      if (shift) return Mode::Guide;
      return ctrl ? Mode::CenterOfInterest : Mode::View;
    case GuideMode:
      return shift ? Mode::View : Mode::Guide;
    case CenterOfInterestMode:
      return shift ? Mode::View : Mode::CenterOfInterest;
    default:
      return Mode::None;
  }
}

}  // namespace

OxDefaultInputHandler::OxDefaultInputHandler(OxSGWindow* window)
    : OxSGBaseInputHandler(window),
      m_zoomScale(0.05f),
      m_trackballSize(10.0f),
      m_rotationScaling(2.0f),
      m_translationScaling(0.1f) {}

OxDefaultInputHandler::~OxDefaultInputHandler() { flushMouseEventStack(); }

char const* OxDefaultInputHandler::className() const { return "OxDefaultInputHandler"; }

bool OxDefaultInputHandler::handle(osgGA::GUIEventAdapter const& event, osgGA::GUIActionAdapter& action) {
  if (event.getHandled()) return false;
  switch (event.getEventType()) {
    case Event::PUSH:
    case Event::RELEASE:
      // Dropping the older events makes the first drag measure from this press, not from an
      // earlier pointer position.
      flushMouseEventStack();
      addMouseEvent(event);
      return true;
    case Event::DRAG:
    case Event::SCROLL:
      addMouseEvent(event);
      if (calcMovement()) action.requestRedraw();
      return true;
    case Event::KEYDOWN:
      if (event.getKey() == Event::KEY_Space) {
        flushMouseEventStack();
        if (shiftHeld(event))
          resetGuideFrame();
        else
          home(event, action);
        return true;
      }
      if (shiftHeld(event) || ctrlHeld(event)) {
        // Storing the key press lets calcMovement apply the new mode before the pointer moves,
        // provided an earlier event is stored.
        addMouseEvent(event);
        if (calcMovement()) action.requestRedraw();
        return true;
      }
      return false;
    case Event::KEYUP:
      if (event.getModKeyMask() != 0) return false;
      if (m_currentEvent && (shiftHeld(*m_currentEvent) || ctrlHeld(*m_currentEvent))) {
        if (m_window) m_window->setDisplayMask(MouseModeBits, false, true);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void OxDefaultInputHandler::addMouseEvent(osgGA::GUIEventAdapter const& event) {
  m_previousEvent = m_currentEvent;
  m_currentEvent = &event;
}

void OxDefaultInputHandler::flushMouseEventStack() {
  m_previousEvent = nullptr;
  m_currentEvent = nullptr;
}

bool OxDefaultInputHandler::calcMovement() {
  if (!m_currentEvent || !m_previousEvent || !m_window) return false;
  Event const& current = *m_currentEvent;
  Event const& previous = *m_previousEvent;
  double const dx = current.getXnormalized() - previous.getXnormalized();
  double const dy = current.getYnormalized() - previous.getYnormalized();
  // With m_zoomScale at 0.05, two wheel events of delta 1 give 0.05 * 2 = 0.1, which zoom turns
  // into a 10 percent larger distance.
  double const wheel = m_zoomScale * (current.getScrollingDeltaY() + previous.getScrollingDeltaY());

  // The window's point of view may have been set since the last movement.
  if (!(m_window->getPovParameters() == m_pov)) setPovParameters(m_window->getPovParameters());

  // The buttons come from the event that began the step, the modifiers further down from the one
  // that ended it. Left and right together count as middle.
  unsigned int button = previous.getButtonMask();
  double z = 0.0;
  if (button == (LeftButton | RightButton) || button == MiddleButton) {
    button = MiddleButton;
    z = dy;
  } else if (previous.getEventType() == Event::SCROLL) {
    button = MiddleButton;
    z = wheel;
  }

  switch (effectiveMode(m_window->displayMask() & MouseModeBits, shiftHeld(current), ctrlHeld(current))) {
    case Mode::None:
      return true;
    case Mode::View:
      if (button == LeftButton) return rotateCamera();
      if (button == MiddleButton) return zoom(z);
      return false;
    case Mode::CenterOfInterest:
      if (button == LeftButton || button == MiddleButton || button == NoButton)
        return moveCenterOfInterest(dx, dy, z, button);
      return false;
    case Mode::Guide:
      if (button == LeftButton || button == MiddleButton || button == RightButton || button == NoButton)
        return moveGuideFrame(dx, dy, z, button);
      return false;
  }
  return false;
}

bool OxDefaultInputHandler::rotateCamera() {
  Event const& current = *m_currentEvent;
  Event const& previous = *m_previousEvent;
  osg::Quat const q = trackball(previous.getXnormalized(), previous.getYnormalized(),
                                current.getXnormalized(), current.getYnormalized());
  // q comes after m_rotation because trackball builds its axis in scene coordinates. The separate
  // candidate lets a refused tilt leave m_rotation as it was.
  osg::Quat const candidate = m_rotation * q;
  osg::Matrixd rotationMatrix;
  rotationMatrix.makeRotate(candidate);
  osg::Vec3d const look(-rotationMatrix(2, 0), -rotationMatrix(2, 1), -rotationMatrix(2, 2));
  osg::Vec3d const side(rotationMatrix(0, 0), rotationMatrix(0, 1), rotationMatrix(0, 2));
  osg::Vec3d const up = OxRenderTypes::ox2osg(m_pov.up());
  // Rounding can carry the cosine past 1, where acos gives no angle to refuse.
  double const tilt = std::acos(std::max(-1.0, std::min(1.0, look * up)));
  if (tilt < MinimumTilt || tilt > MaximumTilt) return false;
  osg::Quat roll;
  // Rolls the camera about its line of sight until its side axis is perpendicular to up, which
  // keeps the horizon level. The tilt limits keep look ^ up from vanishing here.
  roll.makeRotate(side, look ^ up);
  m_rotation = candidate * roll;
  calculateEyePoint();
  OxPovParameters pov;
  getPovParameters(pov);
  m_window->setPovParameters(pov);
  return true;
}

// z is a fraction of the current distance: 0.2 turns 5 into 6. A result not above 0.01 *
// m_zoomScale, 0.0005 with the constructor's value, is dropped so that the eye cannot reach or
// pass the centre; the view is still sent and the result is true.
bool OxDefaultInputHandler::zoom(double z) {
  double const distance = (1.0 + z) * m_distance;
  if (distance > ZoomLimitScale * m_zoomScale) {
    m_distance = distance;
    calculateEyePoint();
  }
  OxPovParameters pov;
  getPovParameters(pov);
  m_window->setPovParameters(pov);
  return true;
}

// Steps scale with the distance. At distance 5, k is -0.5, so a dx of 0.2 moves the centre 0.1 to
// the camera's left and the scene seems to follow the pointer. With no button held the centre
// stays, but its marker is still placed.
bool OxDefaultInputHandler::moveCenterOfInterest(double dx, double dy, double z, unsigned int button) {
  double const k = -m_translationScaling * m_distance;
  osg::Matrixd const toScene = osg::Matrixd::rotate(m_rotation);
  if (button == LeftButton) {
    m_center += osg::Vec3d(dx * k, dy * k, 0.0) * toScene;
    calculateEyePoint();
  } else if (button == MiddleButton) {
    // The eye stays where it was, so the distance changes.
    m_center += osg::Vec3d(0.0, 0.0, z * k) * toScene;
  }
  m_pov.setCenterOfInterest(OxRenderTypes::osg2ox(m_center));
  setPovParameters(m_pov);
  m_window->setGuiMarkerMatrix(OxRenderTypes::CENTER_OF_INTEREST_MARKER, osg::Matrixd::translate(m_center));
  OxPovParameters pov;
  getPovParameters(pov);
  m_window->setPovParameters(pov);
  return true;
}

// A null m_window also gives null here, so a caller that gets a frame may use m_window unchecked.
OxTransformation* OxDefaultInputHandler::selectedGuideFrame() const {
  // Only the viewer's main widget carries guide frames.
  auto* const widget = dynamic_cast<OxBaseViewerMainWidget*>(m_window);
  return widget ? widget->getSelectedGuideTrans() : nullptr;
}

void OxDefaultInputHandler::resetGuideFrame() {
  OxTransformation* const guide = selectedGuideFrame();
  if (!guide) return;
  guide->identity();
  guide->setTranslate(OxRenderTypes::osg2ox(m_center));
  m_window->setGuiMarkerMatrix(OxRenderTypes::GUIDE_FRAME_MARKER, OxRenderTypes::ox2osg(*guide));
}

bool OxDefaultInputHandler::moveGuideFrame(double dx, double dy, double z, unsigned int button) {
  OxTransformation* const guide = selectedGuideFrame();
  if (!guide) return false;
  osg::Matrixd frame = OxRenderTypes::ox2osg(*guide);
  // The frame itself follows the pointer, so k is positive here, unlike for the centre of
  // interest: at distance 5, a dx of 0.2 moves it 0.1 to the camera's right.
  if (button == LeftButton) {
    float const k = float(m_translationScaling * m_distance);
    osg::Vec3f const move = osg::Quat(m_rotation) * osg::Vec3f(float(dx) * k, float(dy) * k, 0.0f);
    frame.setTrans(frame.getTrans() + osg::Vec3d(move));
  } else if (button == MiddleButton) {
    osg::Vec3d const move = m_rotation * osg::Vec3d(0.0, 0.0, -m_translationScaling * m_distance * z);
    frame.setTrans(frame.getTrans() + move);
  } else if (button == RightButton) {
    Event const& current = *m_currentEvent;
    Event const& previous = *m_previousEvent;
    // The points go in the opposite order to rotateCamera: there the camera turns against the
    // drag, here the frame turns with it, about its own origin.
    osg::Quat const q = trackball(current.getXnormalized(), current.getYnormalized(),
                                  previous.getXnormalized(), previous.getYnormalized());
    frame.setRotate(frame.getRotate() * q);
  }
  m_window->setGuiMarkerMatrix(OxRenderTypes::GUIDE_FRAME_MARKER, frame);
  OxRenderTypes::osg2ox(frame, *guide);
  return true;
}

// Gives the turn in scene axes for a drag between two normalized points. At size 10, going from
// (0, 0) to (0.1, 0) makes t about 0.1 / 20 = 0.005 and the angle about 0.29 radians. Equal points
// leave a zero axis, which must not be normalized and yields no rotation.
osg::Quat OxDefaultInputHandler::trackball(float p1x, float p1y, float p2x, float p2y) {
  osg::Matrixd const rotationMatrix(m_rotation);
  osg::Vec3f const side = osg::Vec3f(1.0f, 0.0f, 0.0f) * rotationMatrix;
  osg::Vec3f const up = osg::Vec3f(0.0f, 1.0f, 0.0f) * rotationMatrix;
  osg::Vec3f const look = osg::Vec3f(0.0f, 0.0f, -1.0f) * rotationMatrix;
  float const r = m_trackballSize;
  osg::Vec3f const p1 = side * p1x + up * p1y - look * trackballProjectToSphere(r, p1x, p1y);
  osg::Vec3f const p2 = side * p2x + up * p2y - look * trackballProjectToSphere(r, p2x, p2y);
  osg::Vec3f axis = p2 ^ p1;
  if (axis.length() > 0.0f) axis.normalize();
  float t = (p2 - p1).length() / (2.0f * r);
  t = std::max(-1.0f, std::min(1.0f, t));
  float const angle = float(TrackballGain * std::asin(t));
  osg::Quat q;
  q.makeRotate(double(angle), axis);
  return q;
}

// Height of a point over the trackball's plane: on the sphere near the middle, on a hyperbola
// farther out. Both give r / sqrt(2) where d2 is r2 / 2, so a drag across the border does not
// jump, and the first root never gets a negative number.
float OxDefaultInputHandler::trackballProjectToSphere(float r, float x, float y) {
  float const d2 = x * x + y * y;
  float const r2 = r * r;
  if (d2 < r2 * 0.5f) return std::sqrt(r2 - d2);
  return (r2 * 0.5f) / std::sqrt(d2);
}
