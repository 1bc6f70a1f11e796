/*
 * Checks the tool that computes joint and base accelerations from torques, external forces and
 * gravity. Most tests build an arm, size a result with sized(), call acceleration() and compare
 * the outcome with an independent measure: inverse dynamics, conserved energy, a second tool or a
 * known motion. Gravity enters through the system's environment as an upward vector, opposite to
 * the direction in which bodies fall. The last argument of acceleration() is an optional active
 * state; apart from the test that compares both ways, the direct calls pass null.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "oxDynamicsToolFixture.h"
#include "tests/manipulator/oxEnergyTestUtil.h"

namespace {

using namespace OxDynamicsToolFixture;

// The vector points up, against the pull: with (0, 0, 9.8) a free body accelerates by (0, 0,
// -9.8).
OxManipulatorSystem systemWith(OxVector const& upGravity) {
  OxManipulatorSystem system;
  OxSystemEnvironment environment;
  environment.setUpGravityVector(upGravity);
  system.setEnvironment(environment);
  return system;
}

// Joint torques are drawn from -5 to 5 and depend only on n and the seed. Without withBaseForce
// the general force keeps its default value.
OxManipulatorTorque randomTorque(unsigned int n, unsigned int seed, bool withBaseForce) {
  OxManipulatorTorque torque;
  torque.setJointTorques(randomValues(n, seed, 5.0));
  if (withBaseForce) torque.setGeneralForce(OxGeneralForce(OxVector(1, -2, 30), OxVector(0.5, 0.2, -0.1)));
  return torque;
}

OxAccelerationState sized(unsigned int n) {
  OxAccelerationState a;
  a.resize(n);
  return a;
}

// Gives the same moment on all three axes and no products of inertia. The failure test passes a
// moment of -1.0 and relies on the negative value reaching the tool.
OxRigidBodyMassProperties unrepaired(double mass, double moment) {
  OxRigidBodyMassProperties m;
  m.set(OxNonNegReal(mass), OxVector(), OxSecondMoment(moment, moment, moment, 0, 0, 0), false);
  return m;
}

TEST(OxArbiAccelerationTool, SelfChecksHold) {
  OxArbiAccelerationTool const tool;
  EXPECT_TRUE(tool.testSimpleArm());
  EXPECT_TRUE(tool.testFloatingSphere());
  EXPECT_TRUE(tool.testArbiVsInverseDynamics());
  EXPECT_TRUE(tool.selfTest());
  OxIndividualManipulator const m = tool.testManipulator();
  EXPECT_EQ(m.label(), "manipulator");
  ASSERT_EQ(m.jointDof(), 3u);
  EXPECT_EQ(m.linkByIndex(2)->label(), "link2");
  EXPECT_EQ(m.linkByIndex(1)->jointActuator().gearRatio(), 10.0);
}

TEST(OxArbiAccelerationTool, InverseDynamicsOfTheResultGivesTheTorquesBack) {
  OxVector const up(0.0, 0.0, 9.8);
  OxManipulatorSystem const system = systemWith(up);
  for (unsigned int seed = 1; seed <= 3; ++seed) {
    for (Case c : cases(seed)) {
      SCOPED_TRACE(c.name + " seed " + std::to_string(seed));
      unsigned int const n = c.manipulator.jointDof();
      bool const floatingBase = !c.manipulator.isFixedBase();
      // A general force on the base is supplied only where the base can move.
      OxManipulatorTorque const torque = randomTorque(n, seed + 20, floatingBase);
      OxManipulatorExternalForce const f = externalForces(n, seed + 30);
      OxAccelerationState result = sized(n);
      OxArbiAccelerationTool tool;
      ASSERT_TRUE(
          tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, result, nullptr));
      // The base must accelerate exactly when it is free, so a tool that ignored the base or moved
      // a fixed one would fail here.
      EXPECT_EQ(floatingBase, !result.generalAcceleration().approxEq(OxGeneralMotion(), 1e-6));

      OxAccelerationState total = result;
      // The inverse tool gets gravity as an upward acceleration of the base. For a fixed base the
      // sum is (0, 0, 9.8); for a body in free fall it is -9.8 + 9.8 = 0, which needs no force.
      total.generalAcceleration() += OxGeneralMotion(up, OxVector(0, 0, 0));
      OxManipulatorActiveState s;
      s.setPositionState(c.position);
      s.setVelocityState(c.velocity);
      s.setAccelerationState(total);
      OxTotalTorqueTool inverse;
      inverse.setManipulator(&c.manipulator);
      inverse.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
      OxManipulatorTorque const back = inverse.torques(f, &s);
      for (unsigned int i = 0; i < n; ++i)
        EXPECT_NEAR(back.jointTorques()[i].value(), torque.jointTorques()[i].value(), 1e-9) << i;
      // Compared only for a free base, the one case in which a general force was put in.
      if (floatingBase) {
        EXPECT_TRUE(back.generalForce().approxEq(torque.generalForce(), 1e-9));
      }
    }
  }
}

TEST(OxArbiAccelerationTool, FreeSwingConservesEnergy) {
  OxVector const up(0.0, 9.8, 0.0);
  OxManipulatorSystem const system = systemWith(up);
  // Only the joints are integrated below, and the base stays at its starting state, so this has to
  // be a case with a fixed base.
  Case c = cases(4)[0];
  OxIndividualManipulator const& m = c.manipulator;
  unsigned int const n = m.jointDof();
  OxManipulatorTorque torque;
  // A scale of 0.0 makes every torque zero. Together with the absent external forces this leaves
  // gravity as the only thing acting on the arm.
  torque.setJointTorques(randomValues(n, 1, 0.0));
  OxManipulatorExternalForce f;
  f.resize(n);
  OxArbiAccelerationTool tool;

  // The state as (q, qd); classical fourth-order Runge-Kutta.
  typedef std::vector<double> Vec;
  // The first n entries are positions and the next n velocities: with n = 3, x[4] is the velocity
  // of joint 1. The derivative therefore copies the velocities into its first half and puts the
  // tool's accelerations into the second.
  auto derivative = [&](Vec const& x) {
    OxPositionState p = c.position;
    OxVelocityState v = c.velocity;
    for (unsigned int i = 0; i < n; ++i) {
      p.jointPositions()[i].value() = x[i];
      v.jointVelocities()[i].value() = x[n + i];
    }
    OxAccelerationState a = sized(n);
    EXPECT_TRUE(tool.acceleration(system, m, p, v, torque, f, a, nullptr));
    Vec dx(2 * n);
    for (unsigned int i = 0; i < n; ++i) {
      dx[i] = x[n + i];
      dx[n + i] = a.jointAccelerations()[i].value();
    }
    return dx;
  };
  // Takes the same layout as derivative and works on copies, so the starting case stays unchanged.
  auto energy = [&](Vec const& x) {
    OxPositionState p = c.position;
    OxVelocityState v = c.velocity;
    for (unsigned int i = 0; i < n; ++i) {
      p.jointPositions()[i].value() = x[i];
      v.jointVelocities()[i].value() = x[n + i];
    }
    return kineticEnergy(m, p, v) + potentialEnergy(m, p, up);
  };
  Vec x(2 * n);
  for (unsigned int i = 0; i < n; ++i) {
    x[i] = c.position.jointPositions()[i].value();
    x[n + i] = c.velocity.jointVelocities()[i].value();
  }
  double const e0 = energy(x);
  double const h = 1e-3;
  // Returns a + s * b as a new vector. The stages need this, since x must keep its value until all
  // four slopes are known.
  auto axpy = [](Vec const& a, Vec const& b, double s) {
    Vec r(a);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] += s * b[i];
    return r;
  };
  double travelled = 0.0;
  for (int step = 0; step < 200; ++step) {
    // Each slope is taken at a point reached with the previous one, so the order of these four
    // lines matters.
    Vec const k1 = derivative(x);
    Vec const k2 = derivative(axpy(x, k1, h / 2));
    Vec const k3 = derivative(axpy(x, k2, h / 2));
    Vec const k4 = derivative(axpy(x, k3, h));
    for (std::size_t i = 0; i < x.size(); ++i) {
      // The weights add up to 6, so a constant slope k gives a step of exactly h * k.
      double const dx = h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
      // Adds up absolute joint movement, positions only, so swinging back and forth does not
      // cancel out.
      if (i < n) travelled += std::abs(dx);
      x[i] += dx;
    }
  }
  // Without this check an arm that hardly moved would pass the energy comparison trivially.
  EXPECT_GT(travelled, 0.5);  // the arm did swing
  // The tolerance grows with the energy but does not vanish near zero: for e0 = -49 it is 5e-7.
  EXPECT_NEAR(energy(x), e0, 1e-8 * (1 + std::abs(e0)));
}

TEST(OxArbiAccelerationTool, GravityIsReadFromTheEnvironmentOnEveryCall) {
  Case const c = cases(5)[0];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorTorque const torque = randomTorque(n, 3, false);
  OxManipulatorExternalForce f;
  f.resize(n);
  // One stated system whose environment changes between two calls of one
  // tool: the second call sees the new gravity.
  OxStatedSystem stated;
  stated.setSystem(systemWith(OxVector(0, 9.8, 0)));
  OxArbiAccelerationTool reused;
  OxAccelerationState first = sized(n);
  ASSERT_TRUE(reused.acceleration(stated, c.manipulator, c.position, c.velocity, torque, f, first, nullptr));
  // The tool and the stated system stay the same objects and only the content changes, so a tool
  // that kept the gravity of its first call would be caught.
  stated.setSystem(systemWith(OxVector(0, 0, 9.8)));
  OxAccelerationState second = sized(n);
  ASSERT_TRUE(reused.acceleration(stated, c.manipulator, c.position, c.velocity, torque, f, second, nullptr));
  // A tool without any earlier call gives the reference result.
  OxArbiAccelerationTool fresh;
  OxAccelerationState expected = sized(n);
  ASSERT_TRUE(fresh.acceleration(systemWith(OxVector(0, 0, 9.8)), c.manipulator, c.position, c.velocity,
                                 torque, f, expected, nullptr));
  // Shows that the two gravities matter for this arm; otherwise the equality on the next line
  // would prove nothing.
  EXPECT_FALSE(first.approxEq(second, 1e-6));
  EXPECT_EQ(second, expected);
  // The same inputs again give the same result.
  OxAccelerationState again = sized(n);
  ASSERT_TRUE(reused.acceleration(stated, c.manipulator, c.position, c.velocity, torque, f, again, nullptr));
  EXPECT_EQ(again, expected);
}

TEST(OxArbiAccelerationTool, CallersStateGivesTheSameResult) {
  OxVector const up(0, 0, 9.8);
  OxManipulatorSystem const system = systemWith(up);
  Case const c = cases(6)[1];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorTorque const torque = randomTorque(n, 3, true);
  OxManipulatorExternalForce const f = externalForces(n, 4);
  OxArbiAccelerationTool tool;
  OxAccelerationState own = sized(n);
  ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, own, nullptr));
  OxManipulatorActiveState s;
  s.setPositionState(c.position);
  s.setVelocityState(c.velocity);
  OxAccelerationState bias = sized(n);
  // A caller's state carries gravity as an upward base acceleration, set before the call. With
  // null the same gravity comes from the system alone.
  bias.setGeneralAcceleration(OxGeneralMotion(up, OxVector(0, 0, 0)));
  s.setAccelerationState(bias);
  OxAccelerationState theirs = sized(n);
  ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, theirs, &s));
  EXPECT_TRUE(own.approxEq(theirs, 1e-12));
}

TEST(OxArbiAccelerationTool, FixedBasesAndBodiesWithoutJoints) {
  OxManipulatorSystem const system = systemWith(OxVector(0, 0, 9.8));
  OxArbiAccelerationTool tool;
  // A fixed base never moves, whatever force it gets.
  Case const c = cases(7)[0];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorExternalForce f;
  f.resize(n);
  OxAccelerationState result = sized(n);
  // The torque includes a general force on the base, and the base acceleration must still be
  // exactly zero.
  ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, randomTorque(n, 1, true), f,
                                result, nullptr));
  EXPECT_EQ(result.generalAcceleration(), OxGeneralMotion());
  // A free body without joints falls with the negative up-gravity.
  OxIndividualManipulator body;
  // The mass sits on the base itself, as there are no links. It cancels out of the free fall, so
  // the expected value does not depend on 2.0.
  body.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.3));
  body.setIsFixedBase(false);
  OxAccelerationState fall;
  ASSERT_TRUE(tool.acceleration(system, body, OxPositionState(), OxVelocityState(), OxManipulatorTorque(),
                                OxManipulatorExternalForce(), fall, nullptr));
  EXPECT_TRUE(
      fall.generalAcceleration().approxEq(OxGeneralMotion(OxVector(0, 0, -9.8), OxVector(0, 0, 0)), 1e-12));
  EXPECT_EQ(fall.jointAccelerations().size(), 0u);
}

TEST(OxArbiAccelerationTool, MasslessLeafGetsNoAcceleration) {
  std::vector<LinkSpec> specs = randomChain(3, 8);
  OxIndividualManipulator m = build(specs);
  // Rebuild with a leaf that has neither mass nor rotor inertia.
  OxManipulatorLink leaf = linkOf(specs[2]);
  leaf.setMassProperties(unrepaired(0.0, 0.0));
  OxJointActuator bare = leaf.jointActuator();
  // An empty container of mechanical parts takes away the rotor inertia, which would otherwise
  // still resist the torque on this joint.
  bare.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
  leaf.setJointActuator(bare);
  // The arm is put together from the leaf inwards, each link being finished before it is added to
  // its parent.
  OxManipulatorLink middle = linkOf(specs[1]);
  middle.addChild(leaf);
  OxManipulatorLink root = linkOf(specs[0]);
  root.addChild(middle);
  OxIndividualManipulator arm;
  arm.addChild(root);
  OxPositionState p;
  p.setJointPositions(randomValues(3, 1));
  OxVelocityState v;
  v.setJointVelocities(randomValues(3, 2));
  OxAccelerationState result = sized(3);
  OxArbiAccelerationTool tool;
  OxManipulatorExternalForce f;
  f.resize(3);
  ASSERT_TRUE(tool.acceleration(systemWith(OxVector(0, 0, 9.8)), arm, p, v, randomTorque(3, 4, false), f,
                                result, nullptr));
  // The joint gets a torque but has no inertia to divide it by. The result must be exactly zero,
  // not an infinity or NaN.
  EXPECT_EQ(result.jointAccelerations()[2].value(), 0.0);
  // An invalid number from the leaf would also spread to the root through the recursion.
  EXPECT_TRUE(std::isfinite(result.jointAccelerations()[0].value()));
}

TEST(OxArbiAccelerationTool, IndefiniteInertiasFailWithoutTouchingTheResult) {
  OxManipulatorSystem const system = systemWith(OxVector(0, 0, 9.8));
  struct Bad {
    char const* name;
    bool floatingBase;
    OxRigidBodyMassProperties leaf;
    char const* message;
  };
  // Each row names the place where the failure must be reported: the leaf of the two-link chain is
  // joint 1, while the free tree fails at the base.
  Bad const bad[] = {
      {"negative leaf moment", false, unrepaired(1.0, -1.0),
       "the articulated inertia of joint 1 is not positive definite"},
      {"massless free tree", true, unrepaired(0.0, 0.0),
       "the articulated inertia of the base is not positive definite"},
  };
  for (Bad const& b : bad) {
    SCOPED_TRACE(b.name);
    std::vector<LinkSpec> const specs = randomChain(2, 3);
    OxManipulatorLink leaf = linkOf(specs[1]);
    leaf.setMassProperties(b.leaf);
    OxManipulatorLink root = linkOf(specs[0]);
    // In the free case leaf, root and base all lose their mass.
    if (b.floatingBase) root.setMassProperties(b.leaf);
    root.addChild(leaf);
    OxIndividualManipulator arm;
    arm.addChild(root);
    if (b.floatingBase) {
      arm.setIsFixedBase(false);
      arm.setMassProperties(b.leaf);
      // Every actuator without a rotor, so that nothing holds the tree.
    }
    OxPositionState p;
    p.setJointPositions(randomValues(2, 1));
    OxVelocityState v;
    v.setJointVelocities(randomValues(2, 2));
    OxAccelerationState result = sized(2);
    // A recognizable value, so that a result cleared or partly written before the failure would
    // differ from the copy taken next.
    result.jointAccelerations()[0].value() = 42.0;
    OxAccelerationState const before = result;
    OxArbiAccelerationTool tool;
    OxManipulatorExternalForce f;
    f.resize(2);
    // Has to exist before the call in order to catch the message printed during it.
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.acceleration(system, arm, p, v, randomTorque(2, 4, true), f, result, nullptr));
    EXPECT_NE(capture.text().find(b.message), std::string::npos) << capture.text();
    EXPECT_EQ(result, before);
  }
}

TEST(OxArbiAccelerationTool, StickingJointsHoldAgainstTheirLoad) {
  // Static friction far above every load holds each joint in stick: the
  // actuator delivers exactly the joint's load, so nothing accelerates. It
  // needs the load, which a frictionless actuator does not.
  std::vector<LinkSpec> const specs = randomChain(3, 4);
  OxManipulatorLink tip;
  // Runs from the last link to the first: tip holds the finished outer part, which becomes the
  // child of the next link inwards.
  for (int i = 2; i >= 0; --i) {
    OxManipulatorLink link = linkOf(specs[i]);
    OxJointActuator actuator = link.jointActuator();
    OxMechanicalActuatorComponent sticky;
    // The answer must change with the friction value: without static friction the component
    // reports no need for the load, and with it the need appears.
    EXPECT_FALSE(sticky.outputTorqueDependsOnLoad());
    sticky.setStaticCoulombFriction(1e6);
    EXPECT_TRUE(sticky.outputTorqueDependsOnLoad());
    actuator.setMechanicalComponent(sticky);
    link.setJointActuator(actuator);
    if (i < 2) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator arm;
  arm.addChild(tip);
  EXPECT_FALSE(OxMechanicalActuatorComponentContainer().outputTorqueDependsOnLoad());
  OxPositionState p;
  p.setJointPositions(randomValues(3, 1));
  OxVelocityState v;
  // A scale of 0.0 puts all joints at rest, since static friction holds only a joint that is not
  // moving.
  v.setJointVelocities(randomValues(3, 2, 0.0));
  OxManipulatorExternalForce f;
  f.resize(3);
  OxAccelerationState result = sized(3);
  OxArbiAccelerationTool tool;
  ASSERT_TRUE(tool.acceleration(systemWith(OxVector(0, 0, 9.8)), arm, p, v, randomTorque(3, 5, false), f,
                                result, nullptr));
  for (unsigned int i = 0; i < 3; ++i) EXPECT_NEAR(result.jointAccelerations()[i].value(), 0.0, 1e-9) << i;
}

}  // namespace
