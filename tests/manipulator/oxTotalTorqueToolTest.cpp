/*
 * Tests of the joint torques and the base force that the total torque tool computes, run on the
 * fixture's arms and on chains built here link by link. State reaches the tool in two ways: an
 * active state passed with the call, or the tool's own state, filled through its setters and used
 * when the call passes a null pointer. The first tests check physics: linearity, a symmetric mass
 * matrix, power balance and the removal of the base force. The later ones compare actuator, spring
 * and damper terms with sums formed here, in places bit for bit, so the order of additions in the
 * helpers matters. The last ones cover resizing of the acceleration state and a tool without a
 * manipulator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/state/oxManipActiveState.h"
#include "oxDynamicsToolFixture.h"

namespace {

using namespace OxDynamicsToolFixture;

// The acceleration goes in last. On the tool, setting a velocity state can replace an acceleration
// state of another length, as VelocityStateReplacesAShortAccelerationState shows, and this order
// keeps clear of that.
OxManipulatorActiveState stateOf(Case const& c, OxAccelerationState const& a) {
  OxManipulatorActiveState s;
  s.setPositionState(c.position);
  s.setVelocityState(c.velocity);
  s.setAccelerationState(a);
  return s;
}

TEST(OxTotalTorqueTool, TorquesAreLinearInAccelerationsAtRest) {
  // Each case is taken by value because its velocity is overwritten below. The tool holds the
  // address of this copy's manipulator, so the copy has to be declared before the tool and outlive
  // it.
  for (Case c : cases(1)) {
    SCOPED_TRACE(c.name);
    unsigned int const n = c.manipulator.jointDof();
    c.velocity = OxVelocityState();
    // Velocities have to vanish here: velocity-product terms do not scale with the accelerations
    // and would break the doubling.
    c.velocity.setJointVelocities(randomValues(n, 1, 0.0));
    OxTotalTorqueTool tool;
    tool.setManipulator(&c.manipulator);
    tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
    OxManipulatorExternalForce none;
    none.resize(n);
    // The base acceleration is zero because the loop below doubles the joint accelerations alone.
    // With a gravity part, a torque of 3 + 2 would become 6 + 2 = 8 instead of 10.
    OxAccelerationState a = accelerations(n, 3, OxVector(0, 0, 0));
    OxManipulatorActiveState s = stateOf(c, a);
    // Held by value, so the second call on the same tool and state cannot change the first result.
    OxManipulatorTorque const once = tool.torques(none, &s);
    for (unsigned int i = 0; i < n; ++i) a.jointAccelerations()[i].value() *= 2.0;
    s.setAccelerationState(a);
    OxManipulatorTorque const twice = tool.torques(none, &s);
    ASSERT_EQ(twice.jointTorques().size(), n);
    for (unsigned int i = 0; i < n; ++i)
      EXPECT_NEAR(twice.jointTorques()[i].value(), 2.0 * once.jointTorques()[i].value(), 1e-12);
    EXPECT_TRUE(twice.generalForce().approxEq(once.generalForce() * 2.0, 1e-12));

    // Unit accelerations give the columns of a symmetric positive definite
    // mass matrix.
    std::vector<std::vector<double> > h(n, std::vector<double>(n));
    // With no velocity and no gravity the torques are H times the accelerations, so a 1 at joint j
    // alone yields column j. For j = 1 the inner loop fills h[0][1], h[1][1] and so on.
    for (unsigned int j = 0; j < n; ++j) {
      OxAccelerationState unit;
      unit.resize(n);
      unit.jointAccelerations()[j].value() = 1.0;
      s.setAccelerationState(unit);
      OxManipulatorTorque const& column = tool.torques(none, &s);
      for (unsigned int i = 0; i < n; ++i) h[i][j] = column.jointTorques()[i].value();
    }
    // The diagonal entry h[i][i] is twice the kinetic energy at unit speed of joint i, hence
    // positive. Running j below i visits each off-diagonal pair once.
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_GT(h[i][i], 0.0);
      for (unsigned int j = 0; j < i; ++j) EXPECT_NEAR(h[i][j], h[j][i], 1e-12);
    }
  }
}

TEST(OxTotalTorqueTool, TorquesArePowerBalancedWithTheKineticEnergy) {
  // d/dt of the kinetic energy equals the power of the joint torques (no
  // gravity, no external forces, fixed base): qd . tau = dT/dt, checked by
  // central differences of T along the motion q + qd t + qdd t^2 / 2.
  Case c = cases(2)[0];
  unsigned int const n = c.manipulator.jointDof();
  OxAccelerationState const a = accelerations(n, 4, OxVector(0, 0, 0));
  OxTotalTorqueTool tool;
  tool.setManipulator(&c.manipulator);
  tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  OxManipulatorExternalForce none;
  none.resize(n);
  OxManipulatorActiveState s = stateOf(c, a);
  // A copy is needed, since energy() below runs the same tool again on other states.
  OxManipulatorTorque const tau = tool.torques(none, &s);
  double power = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    power += tau.jointTorques()[i].value() * c.velocity.jointVelocities()[i].value();

  // Returns T at time t. It moves copies of the position and velocity along the motion, then asks
  // the tool for H(q) times the moved velocity; c and a stay unchanged between calls.
  auto energy = [&](double t) {
    OxPositionState p = c.position;
    OxVelocityState v = c.velocity;
    for (unsigned int i = 0; i < n; ++i) {
      double const qd = c.velocity.jointVelocities()[i].value();
      double const qdd = a.jointAccelerations()[i].value();
      // With q = 1, qd = 2, qdd = 4 and t = 0.1 the position becomes 1 + 0.2 + 0.02 = 1.22 and the
      // velocity 2.4. Both must follow the same motion, or the difference quotient would not be
      // its dT/dt.
      p.jointPositions()[i].value() += qd * t + 0.5 * qdd * t * t;
      v.jointVelocities()[i].value() += qdd * t;
    }
    OxManipulatorActiveState e;
    e.setPositionState(p);
    e.setVelocityState(v);
    // The kinetic energy is half the power of the torques that stop the
    // motion dead: with zero accelerations and no velocity-product terms,
    // T = 1/2 qd^T H qd, H from unit accelerations.
    OxVelocityState rest;
    rest.setJointVelocities(randomValues(n, 1, 0.0));
    e.setVelocityState(rest);
    double t2 = 0.0;
    OxAccelerationState acc;
    // The moved velocities are passed as accelerations. As the state is at rest, the tool returns
    // H qd, and its dot product with qd is 2T, which the return statement halves.
    acc.setJointAccelerations(v.jointVelocities());
    e.setAccelerationState(acc);
    OxManipulatorTorque const& h = tool.torques(none, &e);
    for (unsigned int i = 0; i < n; ++i) t2 += v.jointVelocities()[i].value() * h.jointTorques()[i].value();
    return 0.5 * t2;
  };
  double const step = 1e-5;
  // The central difference cancels the error term linear in the step, leaving one of order step
  // squared, about 1e-10 times the third derivative of T.
  double const rate = (energy(step) - energy(-step)) / (2 * step);
  // The tolerance is near 1e-6 for small rates and grows with large ones: a rate of 50 allows
  // 5.1e-5.
  EXPECT_NEAR(power, rate, 1e-6 * (1 + std::abs(rate)));
}

TEST(OxTotalTorqueTool, NoBaseForceAfterEliminatingIt) {
  Case c = cases(3)[1];
  unsigned int const n = c.manipulator.jointDof();
  OxAccelerationState const a = accelerations(n, 5, OxVector(0, 0, 9.8));
  OxManipulatorExternalForce const f = externalForces(n, 6);
  OxTotalTorqueTool tool;
  tool.setManipulator(&c.manipulator);
  tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  OxManipulatorActiveState s = stateOf(c, a);
  // Shows that there is a base force to remove; otherwise the zero checks below would pass
  // trivially. It has to run before torquesNoBaseForce(), which changes the base acceleration
  // inside s.
  EXPECT_GT(tool.generalForce(f, s).linear().mag(), 1.0);
  OxManipulatorTorque const free = tool.torquesNoBaseForce(f, &s);
  EXPECT_TRUE(tool.baseForceEliminated());
  // Asking again with the same s shows that the corrected base acceleration was written back to
  // the caller's state.
  EXPECT_TRUE(tool.generalForce(f, s).approxEq(OxGeneralForce(), 1e-10));
  EXPECT_TRUE(free.generalForce().approxEq(OxGeneralForce(), 1e-10));
  // The same torques come from the corrected state given afresh.
  OxManipulatorActiveState fresh = stateOf(c, s.accelerationState());
  OxManipulatorTorque const again = tool.torques(f, &fresh);
  for (unsigned int i = 0; i < n; ++i)
    EXPECT_NEAR(again.jointTorques()[i].value(), free.jointTorques()[i].value(), 1e-12);
  // Joint accelerations are not touched.
  for (unsigned int i = 0; i < n; ++i)
    EXPECT_EQ(s.accelerationState().jointAccelerations()[i].value(), a.jointAccelerations()[i].value());
}

TEST(OxTotalTorqueTool, MasslessTreeKeepsItsBaseAccelerationAndSaysWhy) {
  // Unrepaired zero masses: the composite inertia is singular.
  OxRigidBodyMassProperties none;
  none.set(OxNonNegReal(0.0), OxVector(), OxSecondMoment(), false);
  OxIndividualManipulator m;
  // The base must be free, because its acceleration is the unknown that is solved for to cancel
  // the base force.
  m.setIsFixedBase(false);
  OxManipulatorLink link = linkOf({0.5, 0.3, 0.1, 1.0, OxVector(), OxVector(0.1, 0.1, 0.1), -1});
  link.setMassProperties(none);
  m.addChild(link);
  m.setMassProperties(none);
  OxTotalTorqueTool tool;
  tool.setManipulator(&m);
  OxPositionState p;
  p.setJointPositions(randomValues(1, 1));
  OxVelocityState v;
  v.setJointVelocities(randomValues(1, 2));
  tool.setPositionState(p);
  tool.setVelocityState(v);
  // This has to follow setVelocityState(). The tool has no joint accelerations at that point, so
  // setting a velocity for one joint replaces the whole acceleration state and would reset the
  // base acceleration to zero.
  tool.setBaseAccelerationFromGravityVector(OxVector(0, 0, 9.8));
  OxManipulatorExternalForce f;
  f.resize(1);
  // A unit force on a body without mass: no base acceleration can balance it, so the elimination
  // has to fail.
  f.setBaseForce(OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 0)));
  // The capture has to exist before the call whose message it collects.
  Ox::PrintCapture capture;
  OxManipulatorTorque const& tau = tool.torquesNoBaseForce(f, nullptr);
  EXPECT_FALSE(tool.baseForceEliminated());
  EXPECT_NE(capture.text().find("OxTotalTorqueTool::torquesNoBaseForce(): the composite inertia"),
            std::string::npos);
  // On failure the base acceleration keeps the value set above, and the torques are still computed
  // and finite.
  EXPECT_EQ(tool.activeState().accelerationState().generalAcceleration(),
            OxGeneralMotion(OxVector(0, 0, 9.8), OxVector(0, 0, 0)));
  EXPECT_TRUE(std::isfinite(tau.jointTorques()[0].value()));
}

/// A chain of the specs' links, each finished by `setup(i, link)`.
template <class Setup>
OxIndividualManipulator chainOf(std::vector<LinkSpec> const& specs, Setup setup) {
  // The chain is built from the last link to the first, so each link already carries its subtree
  // when it is added to its parent. For three specs, setup runs with i = 2, 1, 0, which matters to
  // callbacks that draw random numbers. With no specs the loop is skipped and the manipulator gets
  // this default link.
  OxManipulatorLink tip;
  for (int i = static_cast<int>(specs.size()) - 1; i >= 0; --i) {
    OxManipulatorLink link = linkOf(specs[i]);
    setup(i, link);
    if (i + 1 < static_cast<int>(specs.size())) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.addChild(tip);
  return m;
}

/// A chain of the specs' links whose joint actuators `actuator` sets up.
template <class Setup>
OxIndividualManipulator chainWith(std::vector<LinkSpec> const& specs, Setup actuator) {
  return chainOf(specs, [&actuator](int i, OxManipulatorLink& link) {
    // The callback edits a copy that is then set back, so one that returns early leaves the link
    // with the actuator linkOf gave it.
    OxJointActuator a = link.jointActuator();
    actuator(i, a);
    link.setJointActuator(a);
  });
}

TEST(OxTotalTorqueTool, ActuatorInertiaAndTorqueTypes) {
  std::vector<LinkSpec> const specs = randomChain(3, 2);
  unsigned int const n = 3;
  OxPositionState p;
  p.setJointPositions(randomValues(n, 3));
  OxVelocityState v;
  v.setJointVelocities(randomValues(n, 4));
  OxAccelerationState a = accelerations(n, 5, OxVector(0, 0, 9.8));
  OxManipulatorExternalForce f;
  f.resize(n);
  // Each call uses a new tool, so nothing carries over between types. The lambda returns by value,
  // which lets the result outlive the local tool.
  auto torquesOf = [&](OxIndividualManipulator const& arm, OxTotalTorqueTool::OxTotalTorqueType type) {
    OxTotalTorqueTool tool;
    tool.setManipulator(&arm);
    tool.setTotalTorqueType(type);
    tool.setPositionState(p);
    tool.setVelocityState(v);
    tool.setAccelerationState(a);
    return tool.torques(f, nullptr);
  };
  // Without a mechanical component the type makes no difference.
  OxIndividualManipulator const bare = chainWith(specs, [](int, OxJointActuator& actuator) {
    actuator.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
  });
  ASSERT_EQ(bare.jointDof(), n);
  OxManipulatorTorque const rigid = torquesOf(bare, OxTotalTorqueTool::rigidBodyOnly);
  for (auto type : {OxTotalTorqueTool::withOutputTorque, OxTotalTorqueTool::withLinearTorque,
                    static_cast<OxTotalTorqueTool::OxTotalTorqueType>(7)}) {
    OxManipulatorTorque const t = torquesOf(bare, type);
    for (unsigned int i = 0; i < n; ++i)
      EXPECT_EQ(t.jointTorques()[i].value(), rigid.jointTorques()[i].value()) << type;
  }
  // A rotor of inertia 0.5 behind a gear of 10 adds 50 times the joint's
  // acceleration; friction then enters type 0 only.
  OxIndividualManipulator const geared = chainWith(specs, [](int i, OxJointActuator& actuator) {
    // The rotor sits on the middle joint alone, which leaves joint 0 as a control.
    if (i != 1) return;
    OxMechanicalActuatorComponent rotor;
    rotor.setInertia(0.5);
    rotor.setGearRatio(10.0);
    actuator.setMechanicalComponent(rotor);
  });
  OxManipulatorTorque const withRotor = torquesOf(geared, OxTotalTorqueTool::rigidBodyOnly);
  // Rotor inertia is seen at the joint times the gear ratio squared: 0.5 * 10 * 10 = 50.
  EXPECT_NEAR(withRotor.jointTorques()[1].value() - rigid.jointTorques()[1].value(),
              50.0 * a.jointAccelerations()[1].value(), 1e-9);
  // Exact equality: the rotor term of joint 1 must not leak into another joint's torque.
  EXPECT_EQ(withRotor.jointTorques()[0].value(), rigid.jointTorques()[0].value());
}

/// The bits of x: equal doubles with different signs of zero differ here.
std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  // Copying the bytes is the well-defined way to read a double's representation. Unlike ==,
  // comparing the bits tells 0.0 from -0.0 and accepts two NaNs with the same bits.
  std::memcpy(&b, &x, sizeof b);
  return b;
}

/// The joint torque as the link's sets compute it, read through the link's
/// accessors; the tool's torque with the rigid-body type is built on it.
double referenceTorque(OxManipulatorLink const& link, OxManipulatorActiveState& s) {
  unsigned int const e = link.linkIndex();
  double const q = s.positionState().jointPositions()[e].value();
  OxGeneralForce const& force = link.dhFrameForceInLocal(OxManipulatorExternalForce(), s);
  // Zero velocity and unit acceleration give the motion that the joint itself produces. The dot
  // product of the force with it is the force's share along the joint, so one formula serves
  // rotating and sliding joints.
  OxGeneralMotion const& unit = link.linkKinematicsContainer().calculateAcceleration(q, 0.0, 1.0);
  double tau = force.linear().dot(unit.linear()) + force.angular().dot(unit.angular());
  // The spring and damper torques are added to each other first, then to tau. Regrouping can
  // change the last bits: 1e16 + (1 + 1) is 1e16 + 2, while (1e16 + 1) + 1 rounds back to 1e16.
  tau += link.springProperties().torque(*link.manipulator(), s.positionState()) +
         link.damperProperties().torque(*link.manipulator(), s.velocityState());
  // Added even when the inertia is zero, because adding 0.0 turns a -0.0 into 0.0 and the caller
  // compares bits.
  tau += link.jointActuator().effectiveInertia(q) * s.accelerationState().jointAccelerations()[e].value();
  return tau;
}

/// Random spring and damper sets on the links "j0" ... of an n-joint arm:
/// empty sets (whose constant still signs the zero), coupled terms, a bad
/// label and mismatched lists, as `kind` picks.
void setRandomSets(OxManipulatorLink& link, int kind, unsigned int n, std::mt19937& gen) {
  // Kinds 0 and 1 have constants without terms, 2 has matching lists, 3 makes the first label
  // unknown and 4 gives the spring one offset too many. The number of draws from gen depends on
  // the kind, so a change here shifts the values of all later links.
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  OxSpringProperties spring;
  OxDamperProperties damper;
  spring.setSpringConstant(kind == 0 ? 0.0 : u(gen));
  damper.setDamperConstant(u(gen));
  if (kind >= 2) {
    OxSpringProperties::RealVector w, o;
    OxSpringProperties::LabelVector labels;
    int const terms = 1 + static_cast<int>(gen() % 3);
    for (int t = 0; t < terms; ++t) {
      w.pushBack(OxXmlBasicType<double>(u(gen)));
      o.pushBack(OxXmlBasicType<double>(u(gen)));
      // The labels match those that the caller gives its links, "j0" to "j" followed by n - 1.
      // Repeats are possible, and so is the link's own label.
      std::string const label = kind == 3 && t == 0 ? "ghost" : "j" + std::to_string(gen() % n);
      labels.pushBack(OxXmlBasicType<std::string>(label));
    }
    // With two terms, the spring then has two weights and two labels but three offsets. The damper
    // takes no offsets, so its lists still match.
    if (kind == 4) o.pushBack(OxXmlBasicType<double>(0.0));
    spring.setWeightingFactors(w);
    spring.setSpringOffsets(o);
    spring.setAssociatedJoints(labels);
    damper.setWeightingFactors(w);
    damper.setAssociatedJoints(labels);
  }
  link.setSpringProperties(spring);
  link.setDamperProperties(damper);
}

TEST(OxTotalTorqueTool, TheTorquesAreEachJointsTorqueBitForBit) {
  // The whole set, as one pass over the joints, against the joint-by-joint
  // query on its own state, for every torque type.
  std::mt19937 gen(41);
  OxTotalTorqueTool::OxTotalTorqueType const types[] = {OxTotalTorqueTool::withOutputTorque,
                                                        OxTotalTorqueTool::withLinearTorque,
                                                        OxTotalTorqueTool::rigidBodyOnly};
  // The type follows round % 3, so the 100 rounds split into 34, 33 and 33.
  for (int round = 0; round < 100; ++round) {
    unsigned int const seed = gen() % 1000;
    // Geared, rubbing rotors on a chain make the three types differ.
    std::vector<Case> models = cases(seed);
    models.push_back(makeCase("geared arm5",
                              chainWith(randomChain(5, seed),
                                        [](int i, OxJointActuator& actuator) {
                                          OxMechanicalActuatorComponent rotor;
                                          // Inertia and gear ratio both grow along the chain, so
                                          // the inertia seen at the joint runs from 0.1 * 25 = 2.5
                                          // at joint 0 to 0.5 * 81 = 40.5 at joint 4. A term
                                          // assigned to the wrong joint would show.
                                          rotor.setInertia(0.1 * (i + 1));
                                          rotor.setGearRatio(5.0 + i);
                                          rotor.setFrictionCoefficient(0.3);
                                          actuator.setMechanicalComponent(rotor);
                                        }),
                              seed + 4));
    for (Case const& c : models) {
      unsigned int const n = c.manipulator.jointDof();
      OxAccelerationState const a = accelerations(n, seed + 2, OxVector(0, 0, 9.8));
      OxManipulatorExternalForce const f = externalForces(n, seed + 3);
      OxTotalTorqueTool tool;
      tool.setManipulator(&c.manipulator);
      tool.setTotalTorqueType(types[round % 3]);
      // With the actuators' states, so that friction enters the output torque.
      auto stateWithActuators = [&] {
        OxManipulatorActiveState s = stateOf(c, a);
        for (unsigned int i = 0; i < n; ++i)
          c.manipulator.linkByIndex(i)->jointActuator().initializeActuatorStates(s);
        return s;
      };
      OxManipulatorActiveState whole = stateWithActuators();
      OxManipulatorTorque const set = tool.torques(f, whole);
      // This assertion stops the test before the loop could index past a short result.
      ASSERT_EQ(set.jointTorques().size(), n);
      for (unsigned int i = 0; i < n; ++i) {
        OxManipulatorActiveState one = stateWithActuators();
        ASSERT_EQ(bitsOf(set.jointTorques()[i].value()), bitsOf(tool.torque(i, f, one)))
            << c.name << " round " << round << " joint " << i;
      }
    }
  }
}

TEST(OxTotalTorqueTool, SpringDamperAndRotorTermsEqualTheSetsOwnOnRandomArms) {
  std::mt19937 gen(17);
  Ox::PrintCapture capture;  // the bad labels and mismatched lists report
  for (int arm = 0; arm < 300; ++arm) {
    SCOPED_TRACE(arm);
    unsigned int const n = 1 + gen() % 6;
    std::vector<LinkSpec> const specs = randomChain(static_cast<int>(n), 100 + arm);
    std::vector<int> kinds;
    // The kinds are drawn before the chain is built and looked up by joint index, since chainOf
    // calls the setup from the tip backwards.
    for (unsigned int i = 0; i < n; ++i) kinds.push_back(static_cast<int>(gen() % 5));
    OxIndividualManipulator const m = chainOf(specs, [&](int i, OxManipulatorLink& link) {
      link.setLabel("j" + std::to_string(i));
      setRandomSets(link, kinds[i], n, gen);
      // Kinds 1 and 3 go on to receive a rotor; the even kinds keep the actuator from linkOf.
      if (kinds[i] % 2 == 0) return;
      OxMechanicalActuatorComponent rotor;
      rotor.setInertia(0.1 + 0.01 * i);
      rotor.setGearRatio(5.0);
      OxJointActuator actuator = link.jointActuator();
      actuator.setMechanicalComponent(rotor);
      link.setJointActuator(actuator);
    });
    OxManipulatorActiveState s;
    OxPositionState p;
    // Seeds 3 * arm, + 1 and + 2 keep the three inputs apart across arms: arm 0 uses 0 to 2, arm 1
    // uses 3 to 5.
    p.setJointPositions(randomValues(n, 3 * arm));
    OxVelocityState v;
    v.setJointVelocities(randomValues(n, 3 * arm + 1));
    s.setPositionState(p);
    s.setVelocityState(v);
    s.setAccelerationState(accelerations(n, 3 * arm + 2, OxVector(0, 0, 9.8)));
    OxTotalTorqueTool tool;
    tool.setManipulator(&m);
    tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
    // The default external force is the same as the one in referenceTorque(); the inputs must be
    // identical for the bits to agree.
    OxManipulatorTorque const& tau = tool.torques(OxManipulatorExternalForce(), s);
    ASSERT_EQ(tau.jointTorques().size(), n);
    for (unsigned int i = 0; i < n; ++i) {
      OxManipulatorLink const& link = *m.linkByIndex(i);
      double const local = link.springProperties().torque(m, s.positionState()) +
                           link.damperProperties().torque(m, s.velocityState());
      // The link's local torque covers the spring and damper alone. This also holds for links with
      // a rotor, whose inertia term enters in the next comparison.
      EXPECT_EQ(bitsOf(link.totalLocalTorque(s)), bitsOf(local)) << "joint " << i;
      EXPECT_EQ(bitsOf(tau.jointTorques()[i].value()), bitsOf(referenceTorque(link, s))) << "joint " << i;
    }
  }
}

TEST(OxTotalTorqueTool, VelocityStateReplacesAShortAccelerationState) {
  OxIndividualManipulator m = build(randomChain(2, 9));
  OxTotalTorqueTool tool;
  tool.setManipulator(&m);
  tool.setBaseAccelerationFromGravityVector(OxVector(0, 0, 9.8));
  OxVelocityState v;
  v.setJointVelocities(randomValues(2, 1));
  // The tool has no joint accelerations yet, so two velocities do not fit. The whole acceleration
  // state is replaced by zeros for two joints, and the base acceleration just set is lost.
  tool.setVelocityState(v);
  EXPECT_EQ(tool.activeState().accelerationState().generalAcceleration(), OxGeneralMotion());
  EXPECT_EQ(tool.activeState().accelerationState().jointAccelerations().size(), 2u);
  tool.setBaseAccelerationFromGravityVector(OxVector(0, 0, 9.8));
  // Now there are two accelerations for two velocities, so the acceleration state stays and the
  // base acceleration survives.
  tool.setVelocityState(v);
  EXPECT_EQ(tool.activeState().accelerationState().generalAcceleration().linear(), OxVector(0, 0, 9.8));
}

TEST(OxTotalTorqueTool, WithoutManipulatorOrLinkNothing) {
  OxTotalTorqueTool tool;
  OxManipulatorExternalForce f;
  // Without a manipulator the queries return zero or an empty set instead of failing.
  EXPECT_EQ(tool.torque(0, f, nullptr), 0.0);
  EXPECT_EQ(tool.generalForce(f, nullptr), OxGeneralForce());
  EXPECT_EQ(tool.torques(f, nullptr).jointTorques().size(), 0u);
  EXPECT_EQ(tool.torquesNoBaseForce(f, nullptr).jointTorques().size(), 0u);
  OxIndividualManipulator m = build(randomChain(2, 9));
  tool.setManipulator(&m);
  Ox::PrintCapture capture;  // the unsized private state's caches report
  // The result is sized by the manipulator's two joints, although neither the force nor the tool's
  // state has been sized.
  EXPECT_EQ(tool.torques(f, nullptr).jointTorques().size(), 2u);
  // Joints 0 and 1 exist, so index 2 is one past the end and yields zero.
  EXPECT_EQ(tool.torque(2, f, nullptr), 0.0);
  OxTotalTorqueTool const copy(tool);
  // The copy points to the same manipulator and does not clone it, so m has to stay alive while
  // either tool uses it.
  EXPECT_EQ(copy.manipulator(), &m);
  EXPECT_TRUE(tool.selfTest());
}

}  // namespace
