/*
 * Computes the torque that gravity puts on one named joint, and its derivatives over all joints,
 * and multiplies the two into the gradient of half the squared torque. value() passes through two
 * kinds of exit before that: without the objects it needs it returns the previous result
 * untouched, and without a usable joint it writes zeros. m_tool and m_ownState are scratch storage
 * for the const value() and take no part in copying or equality.
 */
#include "control/expressions/oxControlExpressionGravitationalTorqueGradient.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlExpressionGravitationalTorqueGradient& OxControlExpressionGravitationalTorqueGradient::operator=(
    OxControlExpressionGravitationalTorqueGradient const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_linkIdentifier = other.m_linkIdentifier;
  }
  return *this;
}

OxControlExpressionGravitationalTorqueGradient::~OxControlExpressionGravitationalTorqueGradient() = default;

OxToken const& OxControlExpressionGravitationalTorqueGradient::classToken() {
  return OxControl::OxGravitationalTorqueGradientToken;
}

bool OxControlExpressionGravitationalTorqueGradient::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionGravitationalTorqueGradient const*>(other);
}

bool OxControlExpressionGravitationalTorqueGradient::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionGravitationalTorqueGradient.xml",
                                  classToken());
}

void OxControlExpressionGravitationalTorqueGradient::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxLinkIdentifierToken, &m_linkIdentifier);
}

OxControlExpressionGravitationalTorqueGradient OxControlExpressionGravitationalTorqueGradient::testObject() {
  OxControlExpressionGravitationalTorqueGradient object;
  // A non-empty name gives the round trip an identifier that differs from a default object's.
  object.setLinkIdentifier("test");
  return object;
}

OxVelocityControlData const& OxControlExpressionGravitationalTorqueGradient::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr || context->system() == nullptr) return result();
  OxIndividualManipulator const* manipulator = context->individualManipulator();
  auto const& manipulators = context->system()->system().manipulators();
  // The index check guards both uses of manipulators[] below and covers an empty list as well.
  if (manipulator == nullptr || context->index() >= manipulators.size()) return result();
  OxManipulatorActiveState* state = OxControlExpressionContext::activeStateOrOwn(
      *context, "OxControlExpressionGravitationalTorqueGradient::value()", m_ownState);
  if (state == nullptr) return result();
  OxVelocityControlData& out = result();
  OxManipulatorLink const* link = manipulators[context->index()].linkByIdentifier(m_linkIdentifier.value());
  // The base link's index (-2) lies beyond the joints: no joint, no torque.
  if (link == nullptr || link->linkIndex() >= manipulator->jointDof()) {
    // Only an unknown name is worth a warning; a base link is a valid choice that simply has no
    // joint torque.
    if (link == nullptr)
      Ox::Print::instance().write(
          4,
          "OxControlExpressionGravitationalTorqueGradient::value(): no link \"%s\"; the gradient is zero.\n",
          m_linkIdentifier.value().c_str());
    out.setToZeros(manipulator->jointDof(), 1);
    return out;
  }
  // From here a is below jointDof(), as the tool calls need a real joint.
  unsigned int const a = link->linkIndex();
  m_tool.setManipulator(manipulator);
  // Set before both tool calls, so that the torque and its gradient refer to the same gravity
  // vector.
  m_tool.setGravityVector(OxControlExpressionContext::upGravity(*context));
  double const tau = m_tool.gravitationalTorque(a, state);
  out = m_tool.gravitationalTorqueGradient(a, state);
  // Chain rule: the derivative of tau * tau / 2 is tau times that of tau. With tau = -3 and a
  // derivative of 0.5 the row becomes -1.5, so stepping against the gradient shrinks the torque's
  // magnitude whatever its sign.
  for (unsigned int j = 0; j < out.rows(); ++j) out[j][0] *= tau;
  return out;
}
