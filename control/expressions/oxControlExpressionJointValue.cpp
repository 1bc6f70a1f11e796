/*
 * Reads one joint position out of the stated system that the surrounding control expression
 * container refers to. The two stored indices select the manipulator and then the joint, and
 * value() follows them from context to system to position state on each call, so a changed state
 * shows up at the next evaluation. A lookup that fails at any stage ends in 0.0, not in an error.
 */
#include "control/expressions/oxControlExpressionJointValue.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlExpressionJointValue::OxControlExpressionJointValue(OxControlExpressionJointValue const& other)
    : OxExpressionElement(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_jointIndex(other.m_jointIndex) {}

OxControlExpressionJointValue& OxControlExpressionJointValue::operator=(
    OxControlExpressionJointValue const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_jointIndex = other.m_jointIndex;
  }
  return *this;
}

OxControlExpressionJointValue::~OxControlExpressionJointValue() = default;

bool OxControlExpressionJointValue::operator==(OxControlExpressionJointValue const& other) const {
  return OxExpressionElement::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_jointIndex == other.m_jointIndex;
}

OxToken const& OxControlExpressionJointValue::classToken() { return OxControl::OxJointValueToken; }

bool OxControlExpressionJointValue::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionJointValue const*>(other);
}

bool OxControlExpressionJointValue::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionJointValue.xml", classToken());
}

void OxControlExpressionJointValue::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxControl::OxJointIndexToken, &m_jointIndex);
}

// Joint index 1 differs from the default 0, so this object is not equal to a default-built one.
OxControlExpressionJointValue OxControlExpressionJointValue::testObject() {
  OxControlExpressionJointValue object;
  object.setJointIndex(1);
  return object;
}

OxVelocityControlData const& OxControlExpressionJointValue::value() const {
  OxVelocityControlData& out = result();
  // The matrix is reshaped only when its size is wrong; otherwise the same storage is reused and
  // its single entry overwritten below.
  if (out.rows() != 1 || out.columns() != 1) out.setToZeros(1, 1);
  // Starting from 0 means a failed lookup replaces the value of an earlier call instead of leaving
  // it in the result.
  double q = 0.0;
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context != nullptr && context->system() != nullptr) {
    auto const& positions = context->system()->state().positionStates();
    // The indices are unsigned, so one upper bound is enough, and an empty list rejects index 0 as
    // well. With joint positions (0.2, 0.7), joint index 1 gives 0.7 and joint index 2 leaves 0.0.
    if (m_manipulatorIndex.value() < positions.size()) {
      auto const& joints = positions[m_manipulatorIndex.value()].jointPositions();
      if (m_jointIndex.value() < joints.size()) q = joints[m_jointIndex.value()].value();
    }
  }
  out[0][0] = q;
  return out;
}
