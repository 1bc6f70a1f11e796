/*
 * Maps element names to the creators of the control expressions and manages the context those
 * expressions read during evaluation. The tree itself is left to the base class; copying,
 * assigning and comparing here call the base for the tree and then deal with the context. The
 * context is a set of borrowed pointers plus a fixed-base flag, a time step and an index, so
 * whoever sets them must keep the pointed-to objects alive while the container or a copy of it
 * uses them. The core result stands apart: expressions write it while evaluating, and neither
 * copying nor comparison takes it into account.
 */
#include "control/expressions/oxControlExpressionContainer.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionColumnTableFunction.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorWeights.h"
#include "control/expressions/oxControlExpressionEndEffectorMotionFilter.h"
#include "control/expressions/oxControlExpressionErrorReduction.h"
#include "control/expressions/oxControlExpressionErrorSensitivity.h"
#include "control/expressions/oxControlExpressionGravitationalTorqueGradient.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionJointValue.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMassMatrixAB.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionObstacleAvoidance.h"
#include "control/expressions/oxControlExpressionObstacleAvoidanceAB.h"
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxControlExpressionSingularityAvoidance.h"
#include "control/expressions/oxControlExpressionStrengthOptimization.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "control/oxSamePointee.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "xml/oxXmlRegistersAlike.h"

// m_coreResult has no initializer here, so it is default-constructed and the copy does not inherit
// a solve recorded in the other container. The context members first take their defaults from the
// class definition and are then overwritten by copyContext().
OxControlExpressionContainer::OxControlExpressionContainer(OxControlExpressionContainer const& other)
    : OxExpressionContainer(other) {
  copyContext(other);
}

OxControlExpressionContainer::~OxControlExpressionContainer() = default;

OxControlExpressionContainer& OxControlExpressionContainer::operator=(
    OxControlExpressionContainer const& other) {
  // Assigning a container to itself changes nothing, and the test spares the base from replacing a
  // tree with itself.
  if (this != &other) {
    // The base replaces the tree and copyContext() the context. m_coreResult is not touched, so a
    // pointer taken earlier from coreResult() stays valid and shows the old solve until a core
    // expression writes a new one.
    OxExpressionContainer::operator=(other);
    copyContext(other);
  }
  return *this;
}

// Shared by the copy constructor and the assignment, so a new context member has to be added here
// to reach both. It copies the seven pointers and three plain values and leaves out m_coreResult
// on purpose, because that belongs to one container's own evaluations.
void OxControlExpressionContainer::copyContext(OxControlExpressionContainer const& other) {
  m_system = other.m_system;
  m_individualManipulator = other.m_individualManipulator;
  // The position state is the fallback for expressions that need an active state when there is no
  // velocity control system; see OxControlExpressionContext::activeStateOrOwn().
  m_positionState = other.m_positionState;
  m_endEffectorSet = other.m_endEffectorSet;
  m_isFixedBase = other.m_isFixedBase;
  m_desiredEndEffectorVelocity = other.m_desiredEndEffectorVelocity;
  m_timeStep = other.m_timeStep;
  // This pointer and m_index belong together: the index selects one of this system's active
  // states. Copying one without the other could make index 2 name a different manipulator's state,
  // or none.
  m_velocityControlSystem = other.m_velocityControlSystem;
  m_dataMap = other.m_dataMap;
  m_index = other.m_index;
}

// The tree is compared first, and a difference there ends the comparison before any context object
// is looked at. Two null pointers match, but a null and a set pointer do not. Time steps are
// compared exactly, so 0.008 and 0.0081 differ. Containers that differ only in their velocity
// control system still compare equal, so equality does not mean that both evaluate to the same
// values.
bool OxControlExpressionContainer::operator==(OxControlExpressionContainer const& other) const {
  return OxExpressionContainer::operator==(other) &&
         OxControl::samePointee(m_individualManipulator, other.m_individualManipulator) &&
         OxControl::samePointee(m_positionState, other.m_positionState) &&
         OxControl::samePointee(m_endEffectorSet, other.m_endEffectorSet) &&
         OxControl::samePointee(m_desiredEndEffectorVelocity, other.m_desiredEndEffectorVelocity) &&
         m_isFixedBase == other.m_isFixedBase && m_index == other.m_index && m_timeStep == other.m_timeStep;
}

OxToken OxControlExpressionContainer::token() const { return classToken(); }

OxToken const& OxControlExpressionContainer::classToken() {
  return OxControl::OxControlExpressionContainerToken;
}

// After the node kinds, the control expressions register in this order, each
// as its class is written: jointValue, controlCore, controlCoreAb,
// jointRateFilter, planarTracksFilter, endEffectorErrorFilter,
// endEffectorErrorWeights, simulationFilter, massMatrix, massMatrixAb,
// potentialEnergyGradient, gravitationalTorqueGradient, jointLimitAvoidance,
// singularityAvoidance, errorSensitivity, obstacleAvoidance,
// obstacleAvoidanceAb, strengthOptimization, errorReduction,
// endEffectorMotionFilter, columnTableFunction, controlExpressionMatrixToAb,
// controlExpressionVectorToAb, collisionAvoidanceAb.

void OxControlExpressionContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxControlExpressionContainer));
  // This override replaces the base version, so without the explicit call the general node kinds
  // could not be created by name.
  OxExpressionContainer::registerComponentCreators();
  // The control expressions, in their fixed order; the later kinds join this
  // list as they are written.
  registerComponentCreator(OxControlExpressionJointValue::classToken(),
                           &OxControlExpressionJointValue::creator);
  // Each entry pairs a class's own token with a function that makes an instance, so registering
  // builds no expression. Taking the token from the class keeps the name used for reading the same
  // as the one the class reports.
  registerComponentCreator(OxControlExpressionCore::classToken(), &OxControlExpressionCore::creator);
  registerComponentCreator(OxControlExpressionABCore::classToken(), &OxControlExpressionABCore::creator);
  registerComponentCreator(OxControlExpressionJointRateFilter::classToken(),
                           &OxControlExpressionJointRateFilter::creator);
  registerComponentCreator(OxControlExpressionPlanarTracksFilter::classToken(),
                           &OxControlExpressionPlanarTracksFilter::creator);
  registerComponentCreator(OxControlExpressionEndEffectorErrorFilter::classToken(),
                           &OxControlExpressionEndEffectorErrorFilter::creator);
  registerComponentCreator(OxControlExpressionEndEffectorErrorWeights::classToken(),
                           &OxControlExpressionEndEffectorErrorWeights::creator);
  registerComponentCreator(OxControlExpressionSimulationFilter::classToken(),
                           &OxControlExpressionSimulationFilter::creator);
  registerComponentCreator(OxControlExpressionMassMatrix::classToken(),
                           &OxControlExpressionMassMatrix::creator);
  registerComponentCreator(OxControlExpressionMassMatrixAB::classToken(),
                           &OxControlExpressionMassMatrixAB::creator);
  registerComponentCreator(OxControlExpressionPotentialEnergyGradient::classToken(),
                           &OxControlExpressionPotentialEnergyGradient::creator);
  registerComponentCreator(OxControlExpressionGravitationalTorqueGradient::classToken(),
                           &OxControlExpressionGravitationalTorqueGradient::creator);
  registerComponentCreator(OxControlExpressionJointLimitAvoidance::classToken(),
                           &OxControlExpressionJointLimitAvoidance::creator);
  registerComponentCreator(OxControlExpressionSingularityAvoidance::classToken(),
                           &OxControlExpressionSingularityAvoidance::creator);
  registerComponentCreator(OxControlExpressionErrorSensitivity::classToken(),
                           &OxControlExpressionErrorSensitivity::creator);
  registerComponentCreator(OxControlExpressionObstacleAvoidance::classToken(),
                           &OxControlExpressionObstacleAvoidance::creator);
  registerComponentCreator(OxControlExpressionObstacleAvoidanceAB::classToken(),
                           &OxControlExpressionObstacleAvoidanceAB::creator);
  registerComponentCreator(OxControlExpressionStrengthOptimization::classToken(),
                           &OxControlExpressionStrengthOptimization::creator);
  registerComponentCreator(OxControlExpressionErrorReduction::classToken(),
                           &OxControlExpressionErrorReduction::creator);
  registerComponentCreator(OxControlExpressionEndEffectorMotionFilter::classToken(),
                           &OxControlExpressionEndEffectorMotionFilter::creator);
  // This class holds a control expression container by value, so registering a ready-made instance
  // would bring a further container with it; a creator function avoids that nesting. It is also
  // why its header is included here and not in this container's header, which it includes itself.
  registerComponentCreator(OxControlExpressionColumnTableFunction::classToken(),
                           &OxControlExpressionColumnTableFunction::creator);
  registerComponentCreator(OxControlExpressionMatrixToAB::classToken(),
                           &OxControlExpressionMatrixToAB::creator);
  registerComponentCreator(OxControlExpressionVectorToAB::classToken(),
                           &OxControlExpressionVectorToAB::creator);
  // A new kind needs its header included above and an entry in this function; without the entry
  // its element name has no creator here.
  registerComponentCreator(OxControlExpressionCollisionAvoidanceAB::classToken(),
                           &OxControlExpressionCollisionAvoidanceAB::creator);
}

// The clone shares the context objects with the original, since only the pointers are copied, and
// it must not be evaluated after those objects are gone.
OxXmlObject* OxControlExpressionContainer::clone() const { return new OxControlExpressionContainer(*this); }

// Unlike clone(), this gives a container without context: null pointers, fixed base, index 0 and a
// time step of 0.008 seconds.
OxXmlObject* OxControlExpressionContainer::newObject() const { return new OxControlExpressionContainer(); }

bool OxControlExpressionContainer::equality(OxXmlObject const* other) const {
  // The types must match exactly, so a container never equals an object of a derived class,
  // whichever side the call is made on. The null test has to precede typeid, and the type test has
  // to precede the cast.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionContainer const*>(other);
}

OxControlExpressionContainer OxControlExpressionContainer::testObject() {
  OxControlExpressionContainer container;
  container.setTopElement(OxExpressionScalarConstant::testObject());
  return container;
}
