// Sample stated systems: fixed systems with states that fit them, the
// fixtures of the self tests, control samples and test simulations.
#include <algorithm>
#include <vector>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

typedef OxPositionState::JointVector JointVector;

/// The joint configuration that every twelve-joint sample arm takes.
double const theReferenceConfiguration[12] = {0.503881,  -0.46942,  -1.77795, 0.994958, 0.425054,  2.13634,
                                              -0.011515, 0.0592323, 0.579904, 0.826406, -0.334235, 0.299118};

/// `dof` values of 0.01, the first twelve (or all, when fewer) `first[i]`.
JointVector overwrittenDefaults(unsigned int dof, double const* first) {
  JointVector values;
  values.resize(dof);
  for (unsigned int i = 0; i < dof; ++i) values[i] = OxXmlBasicType<double>(i < 12 ? first[i] : 0.01);
  return values;
}

double const theZeroRates[12] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

/// One position and one velocity state per manipulator: base at the
/// translation of `bases` (identity beyond it, zero velocity), the
/// reference configuration and zero joint rates; with `armsOnly` only a
/// manipulator of exactly twelve joints gets joint values, the others none.
OxManipulatorSystemState referenceState(OxManipulatorSystem const& system, std::vector<OxVector> const& bases,
                                        bool armsOnly) {
  OxManipulatorSystemState::PositionStates positions;
  OxManipulatorSystemState::VelocityStates velocities;
  unsigned int const n = system.manipulators().size();
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const dof = system.jointDof(i);
    OxPositionState position;
    position.setCoordSysXForm(i < bases.size() ? OxCoordinateSystemTransformation(bases[i])
                                               : OxCoordinateSystemTransformation::nullObject());
    OxVelocityState velocity;
    velocity.setGeneralVelocity(OxGeneralMotion::nullObject());
    if (!armsOnly || dof == 12) {
      position.setJointPositions(overwrittenDefaults(dof, theReferenceConfiguration));
      velocity.setJointVelocities(overwrittenDefaults(dof, theZeroRates));
    }
    positions.pushBack(position);
    velocities.pushBack(velocity);
  }
  OxManipulatorSystemState state;
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);
  return state;
}

OxStatedSystem withReferenceState(OxManipulatorSystem const& system, std::vector<OxVector> const& bases,
                                  bool armsOnly) {
  OxStatedSystem result;
  result.setSystem(system);
  result.setState(referenceState(result.system(), bases, armsOnly));
  return result;
}

OxStatedSystem withCompatibleState(OxManipulatorSystem const& system) {
  OxStatedSystem result;
  result.setSystem(system);
  result.addCompatibleState();
  return result;
}

OxStatedSystem quadrilateralSample(OxIndividualManipulator const& manipulator, double joint) {
  OxManipulatorSystem system;
  system.setFromIndividualManipulator(manipulator);
  OxStatedSystem result;
  result.setFromSystem(system);
  OxPositionState position;
  JointVector q;
  q.pushBack(OxXmlBasicType<double>(joint));
  position.setJointPositions(q);
  OxXmlVectorType<OxPositionState> positions;
  positions.pushBack(position);
  result.setPositionStates(positions);
  return result;
}

}  // namespace

OxStatedSystem OxStatedSystem::testObject() {
  OxStatedSystem result;
  result.setSystem(OxManipulatorSystem::testObject());
  std::vector<OxVector> bases;
  for (unsigned int i = 0; i < result.system().manipulators().size(); ++i)
    bases.push_back(OxVector(1.0 - 2.0 * i, 0.0, 0.0));
  result.setState(referenceState(result.system(), bases, false));
  return result;
}

OxStatedSystem OxStatedSystem::testObjectNoPaths() {
  return withReferenceState(OxManipulatorSystem::testObjectNoPaths(), {}, false);
}

OxStatedSystem OxStatedSystem::testObjectOneManipulator() {
  return withReferenceState(OxManipulatorSystem::testObjectOneManipulator(), {}, false);
}

OxStatedSystem OxStatedSystem::testObjectNoRails() {
  return withReferenceState(OxManipulatorSystem::testObjectNoRails(), {}, false);
}

OxStatedSystem OxStatedSystem::testSphereWithArm() {
  return withReferenceState(OxManipulatorSystem::testSphereWithArm(), {OxVector(-1.25, 1.0, 0.0)}, true);
}

OxStatedSystem OxStatedSystem::testObject7() {
  return withReferenceState(OxManipulatorSystem::testObject7(),
                            {OxVector(1.5, 1.5, 0.0), OxVector(0.0, -10.0, 0.0)}, true);
}

OxStatedSystem OxStatedSystem::testObject2() {
  return withCompatibleState(OxManipulatorSystem::testObject2());
}
OxStatedSystem OxStatedSystem::testObject3() {
  return withCompatibleState(OxManipulatorSystem::testObject3());
}
OxStatedSystem OxStatedSystem::testObject4() {
  return withCompatibleState(OxManipulatorSystem::testObject4());
}
OxStatedSystem OxStatedSystem::testObject5() {
  return withCompatibleState(OxManipulatorSystem::testObject5());
}
OxStatedSystem OxStatedSystem::testObject6() {
  return withCompatibleState(OxManipulatorSystem::testObject6());
}
OxStatedSystem OxStatedSystem::testObject11() {
  return withCompatibleState(OxManipulatorSystem::testObject9());
}

OxStatedSystem OxStatedSystem::testObject8() {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const sphere = builder.testManipulator8();
  return withCompatibleState(OxManipulatorSystem::sampleSystem({sphere, builder.testGroundPlane()}));
}

OxStatedSystem OxStatedSystem::testObject9() {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const sphere = builder.testManipulator8();
  OxStatedSystem result = withCompatibleState(OxManipulatorSystem::sampleSystem({sphere, sphere}));
  OxManipulatorSystemState state = result.state();
  OxPositionState& second = state.positionStates()[1];
  OxCoordinateSystemTransformation base = second.coordSysXForm();
  base.setTranslationX(base.translation().x + 1.0);
  second.setCoordSysXForm(base);
  result.setState(state);
  return result;
}

OxStatedSystem OxStatedSystem::testObject10() {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const shapes = builder.testShapeUnion();
  return withCompatibleState(OxManipulatorSystem::sampleSystem({shapes, builder.testGroundPlane()}));
}

OxStatedSystem OxStatedSystem::testObjectQuadrilateralLink() {
  OxTestManipulatorBuilder builder;
  return quadrilateralSample(builder.testManipulatorWithQuadrilateralJoint(), 0.1);
}

OxStatedSystem OxStatedSystem::testObjectQuadrilateralLink2() {
  OxTestManipulatorBuilder builder;
  return quadrilateralSample(builder.testManipulatorWithQuadrilateralJoint2(), 0.0);
}

OxStatedSystem OxStatedSystem::testObjectCollisionReasoning() {
  double const u = 0.15;
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const box = builder.testBoundingBox2();
  OxIndividualManipulator const fragile = builder.testFragileBoundingBox();
  OxIndividualManipulator arm = builder.testManipulator(false);
  arm.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  arm.setIsFixedBase(false);

  // No environment: the up-gravity vector stays zero.
  OxManipulatorSystem system;
  OxManipulatorSystem::ManipulatorVector list;
  for (OxIndividualManipulator const& body : {box, fragile, box, box, box, fragile, box, arm})
    list.pushBack(body);
  system.setManipulators(list);
  std::vector<OxVector> const bases = {OxVector(-u, u, 0.0),
                                       OxVector(u, u, 0.0),
                                       OxVector(2.0 * u, u, 0.0),
                                       OxVector(-u, -1.5 * u, 0.0),
                                       OxVector(0.0, -1.5 * u, 0.0),
                                       OxVector(u, -1.5 * u, 0.0),
                                       OxVector(2.0 * u, -1.5 * u, 0.0),
                                       OxVector(-u, 3.5 * u, -4.7 * u)};
  return withReferenceState(system, bases, true);
}
