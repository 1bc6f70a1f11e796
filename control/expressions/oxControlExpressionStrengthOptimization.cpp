/*
 * Offers the joint-space gradient of a torque measure, taken for a stored set of end-effector
 * forces, as the value of an expression node. value() passes the norm degree, the forces and the
 * container's manipulator and end-effector set to the measure, and the finite-difference tool then
 * differentiates it into the result column. That setup has to be complete before the gradient is
 * taken. The degree and the forces are the settings that are registered and copied.
 */
#include "control/expressions/oxControlExpressionStrengthOptimization.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Degree 2 squares the offsets from mid-range: offsets of 3 and -4 add 9 + 16 = 25, so the larger
// one weighs more than in proportion.
OxControlExpressionStrengthOptimization::OxControlExpressionStrengthOptimization() : m_order(2.0) {}

OxControlExpressionStrengthOptimization::OxControlExpressionStrengthOptimization(
    OxControlExpressionStrengthOptimization const& other)
    : OxExpressionElement(other), m_order(other.m_order), m_forces(other.m_forces) {}

OxControlExpressionStrengthOptimization& OxControlExpressionStrengthOptimization::operator=(
    OxControlExpressionStrengthOptimization const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_order = other.m_order;
    m_forces = other.m_forces;
  }
  return *this;
}

OxToken const& OxControlExpressionStrengthOptimization::classToken() {
  return OxControl::OxStrengthOptimizationToken;
}

// The exact type test must stand before the static_cast, which checks nothing itself; && stops at
// the first false, so null or an object of another class compares unequal.
bool OxControlExpressionStrengthOptimization::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionStrengthOptimization const*>(other);
}

bool OxControlExpressionStrengthOptimization::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionStrengthOptimization.xml", classToken());
}

OxControlExpressionStrengthOptimization OxControlExpressionStrengthOptimization::testObject() {
  OxControlExpressionStrengthOptimization result;
  result.setManipulatorEndEffectorForces(OxManipulatorEndEffectorForce::testObject());
  return result;
}

void OxControlExpressionStrengthOptimization::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxStrengthOptimizationOrderToken, &m_order);
  registerComponent(OxControl::OxStrengthOptimizationForcesToken, &m_forces);
}

OxVelocityControlData const& OxControlExpressionStrengthOptimization::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state =
      OxMeasureGradient::activeStateOf(*context, "OxControlExpressionStrengthOptimization::value()");
  m_measure.setNormDegree(m_order.value());
  // The forces go in by address, straight from the member, so no separate buffer has to be
  // refreshed here.
  m_measure.setEndEffectorForces(&m_forces);
  m_measure.setManipulator(context->individualManipulator());
  m_measure.setEndEffectorSet(context->endEffectorSet());
  m_tool.setManipulator(context->individualManipulator());
  m_tool.setFunction(&m_measure);
  if (state == nullptr)
    OxMeasureGradient::zeroColumn(result(), OxMeasureGradient::dofOf(*context, true));
  else
    m_tool.calculateGradient(*state, result());
  return result();
}
