/*
 * Adds keys for stepping the gripper to the viewer's default event handling. handle offers an
 * event to the base first, and stepGripper moves the guide frame's z translation and holds it at
 * the gripper's stops.
 */
#include "rovelViewerPlugin/rovelInputHandler.h"

#include "rendCore/math/oxTransformation.h"
#include "rendCore/window/oxRenderWindow.h"

namespace rovel {

namespace {

double const theClosedLimit = -0.02;
double const theClosedStop = -0.0199;
double const theOpenStop = -0.000001;

}  // namespace

InputHandler::InputHandler(OxSGWindow* window) : OxDefaultInputHandler(window), m_gripperScaling(0.0005) {}

InputHandler::~InputHandler() = default;

char const* InputHandler::className() const { return "rovelInputHandler"; }

bool InputHandler::handle(osgGA::GUIEventAdapter const& event, osgGA::GUIActionAdapter& action) {
  // The base comes first, so a key it uses does not reach the gripper.
  if (OxDefaultInputHandler::handle(event, action)) return true;
  if (event.getHandled()) return false;
  if (event.getEventType() != osgGA::GUIEventAdapter::KEYDOWN) return false;
  switch (event.getKey()) {
    case '+':
    case '=':
      return stepGripper(-m_gripperScaling);
    case '-':
      return stepGripper(m_gripperScaling);
    default:
      return false;
  }
}

bool InputHandler::stepGripper(double dz) {
  OxRenderWindow* window = dynamic_cast<OxRenderWindow*>(m_window);
  if (window == nullptr) return false;
  flushMouseEventStack();
  OxTransformation* guide = window->getGuideTrans(0, 0);
  if (guide == nullptr) return false;
  double t[3];
  guide->getTranslate(t);
  // From -0.0198 a closing step of 0.0005 gives -0.0203, which becomes -0.0199; from -0.0003 an
  // opening step gives 0.0002, which becomes -0.000001.
  t[2] += dz;
  // Strict comparisons: a NaN coordinate goes back unchanged.
  if (t[2] < theClosedLimit) t[2] = theClosedStop;
  if (t[2] > 0.0) t[2] = theOpenStop;
  guide->setTranslate(t);
  return true;
}

}  // namespace rovel
