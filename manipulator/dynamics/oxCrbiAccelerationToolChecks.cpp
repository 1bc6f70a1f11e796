// The composite-rigid-body tool's self checks.
#include <cmath>

#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"

namespace {

typedef OxXmlVectorType<OxXmlBasicType<double> > Values;

// The environment is edited as a local copy, so setEnvironment has to write it back; without that
// the returned system would keep its former gravity.
OxManipulatorSystem withUpGravity(OxVector const& g) {
  OxManipulatorSystem system;
  OxSystemEnvironment environment = system.environment();
  environment.setUpGravityVector(g);
  system.setEnvironment(environment);
  return system;
}

// Gives exactly n entries: values of v beyond n are dropped, and entries v does not reach stay as
// Values(n) made them. Three values for n = 7 set entries 0 to 2 and leave 3 to 6 alone, so a
// short list can serve an arm with more joints.
Values valuesOf(std::vector<double> const& v, unsigned int n) {
  Values out(n);
  for (unsigned int i = 0; i < n && i < v.size(); ++i) out[i].value() = v[i];
  return out;
}

// With the scalar part first, (0, 1, 0, 0) is cos(pi/2) = 0 and sin(pi/2) = 1 along x, a rotation
// by pi.
OxCoordinateSystemTransformation halfTurnAboutX(OxVector const& t) {
  return OxCoordinateSystemTransformation(t, OxOrientation(0.0, 1.0, 0.0, 0.0));
}

// The tolerance is absolute and applies entry by entry. The size test keeps b[i] in range; two
// empty vectors agree.
bool near(Values const& a, Values const& b, double tol) {
  if (a.size() != b.size()) return false;
  // The test is a negated <= so that a NaN difference fails; a plain > would let it pass.
  for (unsigned int i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i].value() - b[i].value()) <= tol)) return false;
  return true;
}

}  // namespace

OxIndividualManipulator OxCrbiAccelerationTool::testManipulator() const {
  // The articulated-body tool's checks use the same arm.
  return OxArbiAccelerationTool().testManipulator();
}

// The expected value follows by hand. The rod's centre lies 0.5 from the joint and up-gravity of
// -9.8 along x pulls it towards +x, so at pi/4 the joint gets 1 - 9.8 * 0.5 * sin(pi/4) =
// -2.464823, and divided by the inertia 1/3 that is about -7.39447. The joint rate adds nothing,
// since the centripetal force of a single link passes through its axis.
bool OxCrbiAccelerationTool::testSimpleArm() const {
  OxDenavitHartenberg dh;
  dh.setJointType(0);
  dh.setDhA(1.0);
  OxManipulatorLink link;
  link.setLabel("link0");
  link.setLinkKinematics(dh);
  // The moments are taken in the link's DH frame, which sits a = 1 beyond the joint: the rod's
  // centre is therefore at x = -0.5, and 1/3 is m L^2 / 3 about the rod's end.
  link.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(-0.5, 0.0, 0.0),
                                OxSecondMoment(0.0, 0.3333333333333, 0.3333333333333, 0, 0, 0)));
  OxIndividualManipulator m;
  m.setLabel("manipulator");
  m.addChild(link);
  OxPositionState p;
  p.setJointPositions(valuesOf({M_PI / 4}, 1));
  OxVelocityState v;
  v.setJointVelocities(valuesOf({1.0}, 1));
  OxManipulatorTorque torque;
  torque.setJointTorques(valuesOf({1.0}, 1));
  OxManipulatorExternalForce f;
  f.resize(1);
  OxAccelerationState result;
  OxCrbiAccelerationTool tool;
  if (!tool.acceleration(withUpGravity(OxVector(-9.8, 0.0, 0.0)), m, p, v, torque, f, result, nullptr, true))
    return false;
  double const qdd = result.jointAccelerations()[0].value();
  return qdd >= -7.394470683443 && qdd <= -7.394468683443;
}

bool OxCrbiAccelerationTool::testFloatingSphere() const {
  OxManipulatorLink body;
  body.setFromShape(OxSphere(OxVector(0.0, 0.0, 0.0), 0.2, 1));
  OxIndividualManipulator m;
  m.setFromLink(body);
  m.setLabel("sphere-shape");
  m.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(10.0, 0.2));
  // A fixed base reports zero acceleration, so with one this check would pass whatever the force
  // was.
  m.setIsFixedBase(false);
  OxManipulatorExternalForce f;
  // The force balances the weight: mass 10 times 9.8 is 98, along the same axis as the up-gravity
  // below.
  f.setBaseForce(OxGeneralForce(OxVector(0.0, 98.0, 0.0), OxVector(0.0, 0.0, 0.0)));
  OxAccelerationState result;
  OxCrbiAccelerationTool tool;
  return tool.acceleration(withUpGravity(OxVector(0.0, 9.8, 0.0)), m, OxPositionState(), OxVelocityState(),
                           OxManipulatorTorque(), f, result, nullptr, true) &&
         result.generalAcceleration().approxEq(OxGeneralMotion::nullObject(), 1e-6);
}

bool OxCrbiAccelerationTool::testCrbiVsInverseDynamics() const {
  OxVector const upGravity(-9.8, 0.0, 0.0);
  OxManipulatorSystem const system = withUpGravity(upGravity);
  OxGeneralMotion const gravity(upGravity, OxVector(0.0, 0.0, 0.0));
  OxIndividualManipulator m = testManipulator();
  OxPositionState p;
  p.setCoordSysXForm(halfTurnAboutX(OxVector(1.0, 0.0, 0.0)));
  p.setJointPositions(valuesOf({M_PI / 4, M_PI / 3, M_PI / 2}, 3));
  OxVelocityState v;
  v.setJointVelocities(valuesOf({1.0, 2.0, 3.0}, 3));
  v.setGeneralVelocity(OxGeneralMotion(OxVector(0.0, 0.5, 0.0), OxVector(1.0, 2.0, 3.0)));
  OxGeneralForce const push(OxVector(1.0, 0.0, 0.0), OxVector(0.0, 1.0, 0.0));
  OxCrbiAccelerationTool tool;

  // The motor torques of a wanted motion fed forward give that motion back;
  // the base acceleration comes back on top of the up-gravity.
  auto roundTrip = [&](OxIndividualManipulator const& arm, std::vector<double> const& qdd, bool noBaseForce) {
    unsigned int const n = arm.jointDof();
    OxManipulatorExternalForce f;
    f.resize(n);
    // Only an arm with three joints is pushed, at its base and at link 0; another arm runs with
    // the records as resize leaves them.
    if (n == 3) {
      f.setBaseForce(push);
      f[0] = push;
    }
    OxAccelerationState wanted;
    wanted.setJointAccelerations(valuesOf(qdd, n));
    wanted.setGeneralAcceleration(gravity);
    OxTotalTorqueTool inverse;
    inverse.setManipulator(&arm);
    inverse.setTotalTorqueType(OxTotalTorqueTool::withOutputTorque);
    inverse.setPositionState(p);
    inverse.setVelocityState(v);
    inverse.setAccelerationState(wanted);
    OxManipulatorTorque torque =
        noBaseForce ? inverse.torquesNoBaseForce(f, nullptr) : inverse.torques(f, nullptr);
    // The motion solved without a base force must really need none, or the forward run would be
    // fed a force that the case is meant to exclude.
    if (noBaseForce && !torque.generalForce().approxEq(OxGeneralForce(), 1e-7)) return false;
    // This has to follow the torque call, because without a base force the base acceleration is a
    // result of that call and no longer the wanted value set above.
    OxGeneralMotion baseOnTop = inverse.activeState().accelerationState().generalAcceleration();
    baseOnTop -= gravity;
    // The inverse dynamics gives torques at the actuator's output, while the forward tool takes
    // motor torques: an output of 6 through a gear ratio of 2 is a motor torque of 3. A ratio of 0
    // is left undivided, as the quotient would not be finite.
    for (unsigned int i = 0; i < n; ++i) {
      double const gear = arm.linkByIndex(i)->jointActuator().gearRatio();
      if (gear != 0.0) torque.jointTorques()[i].value() /= gear;
    }
    OxAccelerationState result;
    if (!tool.acceleration(system, arm, p, v, torque, f, result, nullptr, true)) return false;
    if (arm.isFixedBase()) baseOnTop = OxGeneralMotion();
    return near(result.jointAccelerations(), wanted.jointAccelerations(), 1e-7) &&
           result.generalAcceleration().approxEq(baseOnTop, 1e-7);
  };

  std::vector<double> const qdd = {0.0, 1.0, 2.0};
  if (!roundTrip(m, qdd, false)) return false;
  // One tool serves the fixed and the free base in turn. Each run passes evaluate as true, so no
  // factor of an earlier arm is reused.
  m.setIsFixedBase(false);
  if (!roundTrip(m, qdd, false) || !roundTrip(m, qdd, true)) return false;

  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const high = builder.highDofSerialManipulator();
  std::vector<double> ramp(high.jointDof());
  for (unsigned int i = 0; i < ramp.size(); ++i) ramp[i] = i;
  // The lambda holds p and v by reference, so these new joint values, sized for the longer arm,
  // are what the last run reads.
  p.setJointPositions(valuesOf({M_PI / 4, M_PI / 3, M_PI / 2}, high.jointDof()));
  v.setJointVelocities(valuesOf({1.0, 2.0, 3.0}, high.jointDof()));
  return roundTrip(high, ramp, false);
}

bool OxCrbiAccelerationTool::testCrbiVsArbi() const {
  OxManipulatorSystem const system = withUpGravity(OxVector(-9.8, 0.0, 0.0));
  OxIndividualManipulator m = testManipulator();
  m.setIsFixedBase(false);
  OxPositionState p;
  p.setCoordSysXForm(halfTurnAboutX(OxVector(1.0, 0.0, 0.0)));
  p.setJointPositions(valuesOf({M_PI / 4, M_PI / 3, M_PI / 2}, 3));
  OxVelocityState v;
  v.setJointVelocities(valuesOf({1.0, 2.0, 3.0}, 3));
  v.setGeneralVelocity(OxGeneralMotion(OxVector(0.0, 0.5, 0.0), OxVector(1.0, 2.0, 3.0)));
  OxManipulatorTorque torque;
  torque.setJointTorques(valuesOf({2.0, 3.0, 4.0}, 3));
  torque.setGeneralForce(OxGeneralForce(OxVector(1.0, -2.0, 0.5), OxVector(0.3, 0.0, -0.4)));
  OxManipulatorExternalForce f;
  f.resize(3);
  f[1] = OxGeneralForce(OxVector(0.0, 1.0, 0.0), OxVector(0.5, 0.0, 0.0));
  OxCrbiAccelerationTool crbi;
  OxArbiAccelerationTool arbi;

  // Runs both methods on the same input, and a failure of either counts as disagreement. b is
  // sized beforehand, whereas the composite-rigid-body tool gives its result the n joint entries
  // itself. With baseOnly the joint accelerations are not compared.
  auto agree = [&](OxIndividualManipulator const& arm, double tol, bool baseOnly) {
    unsigned int const n = arm.jointDof();
    OxAccelerationState a, b;
    b.resize(n);
    if (!crbi.acceleration(system, arm, p, v, torque, f, a, nullptr, true) ||
        !arbi.acceleration(system, arm, p, v, torque, f, b, nullptr))
      return false;
    return baseOnly ? a.generalAcceleration().approxEq(b.generalAcceleration(), tol) : a.approxEq(b, tol);
  };

  if (!agree(m, 1e-8, true)) return false;
  p.setJointPositions(valuesOf({-0.3, 1.2, 2.5}, 3));
  if (!agree(m, 1e-8, false)) return false;
  m.setIsFixedBase(true);
  if (!agree(m, 1e-8, false)) return false;

  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const high = builder.highDofSerialManipulator();
  unsigned int const n = high.jointDof();
  p.setJointPositions(valuesOf({M_PI / 4, M_PI / 3, M_PI / 2}, n));
  v.setJointVelocities(valuesOf({1.0, 2.0, 3.0}, n));
  torque.setJointTorques(valuesOf({2.0, 3.0, 4.0}, n));
  // A new record is made instead of resizing the old one, so that the force on link 1 does not
  // carry over to this arm.
  f = OxManipulatorExternalForce();
  f.resize(n);
  return agree(high, 1e-4, false);
}

bool OxCrbiAccelerationTool::testHybridCrbi() const {
  OxManipulatorSystem const system = withUpGravity(OxVector(-9.8, 0.0, 0.0));
  OxIndividualManipulator m = testManipulator();
  m.setIsFixedBase(false);
  OxPositionState p;
  p.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(), OxOrientation(0.0, 1.0, 0.0, 0.0)));
  p.setJointPositions(valuesOf({M_PI / 4, M_PI / 3, M_PI / 2}, 3));
  OxVelocityState v;
  v.setJointVelocities(valuesOf({1.0, 2.0, 3.0}, 3));
  v.setGeneralVelocity(OxGeneralMotion(OxVector(0.0, 0.0, 1.0), OxVector(1.0, 2.0, 3.0)));
  OxManipulatorExternalForce f;
  f.resize(3);
  bool const T = true, F = false;
  // A full row has nine flags: three joints, then the linear and angular base components. Short
  // rows leave out the base, which then counts as force given. {F, T, F} thus solves for the
  // torques of joints 0 and 2 and the accelerations of joint 1 and the base. The first row is
  // plain forward dynamics, the last plain inverse dynamics.
  std::vector<std::vector<bool> > const patterns = {{T, T, T},
                                                    {F, T, F},
                                                    {F, F, F},
                                                    {T, F, T, F, T, F, T, F, T},
                                                    {F, F, F, T, T, T, F, F, F},
                                                    {F, F, F, F, F, F, F, F, F}};
  OxCrbiAccelerationTool hybrid, forward;
  // Torque and accelerations are set afresh for each pattern, because the hybrid call overwrites
  // the wanted entries of both. Evaluating each time is essential: the flags are read only then,
  // and stored factors would still belong to the previous pattern.
  for (std::vector<bool> const& flags : patterns) {
    OxManipulatorTorque torque;
    torque.setJointTorques(valuesOf({2.0, 3.0, 4.0}, 3));
    OxAccelerationState a;
    a.setJointAccelerations(valuesOf({1.0, 1.0, 1.0}, 3));
    a.setGeneralAcceleration(OxGeneralMotion(OxVector(1.0, 1.0, 1.0), OxVector(1.0, 1.0, 1.0)));
    if (!hybrid.hybridTorqueAcceleration(system, m, p, v, f, flags, torque, a, nullptr, true)) return false;
    OxAccelerationState check;
    // The completed torques go through a second tool with factors of its own. Comparing the whole
    // state covers both sides: solved accelerations must match, and given ones must come back from
    // the solved torques.
    if (!forward.acceleration(system, m, p, v, torque, f, check, nullptr, true) || !check.approxEq(a, 1e-8))
      return false;
  }
  return true;
}

// Each check stands to the left of && so that it runs even after an earlier one has failed; the
// other order would skip it.
bool OxCrbiAccelerationTool::selfTest() const {
  bool result = testSimpleArm();
  result = testFloatingSphere() && result;
  OxCrbiAccelerationTool* const tool = new OxCrbiAccelerationTool();
  result = OxDynamicsTestArm::forwardDynamicsHolds(
               [tool](OxStatedSystem const& stated, OxIndividualManipulator const& arm,
                      OxPositionState const& p, OxVelocityState const& v, OxManipulatorTorque const& torque,
                      OxManipulatorExternalForce const& external, OxAccelerationState& out) {
                 return tool->acceleration(stated, arm, p, v, torque, external, out, nullptr, true);
               }) &&
           result;
  // The lambda holds only the raw pointer, so the tool must outlive the forwardDynamicsHolds call,
  // and is released after it.
  delete tool;
  result = testCrbiVsArbi() && result;
  result = testCrbiVsInverseDynamics() && result;
  return testHybridCrbi() && result;
}
