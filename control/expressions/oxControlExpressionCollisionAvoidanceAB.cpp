/*
 * Yields a joint-space direction for collision avoidance as the derivative of a proximity measure,
 * taken in the null space at the manipulator's active state. The XML settings are plain members;
 * the measure and the differentiating tool are working objects that an evaluation configures
 * afresh from those settings and from the context. The proximity and bounding box caches belong to
 * the velocity control system and are lent to the measure by pointer. When no active state can be
 * found, the result is a column of zeros.
 */
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Both collision checks start switched off, so a new expression asks the measure for neither kind
// until a setter or the XML turns one on.
OxControlExpressionCollisionAvoidanceAB::OxControlExpressionCollisionAvoidanceAB()
    : m_exponent(3.0),
      m_avoidanceDistance(0.5),
      m_boundaryValue(1.0e9),
      m_checkSelfCollision(false),
      m_checkEnvironmentCollision(false),
      m_precisionLevel(1u),
      m_useIntervalProcessing(false) {}

// The measure and the tool are not copied, since value() sets them up again before using them. A
// new setting has to be added here as well as in the assignment, the comparison,
// registerComponents() and value(), or copies and saved documents would lose it.
OxControlExpressionCollisionAvoidanceAB::OxControlExpressionCollisionAvoidanceAB(
    OxControlExpressionCollisionAvoidanceAB const& other)
    : OxExpressionElement(other),
      m_exponent(other.m_exponent),
      m_avoidanceDistance(other.m_avoidanceDistance),
      m_boundaryValue(other.m_boundaryValue),
      m_checkSelfCollision(other.m_checkSelfCollision),
      m_checkEnvironmentCollision(other.m_checkEnvironmentCollision),
      m_precisionLevel(other.m_precisionLevel),
      m_useIntervalProcessing(other.m_useIntervalProcessing) {}

OxControlExpressionCollisionAvoidanceAB& OxControlExpressionCollisionAvoidanceAB::operator=(
    OxControlExpressionCollisionAvoidanceAB const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_exponent = other.m_exponent;
    m_avoidanceDistance = other.m_avoidanceDistance;
    m_boundaryValue = other.m_boundaryValue;
    m_checkSelfCollision = other.m_checkSelfCollision;
    m_checkEnvironmentCollision = other.m_checkEnvironmentCollision;
    m_precisionLevel = other.m_precisionLevel;
    m_useIntervalProcessing = other.m_useIntervalProcessing;
  }
  return *this;
}

bool OxControlExpressionCollisionAvoidanceAB::operator==(
    OxControlExpressionCollisionAvoidanceAB const& other) const {
  // Compares the settings exactly, without a tolerance, and leaves out the measure and the tool,
  // so having been evaluated does not in itself make two expressions differ here.
  return OxExpressionElement::operator==(other) && m_exponent == other.m_exponent &&
         m_avoidanceDistance == other.m_avoidanceDistance && m_boundaryValue == other.m_boundaryValue &&
         m_checkSelfCollision == other.m_checkSelfCollision &&
         m_checkEnvironmentCollision == other.m_checkEnvironmentCollision &&
         m_precisionLevel == other.m_precisionLevel &&
         m_useIntervalProcessing == other.m_useIntervalProcessing;
}

OxToken const& OxControlExpressionCollisionAvoidanceAB::classToken() {
  return OxControl::OxCollisionAvoidanceAbToken;
}

bool OxControlExpressionCollisionAvoidanceAB::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionCollisionAvoidanceAB const*>(other);
}

bool OxControlExpressionCollisionAvoidanceAB::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionCollisionAvoidanceAB.xml", classToken());
}

// Exponent, avoidance distance, boundary value and the environment check differ from the
// constructor's defaults (2 against 3, 0.25 against 0.5, 1e8 against 1e9, true against false), so
// a round trip that dropped one of them would compare unequal.
OxControlExpressionCollisionAvoidanceAB OxControlExpressionCollisionAvoidanceAB::testObject() {
  OxControlExpressionCollisionAvoidanceAB result;
  result.setExponent(2.0);
  result.setAvoidanceDistance(0.25);
  result.setBoundaryValue(1e8);
  result.setCheckEnvironmentCollisions(true);
  result.setCheckSelfCollision(false);
  return result;
}

void OxControlExpressionCollisionAvoidanceAB::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionCollisionAvoidanceAB));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxExponentToken, &m_exponent);
  registerComponent(OxControl::OxAvoidanceDistanceToken, &m_avoidanceDistance);
  registerComponent(OxControl::OxBoundaryValueToken, &m_boundaryValue);
  registerComponent(OxControl::OxCheckSelfCollisionToken, &m_checkSelfCollision);
  registerComponent(OxControl::OxCheckEnvironmentCollisionToken, &m_checkEnvironmentCollision);
  registerComponent(OxControl::OxQueryDistancePrecisionLevelToken, &m_precisionLevel);
  registerComponent(OxControl::OxUseIntervalProcessingToken, &m_useIntervalProcessing);
}

// Although const, this writes to the measure, the tool, the result and the active state of the
// system, so expressions that share a velocity control system must not be evaluated at the same
// time.
OxVelocityControlData const& OxControlExpressionCollisionAvoidanceAB::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  // Without a context the previous result is returned unchanged, whereas a missing system or a bad
  // index further down gives zeros.
  if (context == nullptr) return result();
  OxVelocityControlSystem const* system = context->velocityControlSystem();
  OxManipulatorActiveState* state = nullptr;
  if (system == nullptr) {
    Ox::Print::instance().write(
        4,
        "OxControlExpressionCollisionAvoidanceAB::value(): no velocity control system, so no state to "
        "differentiate at.\n");
  } else {
    // The system's active state is its working storage (a mutable member):
    // the measure fills its proximity and box caches during a const
    // evaluation, as the expressions fill the manipulator caches.
    OxSystemActiveState& S = const_cast<OxSystemActiveState&>(system->systemActiveState());
    // A reference, not a copy: the state pointer taken from it and the pointer given to the
    // measure both lead into the system's own storage. With two manipulators, indices 0 and 1 are
    // accepted and 2 leaves the state null.
    OxSystemActiveState::ManipulatorActiveStates& V = S.manipulatorActiveStateVector();
    if (context->index() < V.size())
      state = &V[context->index()];
    else
      Ox::Print::instance().write(
          4, "OxControlExpressionCollisionAvoidanceAB::value()-->invalid manipulator index");
    m_measure.setManipulatorActiveStateVector(&V);
    m_measure.setActiveProximityState(&S.shapeProximityState());
    // The box tolerance follows the avoidance distance and is set before the measure gets the
    // boxes. The box state is shared through the system, so it is set again on each evaluation
    // rather than trusted to hold this expression's distance.
    S.systemActiveBoundingBoxState().setTolerance(m_avoidanceDistance.value());
    m_measure.setActiveBoundingBoxState(&S.systemActiveBoundingBoxState());
  }
  OxStatedSystem const* stated = context->system();
  // From here the settings are pushed on every call, because a setter may have changed them since
  // the last evaluation and a copied expression starts with an unconfigured measure.
  m_measure.setManipulatorSystem(stated != nullptr ? &stated->system() : nullptr);
  m_measure.setManipulator(context->individualManipulator());
  m_measure.setExponent(m_exponent.value());
  m_measure.setBoundaryValue(m_boundaryValue.value());
  m_measure.setAvoidanceDistance(m_avoidanceDistance.value());
  m_measure.setCheckEnvironmentCollisions(m_checkEnvironmentCollision.value());
  m_measure.setCheckSelfCollision(m_checkSelfCollision.value());
  m_measure.setPrecisionLevel(m_precisionLevel.value());
  m_measure.setUseIntervalProcessing(m_useIntervalProcessing.value());
  m_tool.setManipulator(context->individualManipulator());
  // The tool is given the address of this object's own measure, so the measure must be fully
  // configured before the derivative is taken below.
  m_tool.setFunction(&m_measure);
  // Without a system the tool keeps its earlier fixed-base flag, and that flag then decides the
  // length of the zero column.
  if (system != nullptr) m_tool.setIsFixedBase(context->isFixedBase());
  // Zeros keep the column's shape for the surrounding expression while adding no avoidance motion.
  if (state == nullptr)
    OxMeasureGradient::zeroColumn(result(), OxMeasureGradient::dofOf(*context, m_tool.isFixedBase()));
  else
    m_tool.calculateDirectionalDerivativeInNull(*state, result());
  return result();
}
