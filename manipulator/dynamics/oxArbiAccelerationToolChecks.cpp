// The articulated-body tool's self checks and its sample manipulator.
#include <cmath>

#include "foundCore/oxNonNegReal.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

// All three arguments are doubles in the order alpha, d, a, so a swapped pair compiles without a
// word.
OxDenavitHartenberg rotational(double alpha, double d, double a) {
  OxDenavitHartenberg dh;
  dh.setJointType(0);
  dh.setDhAlpha(alpha);
  dh.setDhD(d);
  dh.setDhA(a);
  return dh;
}

// The vector points up, against the pull: (0, 9.8, 0) makes things fall along -y. environment() is
// edited as a copy and has to be set back to take effect.
OxStatedSystem systemWithUpGravity(OxVector const& g) {
  OxManipulatorSystem system;
  OxSystemEnvironment environment = system.environment();
  environment.setUpGravityVector(g);
  system.setEnvironment(environment);
  OxStatedSystem stated;
  stated.setSystem(system);
  return stated;
}

// Copies the first `given` numbers and leaves the rest as the vector creates them: values(7, q, 3)
// fills entries 0 to 2 from q. `v` must hold the smaller of n and `given` numbers.
OxXmlVectorType<OxXmlBasicType<double> > values(unsigned int n, double const* v, unsigned int given) {
  OxXmlVectorType<OxXmlBasicType<double> > out(n);
  for (unsigned int i = 0; i < n && i < given; ++i) out[i].value() = v[i];
  return out;
}

OxCoordinateSystemTransformation halfTurnAboutX(OxVector const& t) {
  return OxCoordinateSystemTransformation(t, OxOrientation(0.0, 1.0, 0.0, 0.0));
}

}  // namespace

OxIndividualManipulator OxArbiAccelerationTool::testManipulator() const {
  OxRigidBodyMassProperties mass(OxNonNegReal(1.0), OxVector(-0.5, 0.0, 0.0),
                                 OxSecondMoment(0.1, 0.3333333333333, 0.3333333333333, 0.01, 0.02, 0.03));
  mass.makeValid();
  OxJointActuator const actuator(0.5, 0.5, 10.0, -1e300, 1e300, 1e300, 0.0, -1e300, 1e300, 0.0, 0.0);
  double const alpha[3] = {0.0, M_PI / 4, 0.0};
  double const d[3] = {0.0, 0.0, 1.0};
  OxManipulatorLink tip;
  // Built from the tip inwards, because addChild() is handed a finished subtree: link2 goes into
  // link1, and that into link0. After the loop `tip` holds link0 with the whole chain below it.
  for (int i = 2; i >= 0; --i) {
    OxManipulatorLink link;
    link.setLabel("link" + std::to_string(i));
    link.setLinkKinematics(rotational(alpha[i], d[i], 1.0));
    link.setMassProperties(mass);
    link.setJointActuator(actuator);
    if (i < 2) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.setLabel("manipulator");
  // The base has a mass of its own, which counts once testArbiVsInverseDynamics() frees it.
  m.setMassProperties(mass);
  m.addChild(tip);
  m.setCoordSysXForm(halfTurnAboutX(OxVector(0.0, 2.0, 0.0)));
  return m;
}

bool OxArbiAccelerationTool::testSimpleArm() const {
  OxManipulatorLink link;
  link.setLabel("link0");
  link.setLinkKinematics(rotational(0.0, 0.0, 1.0));
  // A thin rod of mass 1 and length 1 with the link frame at its far end. The moment 1/3 about
  // that end is 1/12 about the centre, and again 1/3 about the joint.
  link.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(-0.5, 0.0, 0.0),
                                OxSecondMoment(0.0, 0.3333333333333, 0.3333333333333, 0, 0, 0)));
  OxIndividualManipulator m;
  m.setLabel("manipulator");
  m.addChild(link);
  OxStatedSystem const system = systemWithUpGravity(OxVector(-9.8, 0.0, 0.0));
  double const q = M_PI / 4, qd = 1.0, tau = 1.0;
  OxPositionState p;
  p.setJointPositions(values(1, &q, 1));
  OxVelocityState v;
  v.setJointVelocities(values(1, &qd, 1));
  OxManipulatorTorque torque;
  torque.setJointTorques(values(1, &tau, 1));
  OxManipulatorExternalForce f;
  f.resize(1);
  OxAccelerationState result;
  result.resize(1);
  OxArbiAccelerationTool tool;
  if (!tool.acceleration(system, m, p, v, torque, f, result, nullptr)) return false;
  double const qdd = result.jointAccelerations()[0].value();
  // Worked by hand: holding the rod up at 45 degrees takes 9.8 * 0.5 * sin(45) = 3.464823, the
  // command gives 1, and (1 - 3.464823) / (1/3) = -7.394470. The joint velocity adds nothing,
  // since the centripetal force passes through the joint. The bounds lie 1e-6 to either side.
  return qdd >= -7.394469683443 - 1e-6 && qdd <= -7.394468683443;
}

bool OxArbiAccelerationTool::testFloatingSphere() const {
  OxManipulatorLink body;
  body.setFromShape(OxSphere(OxVector(0.0, 0.0, 0.0), 0.2, 1));
  OxIndividualManipulator m;
  m.setFromLink(body);
  m.setLabel("sphere-shape");
  m.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(10.0, 0.2));
  m.setIsFixedBase(false);
  OxStatedSystem const system = systemWithUpGravity(OxVector(0.0, 9.8, 0.0));
  OxManipulatorTorque torque;
  // The weight is 10 * 9.8 = 98, so this force balances it exactly and the acceleration on top of
  // gravity must vanish. With no joints, the default position, velocity and external force will
  // do.
  torque.setGeneralForce(OxGeneralForce(OxVector(0.0, 98.0, 0.0), OxVector(0.0, 0.0, 0.0)));
  OxManipulatorExternalForce f;
  OxAccelerationState result;
  OxArbiAccelerationTool tool;
  if (!tool.acceleration(system, m, OxPositionState(), OxVelocityState(), torque, f, result, nullptr))
    return false;
  return result.generalAcceleration().approxEq(OxGeneralMotion::nullObject(), 1e-6);
}

// Four round trips share the captured state: a fixed base, a free base with the base force
// supplied, a free base with none, and a long arm. Their order matters, as the second and third
// take their target from the result before.
bool OxArbiAccelerationTool::testArbiVsInverseDynamics() const {
  OxVector const upGravity(-9.8, 0.0, 0.0);
  OxStatedSystem const system = systemWithUpGravity(upGravity);
  OxIndividualManipulator m = testManipulator();
  m.setCoordSysXForm(halfTurnAboutX(OxVector(1.0, 0.0, 0.0)));
  double const q[3] = {M_PI / 4, M_PI / 3, M_PI / 2};
  double const qd[3] = {1.0, 2.0, 3.0};
  double const target[3] = {0.0, 1.0, 2.0};

  OxPositionState p;
  OxVelocityState v;
  // Set once and kept for all the trips; later steps replace the joint velocities alone.
  v.setGeneralVelocity(OxGeneralMotion(OxVector(0.0, 0.5, 0.0), OxVector(1.0, 2.0, 3.0)));
  OxAccelerationState desired;
  OxManipulatorExternalForce f;
  OxTotalTorqueTool inverse;
  OxArbiAccelerationTool tool;
  OxAccelerationState result;

  // Inverse dynamics of the desired motion, the motor torques fed forward:
  // the desired accelerations again (base acceleration measured on top of
  // the up-gravity).
  auto roundTrip = [&](OxIndividualManipulator const& arm, bool noBaseForce, bool baseAtRest) {
    unsigned int const n = arm.jointDof();
    inverse.setManipulator(&arm);
    inverse.setTotalTorqueType(OxTotalTorqueTool::withOutputTorque);
    inverse.setPositionState(p);
    inverse.setVelocityState(v);
    inverse.setAccelerationState(desired);
    // torquesNoBaseForce() is meant to leave no force on the base, which is checked below; the
    // other form returns the base force that the target motion needs.
    OxManipulatorTorque torque =
        noBaseForce ? inverse.torquesNoBaseForce(f, nullptr) : inverse.torques(f, nullptr);
    for (unsigned int i = 0; i < n; ++i) {
      // Inverse dynamics gives torques on the joint side, while the tool expects motor torques:
      // with a ratio of 10, a joint torque of 20 is commanded as 2. A ratio of 0 leaves the torque
      // undivided.
      double const gear = arm.linkByIndex(i)->jointActuator().gearRatio();
      if (gear != 0.0) torque.jointTorques()[i].value() /= gear;
    }
    if (noBaseForce && !torque.generalForce().approxEq(OxGeneralForce(), 1e-7)) return false;
    // Cleared so that the accelerations of an earlier trip cannot pass for this one's.
    result = OxAccelerationState();
    result.resize(n);
    if (!tool.acceleration(system, arm, p, v, torque, f, result, nullptr)) return false;
    for (unsigned int i = 0; i < n; ++i)
      if (std::abs(result.jointAccelerations()[i].value() - desired.jointAccelerations()[i].value()) > 1e-7)
        return false;
    // A base without a supporting force accelerates, so that trip compares the joints alone.
    return !baseAtRest || result.generalAcceleration().approxEq(OxGeneralMotion(), 1e-7);
  };
  // The tool's base acceleration excludes the up-gravity but inverse dynamics wants it included: a
  // base at rest comes back as 0 and must go in as (-9.8, 0, 0).
  auto handOn = [&]() {
    desired = result;
    desired.generalAcceleration() += OxGeneralMotion(upGravity, OxVector(0.0, 0.0, 0.0));
  };

  p.setJointPositions(values(3, q, 3));
  v.setJointVelocities(values(3, qd, 3));
  desired.setJointAccelerations(values(3, target, 3));
  desired.setGeneralAcceleration(OxGeneralMotion(upGravity, OxVector(0.0, 0.0, 0.0)));
  f.resize(3);
  OxGeneralForce const push(OxVector(1.0, 0.0, 0.0), OxVector(0.0, 1.0, 0.0));
  f.setBaseForce(push);
  f[0] = push;
  if (!roundTrip(m, false, true)) return false;

  m.setIsFixedBase(false);
  handOn();
  if (!roundTrip(m, false, true)) return false;
  handOn();
  if (!roundTrip(m, true, false)) return false;

  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const high = builder.highDofSerialManipulator();
  unsigned int const n = high.jointDof();
  p.setJointPositions(values(n, q, 3));
  v.setJointVelocities(values(n, qd, 3));
  OxAccelerationState::JointVector ramp(n);
  for (unsigned int i = 0; i < n; ++i) ramp[i].value() = i;
  desired = OxAccelerationState();
  desired.setJointAccelerations(ramp);
  desired.setGeneralAcceleration(OxGeneralMotion(upGravity, OxVector(0.0, 0.0, 0.0)));
  // A new object drops the pushes on the base and on link 0 from the trips above.
  f = OxManipulatorExternalForce();
  f.resize(n);
  return roundTrip(high, false, true);
}

bool OxArbiAccelerationTool::selfTest() const {
  bool result = testSimpleArm();
  // The check stands left of && so that it runs even after an earlier one has failed.
  result = testFloatingSphere() && result;
  // One tool serves all the arms of the shared check, so its work state must reload properly
  // between calls. It is a separate object because acceleration() is not const and this method is.
  OxArbiAccelerationTool* const tool = new OxArbiAccelerationTool();
  result = OxDynamicsTestArm::forwardDynamicsHolds(
               [tool](OxStatedSystem const& stated, OxIndividualManipulator const& arm,
                      OxPositionState const& p, OxVelocityState const& v, OxManipulatorTorque const& torque,
                      OxManipulatorExternalForce const& external, OxAccelerationState& out) {
                 return tool->acceleration(stated, arm, p, v, torque, external, out, nullptr);
               }) &&
           result;
  delete tool;
  return testArbiVsInverseDynamics() && result;
}
