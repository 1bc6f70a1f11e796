/*
 * Drives the single-manipulator simulator through small chains and checks its clock, stepping,
 * extrapolation, copying and choice of algorithm. simulateThrough takes whole steps of the
 * simulator's own size up to the end time, then extrapolates the positions over the remainder into
 * the caller's states, while simulateOneStep advances the simulator and leaves the result inside
 * it. An unconfigured simulator starts from the states handed in; once configured, it goes on from
 * its integrated states. Hence many tests end with a simulateThrough to s.time(), which reads out
 * those states without a further step. Where values must agree to the bit, the tests compare
 * memory or written text instead of using a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "tests/support/oxCompoundRegistrationCheck.h"
#include "tests/support/oxContainerCreatorsCheck.h"

namespace {

using namespace OxSimTest;
typedef OxIndividualDynamicSimulator Sim;

// Without gravity or torque the single joint coasts at a constant rate, so the expected positions
// are straight lines in time.
OxVector const noGravity(0, 0, 0);

// A default simulator holds no joint integrator and refuses to step, while one read from a
// document gets its integrators during the reading. The round trip below shows the difference,
// because the simulator that is written had none to pass on.
TEST(OxIndividualDynamicSimulator, DefaultsHaveNoIntegratorsUntilRead) {
  Sim s;
  EXPECT_EQ(s.simulationType(), unsigned(Sim::automatic));
  EXPECT_EQ(s.timeStep(), 0.005);
  EXPECT_EQ(s.timeBetweenMassMatrixEvaluations(), 0.0);
  EXPECT_TRUE(s.isOn());
  EXPECT_EQ(s.integrationOrder(), 2u);
  EXPECT_EQ(s.stateVariableBound(), 1e15);
  EXPECT_EQ(s.time(), 0.0);
  // The last evaluation is set so far in the past that the first step finds a new mass matrix due
  // under any ordinary spacing.
  EXPECT_EQ(s.lastMassMatrixTime(), -1e300);
  EXPECT_EQ(s.manipulatorJointIntegratorContainer().element(), nullptr);

  OxIndividualManipulator const m = planarChain(1);
  OxStatedSystem const stated = statedWith(noGravity);
  OxPositionState p = positions(reals({0.5}));
  OxVelocityState v = velocities(reals({1.0}));
  {
    Ox::PrintCapture capture;
    // The span of 0.02 s holds four steps of 0.005 s, so a step is really attempted. The refusal
    // must come before the clock moves, which the check of time() after this block confirms.
    EXPECT_FALSE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1), 0.02));
    EXPECT_EQ(capture.text(), "OxIndividualDynamicSimulator::simulateOneStep - integrators have not been set.\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_EQ(s.time(), 0.0);

  std::string text;
  ASSERT_TRUE(s.writeToBuffer(text, Sim::classToken()));
  // Reading has to supply what the text of s could not: integrators for joints, base, actuator
  // motion and power converters, with the order and step that the simulator itself reports.
  Sim back;
  ASSERT_TRUE(back.readFromBuffer(text));
  auto const* joint = dynamic_cast<OxAdamsBashforthMoulton const*>(back.manipulatorJointIntegratorContainer().element());
  auto const* base = dynamic_cast<OxAdamsBashforthMoulton const*>(back.manipulatorBaseIntegratorContainer().element());
  ASSERT_NE(joint, nullptr);
  ASSERT_NE(base, nullptr);
  // The two containers need different kinds of integrator: a joint is integrated from its first
  // and second derivatives, the base as a general motion.
  EXPECT_EQ(joint->integrationType(), unsigned(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES));
  EXPECT_EQ(base->integrationType(), unsigned(OxBaseIntegrator::GENERAL_MOTION));
  EXPECT_EQ(joint->integrationOrder(), 2u);
  EXPECT_EQ(joint->timeStep(), 0.005);
  EXPECT_NE(back.actuatorDynamicSimulator().actuatorMotionIntegratorContainer().element(), nullptr);
  EXPECT_NE(back.actuatorDynamicSimulator().powerConverterIntegratorContainer().element(), nullptr);
  // The same p and v serve again after the refused call, and this time the steps go through.
  EXPECT_TRUE(back.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1), 0.02));
  EXPECT_GT(back.time(), 0.0);
}

TEST(OxIndividualDynamicSimulator, TheTypeIsWrittenByName) {
  Sim s = Sim::testObject();
  s.setSimulationType(Sim::crbiPaul);
  std::string text;
  ASSERT_TRUE(s.writeToBuffer(text, Sim::classToken()));
  // The angle brackets tie the match to the whole content of an element, so a longer name that
  // merely contains this one does not pass.
  EXPECT_NE(text.find(">crbiPaul<"), std::string::npos) << text;
  // The actuator integrator of older documents is read, never written.
  EXPECT_EQ(text.find("actuatorIntegrator"), std::string::npos);
  Sim back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, s);
}

// Switched off, the call still reports success. Gravity, torques, nonzero rates and a span of 1000
// steps are all present, so one step or even an extrapolation would change the states.
TEST(OxIndividualDynamicSimulator, OffLeavesTheStatesAlone) {
  Sim s = simulator(0.001);
  s.setIsOn(false);
  OxIndividualManipulator const m = planarChain(2);
  OxPositionState p = positions(reals({0.1, 0.2}));
  OxVelocityState v = velocities(reals({1.0, 2.0}));
  OxPositionState const p0 = p;
  OxVelocityState const v0 = v;
  EXPECT_TRUE(s.simulateThrough(statedWith(OxVector(0, 9.81, 0)), m, p, v, 0.0, torqueOf(reals({1, 1})),
                                noForce(2), 1.0));
  EXPECT_EQ(p, p0);
  EXPECT_EQ(v, v0);
  EXPECT_EQ(s.time(), 0.0);
}

// Ends at 1 to 4 ms lie short of the 5 ms step, so the positions are only extrapolated and the
// rates come back as given: at 4 ms, 0.3 + 2.0 * 0.004 = 0.308. The one simulator serves every
// call because it stays unconfigured and so takes p and v afresh each time.
TEST(OxIndividualDynamicSimulator, NoStepBeforeTheEndTimeReachesOneStep) {
  Sim s = simulator(0.005);
  OxIndividualManipulator const m = planarChain(1);
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxPositionState const p0 = positions(reals({0.3}));
  OxVelocityState const v0 = velocities(reals({2.0}));
  for (int k = 1; k <= 4; ++k) {
    double const t1 = 0.001 * k;
    OxPositionState p = p0;
    OxVelocityState v = v0;
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1), t1));
    EXPECT_FALSE(s.statesConfigured());
    EXPECT_EQ(v, v0);
    EXPECT_NEAR(p.jointPositions()[0].value(), 0.3 + 2.0 * t1, 1e-15);
  }
  OxPositionState p = p0;
  OxVelocityState v = v0;
  // A step that ends on the end time is taken.
  ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1), 0.005));
  EXPECT_TRUE(s.statesConfigured());
  EXPECT_DOUBLE_EQ(s.time(), 0.005);
  // Gravity acts on the joint during a step, so a changed rate is the sign that one was taken.
  // Extrapolation alone would have left the rate equal to v0.
  EXPECT_NE(v, v0);
}

TEST(OxIndividualDynamicSimulator, StepsOnATimeGridFollowTheGridNotTheRounding) {
  // Ends summed from 0.001 s steps fall a rounding error short of or beyond
  // k ms; each call takes exactly one step.
  Sim s = simulator(0.001);
  OxIndividualManipulator const m = planarChain(1);
  OxStatedSystem const stated = statedWith(noGravity);
  OxPositionState p = positions(reals({0.3}));
  OxVelocityState v = velocities(reals({2.0}));
  double t1 = 0.0;
  for (int k = 1; k <= 100; ++k) {
    t1 += 0.001;
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, t1 - 0.001, torqueOf(reals({0})), noForce(1), t1));
    // The tolerance lies far above the rounding of a hundred additions and far below one step of
    // 1e-3, so a single missed or doubled step fails here.
    ASSERT_NEAR(s.time(), 0.001 * k, 1e-12) << "call " << k;
  }
}

// Three spans that cannot be stepped through. The first two would need about 1e300 and 1e8 steps.
// In the third, neighbouring doubles near 1000 are about 1.1e-13 apart, so adding 1e-14 would
// leave the clock where it is, although the span is only about a million steps. Both of its times
// print as 1000 because the message shows few digits.
TEST(OxIndividualDynamicSimulator, AStepTooSmallForItsSpanIsRefused) {
  struct Case {
    char const* name;
    double h, t0, t1;
    char const* message;
  } const cases[] = {
      {"from a document", 1e-300, 0.0, 1.0,
       "OxIndividualDynamicSimulator::simulateThrough(): time step 1e-300 is too small to reach 1 from 0, "
       "nothing "
       "is simulated\n"},
      {"more steps than a call takes", 1e-8, 0.0, 1.0,
       "OxIndividualDynamicSimulator::simulateThrough(): time step 1e-08 is too small to reach 1 from 0, "
       "nothing "
       "is simulated\n"},
      {"below the clock's resolution", 1e-14, 1000.0, 1000.0 + 1e-8,
       "OxIndividualDynamicSimulator::simulateThrough(): time step 1e-14 is too small to reach 1000 from "
       "1000, "
       "nothing is simulated\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Sim s = simulator(c.h);
    OxIndividualManipulator const m = planarChain(1);
    OxPositionState const p0 = positions(reals({0.3}));
    OxVelocityState const v0 = velocities(reals({2.0}));
    OxPositionState p = p0;
    OxVelocityState v = v0;
    Ox::PrintCapture capture;
    EXPECT_FALSE(
        s.simulateThrough(statedWith(noGravity), m, p, v, c.t0, torqueOf(reals({0})), noForce(1), c.t1));
    EXPECT_EQ(capture.text(), c.message);
    // The refusal comes before the states are configured and before anything is extrapolated, so
    // the caller's p and v keep their values.
    EXPECT_FALSE(s.statesConfigured());
    EXPECT_EQ(p, p0);
    EXPECT_EQ(v, v0);
  }
}

// While no step has been taken, the extrapolation covers t1 - t0 and not t1 less the simulator's
// clock, which is still 0. Here that is 0.5 s and gives 0.25 + 2.0 * 0.5 = 1.25; measured from the
// clock it would be 10.5 s and 21.25.
TEST(OxIndividualDynamicSimulator, BeforeTheFirstStepTheExtrapolationStartsAtTheStartTime) {
  // A long own step: the call from t0 = 10 to 10.5 takes no step.
  Sim s = simulator(20.0);
  OxIndividualManipulator const m = planarChain(1);
  OxPositionState p = positions(reals({0.25}));
  OxVelocityState v = velocities(reals({2.0}));
  ASSERT_TRUE(s.simulateThrough(statedWith(noGravity), m, p, v, 10.0, torqueOf(reals({0})), noForce(1), 10.5));
  EXPECT_FALSE(s.statesConfigured());
  EXPECT_DOUBLE_EQ(p.jointPositions()[0].value(), 0.25 + 2.0 * 0.5);
}

TEST(OxIndividualDynamicSimulator, ResultsAreTheIntegratedStatesExtrapolated) {
  Sim s = simulator(0.01, 4);
  OxIndividualManipulator const m = planarChain(2);
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxPositionState p = positions(reals({0.1, -0.4}));
  OxVelocityState v = velocities(reals({0.5, 0.0}));
  // With steps of 0.01 s the integration stops at 0.1, and the last 0.0049 s are covered by moving
  // each joint on at its current rate.
  ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0, 0})), noForce(2), 0.1049));
  // Ten steps; the clock stays behind the end time by less than a step. A
  // call that takes no step shows the integrated states themselves.
  EXPECT_NEAR(s.time(), 0.1, 1e-12);
  OxPositionState p2 = p;
  OxVelocityState v2 = v;
  // With the simulator's own clock as the end time there is nothing to step and nothing to
  // extrapolate, so p2 and v2 become the integrated states. The start time of 0.1049 has no effect
  // on a configured simulator.
  ASSERT_TRUE(s.simulateThrough(stated, m, p2, v2, 0.1049, torqueOf(reals({0, 0})), noForce(2), s.time()));
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_NEAR(p.jointPositions()[i].value(),
                p2.jointPositions()[i].value() + v2.jointVelocities()[i].value() * (0.1049 - s.time()), 1e-14);
  // Extrapolation moves positions only; the rates at 0.1049 are those of the last step.
  EXPECT_EQ(v, v2);
  // The caller's states are outputs now: handing in others changes nothing.
  OxPositionState p3 = positions(reals({9.0, 9.0}));
  OxVelocityState v3 = velocities(reals({9.0, 9.0}));
  ASSERT_TRUE(s.simulateThrough(stated, m, p3, v3, 0.0, torqueOf(reals({0, 0})), noForce(2), s.time()));
  EXPECT_EQ(p3, p2);
  EXPECT_EQ(v3, v2);
}

/// Bit for bit, as a propagation over no time must leave a value.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares through sameBits because == would take -0 for 0 and would find a NaN unequal to itself.
// The mode and the specified flag count too, since a propagation may change them while the numbers
// stay.
bool samePlacement(OxCoordinateSystemTransformation const& a, OxCoordinateSystemTransformation const& b) {
  OxVector const& s = a.translation();
  OxVector const& t = b.translation();
  bool same = a.mode() == b.mode() && a.specified() == b.specified() && sameBits(s.x, t.x) &&
              sameBits(s.y, t.y) && sameBits(s.z, t.z);
  for (unsigned int k = 0; k < 4; ++k) same = same && sameBits(a.orientation()[k], b.orientation()[k]);
  return same;
}

TEST(OxIndividualDynamicSimulator, AnExtrapolationOverNoTimeIsThePropagationOverNoTime) {
  // A call that takes no step hands out the integrated states propagated
  // over t1 - t0; the oracle is that propagation itself. The values are
  // those where a propagation over no time changes bits: -0 and NaN
  // translations, rates that overflow or are not finite, mountings that are
  // not unit quaternions, joints at and beyond their limits.
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Arithmetic turns a signalling NaN into a quiet one, which changes its bits. It therefore tells
  // a value that was copied from one that went through an addition.
  double const signalling = std::numeric_limits<double>::signaling_NaN();
  std::vector<double> const translations = {0.0, -0.0, nan, signalling, -2e-310, 1e308, -inf};
  // The non-finite rates matter even over no time, since infinity times zero is NaN and not zero.
  // The large finite ones can overflow when a rotation combines several components.
  std::vector<double> const rates = {0.0, -0.0, -1e300, 2e300, -1.7e308, inf, nan};
  // The seed is fixed, so a failing round comes back in the next run with the same standard
  // library.
  std::mt19937 random(20261231);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // One of the values above a quarter of the time, else an ordinary one.
  auto pick = [&random, &unit](std::vector<double> const& values) {
    if (std::uniform_int_distribution<int>(0, 3)(random) != 0) return 2.0 * unit(random);
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
  };
  // Counts the rounds whose placement comes through with its numbers unchanged; see the check
  // after the loop.
  unsigned int kept = 0;
  OxStatedSystem const stated = statedWith(noGravity);
  for (int round = 0; round < 400; ++round) {
    // One round in four has two joints. Those rounds are odd, so the next lines always give them a
    // free base, while the rounds without joints alternate between fixed and free.
    unsigned int const joints = round % 4 == 3 ? 2 : 0;
    OxIndividualManipulator m = planarChain(joints);
    m.setIsFixedBase(round % 2 == 0);
    OxOrientation mounting(unit(random), unit(random), unit(random), unit(random));
    // Two rounds in every nine get a mounting with a NaN or an infinity. The cycles of 2, 4, 5, 7
    // and 9 used in this loop mix, so these mountings meet different bases, modes and spans.
    if (round % 9 == 4) mounting = OxOrientation(nan, 0.5, 0.5, 0.5);
    if (round % 9 == 7) mounting = OxOrientation(inf, 0.0, 0.0, 0.0);
    m.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(unit(random), 0.0, 0.0), mounting));

    OxPositionState p = positions(joints == 0 ? reals({}) : reals({pick(translations), 3.0 * unit(random)}));
    OxCoordinateSystemTransformation placement(
        OxVector(pick(translations), pick(translations), pick(translations)),
        OxOrientation(unit(random), unit(random), unit(random), unit(random)));
    // Cycles through the mode values 0 to 4, because a propagation may leave a different mode from
    // the one it was given.
    placement.setMode(static_cast<unsigned int>(round % 5));
    p.setCoordSysXForm(placement);
    OxVelocityState v = velocities(joints == 0 ? reals({}) : reals({pick(rates), unit(random)}));
    v.generalVelocity().linear() = OxVector(pick(rates), pick(rates), pick(rates));
    v.generalVelocity().angular() = OxVector(pick(rates), unit(random), unit(random));

    // No step before 20; t1 = t0 mostly, now and then a little later.
    double const t0 = 10.0 * std::fabs(unit(random));
    // In one round of seven the call also has 0.25 s to extrapolate, which holds the general path
    // to the same oracle. Since t0 is below 10, t1 stays far from the step of 20.
    double const t1 = round % 7 == 0 ? t0 + 0.25 : t0;
    OxPositionState expected = p;
    // The span is written as t1 - t0 and not as 0 or 0.25: t0 + 0.25 is rounded, so the difference
    // can be off by a few bits, and the results are compared bit for bit.
    m.propagateState(v, t1 - t0, expected);

    Sim s = simulator(20.0);
    OxPositionState out = p;
    OxVelocityState outRates = v;
    ASSERT_TRUE(s.simulateThrough(stated, m, out, outRates, t0, torqueOf(reals({0, 0})), noForce(joints), t1));
    ASSERT_FALSE(s.statesConfigured());
    ASSERT_TRUE(samePlacement(out.coordSysXForm(), expected.coordSysXForm())) << "round " << round;
    ASSERT_EQ(out.jointPositions().size(), expected.jointPositions().size());
    for (unsigned int i = 0; i < joints; ++i)
      ASSERT_TRUE(sameBits(out.jointPositions()[i].value(), expected.jointPositions()[i].value())) << round;
    // The input placement with its mode set to General, which is what the output looks like when
    // the propagation has altered no number.
    OxCoordinateSystemTransformation unmoved = p.coordSysXForm();
    unmoved.setMode(OxCoordinateSystemTransformation::General);
    if (t1 == t0 && joints == 0 && samePlacement(out.coordSysXForm(), unmoved)) ++kept;
    // The rates must pass through untouched, NaN and infinity included, whatever happens to the
    // placement.
    OxGeneralMotion const& w = outRates.generalVelocity();
    ASSERT_TRUE(sameBits(w.linear().x, v.generalVelocity().linear().x) &&
                sameBits(w.angular().x, v.generalVelocity().angular().x));
  }
  // Rounds that keep the placement are among them.
  EXPECT_GT(kept, 50u) << kept;
}

// The types automatic and crbiPaul change to the articulated-body algorithm at 30 joints, so 29
// and 30 are tried on either side of the limit. The types crbi and arbi ignore the joint count,
// and the unlisted value 7 with 30 joints gives the articulated body.
TEST(OxIndividualDynamicSimulator, AlgorithmByTypeAndJointCount) {
  struct Case {
    unsigned int type;
    unsigned int joints;
    bool articulated;
  } const cases[] = {{Sim::automatic, 29, false}, {Sim::automatic, 30, true}, {Sim::crbiPaul, 29, false},
                     {Sim::crbiPaul, 30, true},   {Sim::crbi, 100, false},    {Sim::arbi, 1, true},
                     {Sim::crbi, 30, false},      {7, 30, true}};
  for (Case const& c : cases) EXPECT_EQ(Sim::usesArticulatedBody(c.type, c.joints), c.articulated) << c.type;

  // The tool that ran: the composite-rigid-body tool keeps its mass matrix.
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  struct Run {
    unsigned int type;
    unsigned int joints;
    unsigned int massMatrixRows;
  } const runs[] = {{Sim::automatic, 29, 29}, {Sim::automatic, 30, 0}, {Sim::crbi, 30, 30}, {Sim::arbi, 3, 0}};
  for (Run const& r : runs) {
    SCOPED_TRACE(r.joints);
    OxIndividualManipulator const m = planarChain(r.joints, 0.1);
    Sim s = simulator(0.001);
    s.setSimulationType(r.type);
    OxPositionState p = positions(Reals(r.joints, OxXmlBasicType<double>(0.1)));
    OxVelocityState v = velocities(Reals(r.joints, OxXmlBasicType<double>(0.0)));
    // An end time of one and a half steps makes exactly one step, enough for the chosen algorithm
    // to run once.
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(Reals(r.joints, OxXmlBasicType<double>(0.0))),
                                  noForce(r.joints), 0.0015));
    // The composite-rigid-body tool has a matrix with one row per joint after it has run, and none
    // if it was never asked. The nonzero acceleration below shows that where it was not used, the
    // other algorithm did the work.
    EXPECT_EQ(s.crbiTool().massMatrix().rows(), r.massMatrixRows);
    EXPECT_NE(s.lastAccelerationState().jointAccelerations()[0].value(), 0.0);
  }
}

// Two different ways to the same accelerations, followed over 500 steps. Each has its own
// rounding, so the final positions are compared within 1e-9 and not for equality.
TEST(OxIndividualDynamicSimulator, BothAlgorithmsAgree) {
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxIndividualManipulator const m = planarChain(4);
  Reals const q = reals({0.3, -0.2, 0.5, 1.0});
  Reals const qd = reals({0.1, 0.4, -0.3, 0.2});
  OxPositionState results[2];
  for (unsigned int k = 0; k < 2; ++k) {
    Sim s = simulator(0.001, 4);
    s.setSimulationType(k == 0 ? Sim::crbi : Sim::arbi);
    OxPositionState p = positions(q);
    OxVelocityState v = velocities(qd);
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({1, 0, -1, 0})), noForce(4), 0.5));
    results[k] = p;
  }
  EXPECT_TRUE(results[0].approxEq(results[1], 1e-9));
}

// A period of 0.1 s is 50 steps of 0.002 s. The first step evaluates, and the 120 steps after it
// cover two further periods, which makes three evaluations. An evaluation is recorded under the
// time at which its step ends.
TEST(OxIndividualDynamicSimulator, MassMatrixEvaluationsAreSpacedInSimulatedTime) {
  Sim s = simulator(0.002);
  s.setTimeBetweenMassMatrixEvaluations(0.1);
  OxIndividualManipulator const m = planarChain(2);
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxPositionState p = positions(reals({0.1, 0.2}));
  OxVelocityState v = velocities(reals({0, 0}));
  ASSERT_TRUE(s.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0, 0})), noForce(2)));
  double evaluated = s.lastMassMatrixTime();
  EXPECT_EQ(evaluated, s.time());
  int evaluations = 1;
  for (int k = 0; k < 120; ++k) {
    // The time that the coming step will reach, worked out ahead of the call so that the spacing
    // can be predicted independently of the simulator.
    double const before = s.time() + s.timeStep();
    ASSERT_TRUE(s.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0, 0})), noForce(2)));
    bool const due = before - evaluated >= 0.1;
    EXPECT_EQ(s.lastMassMatrixTime() == s.time(), due) << s.time();
    if (due) {
      evaluated = s.time();
      ++evaluations;
    }
  }
  EXPECT_EQ(evaluations, 3);
}

TEST(OxIndividualDynamicSimulator, MassMatrixEvaluationsFollowTheStepsInWholePeriods) {
  // A period of n steps evaluates every n-th step: the summed clock that
  // lands a rounding short of the period used to put it off a step (a step
  // of 0.01 s and a period of 0.1 s evaluated every 10 steps only after 11).
  struct Case {
    double step, period;
    // When the period is no multiple of the step, it is rounded up to whole steps and counted from
    // the last evaluation. For 0.01 s and 0.015 s that gives steps 0, 2, 4, 6 and 8; counting in
    // multiples of the period from the start would give 0, 2, 3, 5 and 6.
    int stepsPerPeriod;
  } const cases[] = {{0.01, 0.1, 10}, {0.005, 0.05, 10}, {0.001, 0.01, 10}, {0.002, 0.1, 50}, {0.01, 0.015, 2}};
  OxIndividualManipulator const m = planarChain(2);
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " s steps, " << c.period << " s period");
    Sim s = simulator(c.step);
    s.setTimeBetweenMassMatrixEvaluations(c.period);
    OxPositionState p = positions(reals({0.1, 0.2}));
    OxVelocityState v = velocities(reals({0, 0}));
    std::vector<int> evaluated;
    for (int k = 0; k <= 4 * c.stepsPerPeriod; ++k) {
      ASSERT_TRUE(s.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0, 0})), noForce(2)));
      // Equal times mean that the matrix was evaluated in this very step; otherwise the recorded
      // time lags behind the clock.
      if (s.lastMassMatrixTime() == s.time()) evaluated.push_back(k);
    }
    std::vector<int> expected;
    for (int k = 0; k <= 4 * c.stepsPerPeriod; k += c.stepsPerPeriod) expected.push_back(k);
    EXPECT_EQ(evaluated, expected);
  }
}

TEST(OxIndividualDynamicSimulator, AFirstStepOfItsOwnStartsFromTheStatesHandedIn) {
  // Unconfigured, a step takes the caller's states, whichever algorithm
  // runs, and steps as the first step of simulateThrough does. The last
  // accelerations were never sized for them: fresh, or left by a shorter
  // chain before a reconfiguration.
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxIndividualManipulator const m = planarChain(3);
  OxPositionState const p0 = positions(reals({0.1, 0.2, -0.3}));
  OxVelocityState const v0 = velocities(reals({0.4, 0, -0.2}));
  OxManipulatorTorque const tau = torqueOf(reals({1, 0, -1}));
  for (unsigned int type : {Sim::crbi, Sim::arbi}) {
    for (bool shorterChainBefore : {false, true}) {
      SCOPED_TRACE(std::to_string(type) + (shorterChainBefore ? " after a shorter chain" : " fresh"));
      Sim own = simulator(0.002);
      own.setSimulationType(type);
      if (shorterChainBefore) {
        OxPositionState p = positions(reals({0.5}));
        OxVelocityState v = velocities(reals({0.0}));
        ASSERT_TRUE(own.simulateThrough(stated, planarChain(1), p, v, 0.0, torqueOf(reals({0})), noForce(1), 0.01));
        // Puts the simulator back to unconfigured, clock included: the five steps just taken with
        // one joint must leave no trace in the comparison with a fresh simulator below.
        own.configureIntegrationStates();
      }
      Sim through = simulator(0.002);
      through.setSimulationType(type);
      {
        Ox::PrintCapture capture;
        // The handed-in states are const, so the same p0 and v0 go into all three calls. Only the
        // first call starts from them; the later ones continue from the integrated states.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(own.simulateOneStep(stated, m, p0, v0, 0.0, tau, noForce(3)));
        // No message may appear, such as one about accelerations whose size does not suit three
        // joints.
        EXPECT_EQ(capture.text(), "");
      }
      OxPositionState p = p0;
      OxVelocityState v = v0;
      // The end at 0.006 s is three steps of 0.002 s, the same number as the direct calls made.
      ASSERT_TRUE(through.simulateThrough(stated, m, p, v, 0.0, tau, noForce(3), 0.006));
      EXPECT_EQ(own.time(), through.time());
      EXPECT_EQ(own.lastAccelerationState(), through.lastAccelerationState());
      OxPositionState q = p0;
      OxVelocityState w = v0;
      // Reads the integrated states out of the directly stepped simulator, since its steps left p0
      // and v0 alone.
      ASSERT_TRUE(own.simulateThrough(stated, m, q, w, 0.0, tau, noForce(3), own.time()));
      EXPECT_EQ(q, p);
      EXPECT_EQ(w, v);
    }
  }
}

TEST(OxIndividualDynamicSimulator, CopiesAndTheirOriginalsStepWithToolsOfTheirOwn) {
  // The mass matrix is kept between evaluations, so a simulator that computed
  // with another's tool would step from that simulator's matrix.
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxIndividualManipulator const m = planarChain(3);
  for (unsigned int type : {Sim::crbi, Sim::arbi}) {
    SCOPED_TRACE(type);
    Sim original = simulator(0.002);
    original.setSimulationType(type);
    // The whole test lasts about 21 steps, or 0.042 s, which is less than this period. The matrix
    // from a simulator's first step is therefore the one it uses to the end.
    original.setTimeBetweenMassMatrixEvaluations(0.1);
    EXPECT_EQ(original.crbiTool().massMatrix().rows(), 0u);
    // Taken before any step, this serves as the reference: a simulator made from it can owe
    // nothing to the run of the original.
    Sim const unstepped(original);
    OxPositionState p = positions(reals({0.1, 0.2, -0.3}));
    OxVelocityState v = velocities(reals({0, 0, 0}));
    // The first step through simulateThrough, which configures the states.
    ASSERT_TRUE(original.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0, 0, 0})), noForce(3), 0.0021));

    Sim copy(original);
    // The original has stepped by now, yet the copy's tool is empty. It has to compute a matrix
    // for its own states at its first step.
    EXPECT_EQ(copy.crbiTool().massMatrix().rows(), 0u);
    Sim alone(unstepped);
    OxPositionState pc = positions(reals({-0.7, 0.4, 0.9}));
    OxVelocityState vc = velocities(reals({0.3, 0, -0.2}));
    OxPositionState pa = pc;
    OxVelocityState va = vc;
    ASSERT_TRUE(copy.simulateThrough(stated, m, pc, vc, 0.0, torqueOf(reals({1, 0, 0})), noForce(3), 0.0021));
    ASSERT_TRUE(alone.simulateThrough(stated, m, pa, va, 0.0, torqueOf(reals({1, 0, 0})), noForce(3), 0.0021));
    // The three take turns, so that work done by one falls between the steps of the others, where
    // a shared tool would be overwritten.
    for (int k = 0; k < 20; ++k) {
      ASSERT_TRUE(copy.simulateOneStep(stated, m, pc, vc, 0.0, torqueOf(reals({1, 0, 0})), noForce(3)));
      ASSERT_TRUE(original.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0, 0, 0})), noForce(3)));
      ASSERT_TRUE(alone.simulateOneStep(stated, m, pa, va, 0.0, torqueOf(reals({1, 0, 0})), noForce(3)));
    }
    EXPECT_EQ(pc, pa);
    EXPECT_EQ(vc, va);
    EXPECT_EQ(copy.crbiTool().massMatrix().rows(), type == Sim::crbi ? 3u : 0u);
  }
}

TEST(OxIndividualDynamicSimulator, EverySimulatorStepsWithAnActiveStateOfItsOwn) {
  // The active state used to come with the simulator: made with it, fresh in
  // a copy, kept through an assignment. Each simulator here has an eager
  // twin whose state is touched the moment it is made, as that member was;
  // random copies, assignments and steps must leave twins alike to the bit.
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxIndividualManipulator const chains[] = {planarChain(2), planarChain(3, 0.4, 2.0)};
  std::string fresh;
  // The written form of an untouched active state, which every copy must show whatever its source
  // has been through.
  ASSERT_TRUE(OxManipulatorActiveState().writeToBuffer(fresh, Sim::classToken()));
  // Asking for the active state is what brings it into being, so calling this on a lazy twin ends
  // its laziness. The states are compared as text, which covers all that is written of them.
  auto stateText = [](Sim const& s) {
    std::string text;
    EXPECT_TRUE(s.manipulatorActiveState().writeToBuffer(text, Sim::classToken()));
    return text;
  };
  struct Twin {
    Sim lazy, eager;
    unsigned int chain;
    OxPositionState p;
    OxVelocityState v;
  };
  // The twins are held by pointer because add may be given references into a twin of the pool.
  // When the vector grows, only the pointers move, and t.lazy and t.eager stay valid.
  std::vector<std::unique_ptr<Twin> > pool;
  auto add = [&](Sim const& lazy, Sim const& eager, unsigned int chain) {
    pool.push_back(std::make_unique<Twin>(Twin{lazy, eager, chain, {}, {}}));
    // This access alone makes the state of the eager twin at once; its result is not needed.
    pool.back()->eager.manipulatorActiveState();
    // A probe, so that the lazy twin's state is still unmade when it steps.
    EXPECT_TRUE(stateText(Sim(lazy)) == fresh) << "a copy starts with a state of its own";
  };
  std::mt19937 random(20261230);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Sim const sample = simulator(0.002);
  for (unsigned int chain : {0u, 1u}) add(sample, sample, chain);
  for (int op = 0; op < 40; ++op) {
    SCOPED_TRACE(op);
    Twin& t = *pool[random() % pool.size()];
    unsigned int const n = chains[t.chain].jointDof();
    // Of the 40 rounds, four add copies (4, 13, 22 and 31) and four assign (6, 20, 27 and 34); 13
    // would suit both but is taken here. The other 32 make a step. A copy may be given the other
    // chain, since it starts unconfigured.
    if (op % 9 == 4) {
      add(t.lazy, t.eager, random() % 2);
      continue;
    }
    if (op % 7 == 6) {
      // The source is drawn from the same pool and may be t itself, so self-assignment can occur
      // as well.
      Twin const& from = *pool[random() % pool.size()];
      // Taken before the assignment, because the target must keep this state and not receive the
      // one of the source. The lazy twin is held to the same text.
      std::string const kept = stateText(t.eager);
      t.lazy = from.lazy;
      t.eager = from.eager;
      EXPECT_TRUE(stateText(t.eager) == kept) << "an assignment keeps the state";
      EXPECT_TRUE(stateText(t.lazy) == kept);
      continue;
    }
    // Starting states are drawn when those of the twin do not fit its chain, as on its first step;
    // after that they are kept.
    if (t.p.jointPositions().size() != n) {
      Reals q, v;
      for (unsigned int j = 0; j < n; ++j) {
        q.pushBack(OxXmlBasicType<double>(value(random)));
        v.pushBack(OxXmlBasicType<double>(value(random)));
      }
      t.p = positions(q);
      t.v = velocities(v);
    }
    Reals tau;
    for (unsigned int j = 0; j < n; ++j) tau.pushBack(OxXmlBasicType<double>(value(random)));
    OxPositionState pe = t.p;
    OxVelocityState ve = t.v;
    ASSERT_TRUE(t.lazy.simulateOneStep(stated, chains[t.chain], t.p, t.v, 0.0, torqueOf(tau), noForce(n)));
    ASSERT_TRUE(t.eager.simulateOneStep(stated, chains[t.chain], pe, ve, 0.0, torqueOf(tau), noForce(n)));
    EXPECT_EQ(t.p, pe);
    EXPECT_EQ(t.v, ve);
    EXPECT_EQ(t.lazy.manipulatorActiveState().positionState().jointPositions().size(), n);
    // A step keeps its result in the simulator, so the written active states are what shows
    // whether the twins have moved alike.
    EXPECT_TRUE(stateText(t.lazy) == stateText(t.eager));
  }
}

// The default bound of 1e15 applies to joint values, joint rates, the base translation and both
// parts of the base velocity, and to either sign. The return value tells whether anything was cut,
// so a value exactly on the bound reports no change.
TEST(OxIndividualDynamicSimulator, BoundsClampEveryPositionAndVelocity) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  Sim const s;
  struct Case {
    double given, bounded;
  } const cases[] = {{2e15, 1e15}, {-inf, -1e15}, {inf, 1e15}, {1e15, 1e15}, {-3.0, -3.0}};
  for (Case const& c : cases) {
    OxPositionState p = positions(reals({c.given}));
    OxVelocityState v = velocities(reals({c.given}));
    p.coordSysXForm().setTranslation(OxVector(c.given, 0, -c.given));
    v.setGeneralVelocity(OxGeneralMotion(OxVector(0, c.given, 0), OxVector(c.given, 0, 0)));
    bool const changed = s.boundPositionAndVelocityStates(p, v);
    EXPECT_EQ(changed, c.given != c.bounded) << c.given;
    EXPECT_EQ(p.jointPositions()[0].value(), c.bounded);
    EXPECT_EQ(v.jointVelocities()[0].value(), c.bounded);
    EXPECT_EQ(p.coordSysXForm().translation(), OxVector(c.bounded, 0, -c.bounded));
    EXPECT_EQ(v.generalVelocity().linear().y, c.bounded);
    EXPECT_EQ(v.generalVelocity().angular().x, c.bounded);
  }
  // A NaN compares false with any bound, so it passes through and does not count as a change. The
  // unequal lengths require positions and rates to be walked separately, each to its own end.
  OxPositionState p = positions(reals({nan, 1.0}));
  OxVelocityState v = velocities(reals({nan}));  // shorter than the positions
  EXPECT_FALSE(s.boundPositionAndVelocityStates(p, v));
  EXPECT_TRUE(std::isnan(p.jointPositions()[0].value()));
  EXPECT_TRUE(std::isnan(v.jointVelocities()[0].value()));
}

TEST(OxIndividualDynamicSimulator, ABoundReachesTheIntegrators) {
  // Zero gravity and no torque: a free rate of 5 bounded to 1. With order 2
  // the second step must start from the bounded state, x = 0.025 + 0.005.
  Sim s = simulator(0.005);
  s.setStateVariableBound(1.0);
  OxIndividualManipulator const m = planarChain(1);
  OxStatedSystem const stated = statedWith(noGravity);
  OxPositionState p = positions(reals({0.0}));
  OxVelocityState v = velocities(reals({5.0}));
  ASSERT_TRUE(s.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1)));
  ASSERT_TRUE(s.simulateOneStep(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1)));
  OxPositionState out = p;
  OxVelocityState rate = v;
  // Had the integrators gone on with their own unbounded rate, the second step would have added
  // another 0.025 and ended at 0.05 instead of 0.03.
  ASSERT_TRUE(s.simulateThrough(stated, m, out, rate, 0.0, torqueOf(reals({0})), noForce(1), s.time()));
  EXPECT_NEAR(rate.jointVelocities()[0].value(), 1.0, 1e-12);
  EXPECT_NEAR(out.jointPositions()[0].value(), 0.025 + 0.005, 1e-12);
}

// A copy takes the settings but not the run: it is unconfigured, its clock is at 0 and a mass
// matrix is due at its first step. The clock counts in the comparison, so a copy differs from an
// original that has been running.
TEST(OxIndividualDynamicSimulator, CopiesStartUnconfigured) {
  Sim s = simulator(0.002);
  OxIndividualManipulator const m = planarChain(1);
  OxPositionState p = positions(reals({0.1}));
  OxVelocityState v = velocities(reals({0.0}));
  ASSERT_TRUE(s.simulateThrough(statedWith(OxVector(0, 9.81, 0)), m, p, v, 0.0, torqueOf(reals({0})), noForce(1),
                                0.05));
  ASSERT_TRUE(s.statesConfigured());
  ASSERT_GT(s.time(), 0.0);

  Sim const copy(s);
  EXPECT_FALSE(copy.statesConfigured());
  EXPECT_EQ(copy.time(), 0.0);
  EXPECT_EQ(copy.lastMassMatrixTime(), -1e300);
  EXPECT_FALSE(copy == s);  // the clocks differ
  Sim assigned = Sim::testObject();
  assigned = s;
  // Assignment follows the same rule as copying. The clock of s is past 0, and the equality with
  // copy holds only because the assigned simulator did not take it over.
  EXPECT_EQ(assigned, copy);
  std::unique_ptr<OxXmlObject> clone(copy.clone());
  EXPECT_TRUE(copy.equality(clone.get()));
  EXPECT_FALSE(copy.equality(nullptr));

  Sim const sample = Sim::testObject();
  EXPECT_EQ(sample.timeStep(), 0.002);
  EXPECT_EQ(sample.timeBetweenMassMatrixEvaluations(), 0.1);
  ASSERT_NE(sample.manipulatorJointIntegratorContainer().element(), nullptr);
  // The step of the simulator has to reach its parts as well: the joint integrator and the
  // actuator simulator must report the same 0.002 s.
  EXPECT_EQ(sample.manipulatorJointIntegratorContainer().element()->timeStep(), 0.002);
  EXPECT_EQ(sample.actuatorDynamicSimulator().timeStep(), 0.002);
}

// One rate for three joints stands for that rate followed by zeros, and the call must give exactly
// what the full list gives.
TEST(OxIndividualDynamicSimulator, ShortRatesCountAsZeros) {
  Sim a = simulator(0.001, 4);
  Sim b = simulator(0.001, 4);
  OxIndividualManipulator const m = planarChain(3);
  OxStatedSystem const stated = statedWith(OxVector(0, 9.81, 0));
  OxPositionState p = positions(reals({0.1, 0.2, 0.3}));
  OxVelocityState shortRates = velocities(reals({0.5}));
  OxVelocityState fullRates = velocities(reals({0.5, 0.0, 0.0}));
  OxPositionState q = p;
  ASSERT_TRUE(a.simulateThrough(stated, m, p, shortRates, 0.0, torqueOf(reals({0, 0, 0})), noForce(3), 0.1));
  ASSERT_TRUE(b.simulateThrough(stated, m, q, fullRates, 0.0, torqueOf(reals({0, 0, 0})), noForce(3), 0.1));
  EXPECT_EQ(p, q);
  // The call has also filled the caller's short list up to three entries, otherwise the two could
  // not be equal.
  EXPECT_EQ(shortRates, fullRates);

  // Short torques and external forces too.
  Sim c = simulator(0.001, 4);
  OxPositionState r = positions(reals({0.1, 0.2, 0.3}));
  OxVelocityState w = velocities(reals({0.5}));
  ASSERT_TRUE(c.simulateThrough(stated, m, r, w, 0.0, torqueOf(reals({})), OxManipulatorExternalForce(), 0.1));
  EXPECT_EQ(r, q);
}

/// A joint driven by a DC motor through the control-input form.
TEST(OxIndividualDynamicSimulator, ADcMotorDrivesAJoint) {
  OxDcElectricMotor motor;
  // The torque is this constant times the current: 0.5 per ampere. With an inductance of 0.01 and
  // a resistance of 1 the current settles with a time constant of 0.01 s, so the 0.2 s simulated
  // below give it ample time to build up.
  motor.setTorqueConstant(0.5);
  motor.setArmatureInductance(0.01);
  motor.setArmatureResistance(1.0);
  OxJointActuator actuator;
  actuator.setPowerConverter(motor);
  OxManipulatorLink link = rodLink(0.5, 1.0, 0.01);
  link.setJointActuator(actuator);
  OxIndividualManipulator m;
  m.addChild(link);

  Sim s = simulator(0.001, 4);
  OxPositionState p = positions(reals({0.0}));
  OxVelocityState v = velocities(reals({0.0}));
  s.initialize(m, p, v);
  // Gravity is left out so that the motor is the only thing that can set the joint moving.
  OxStatedSystem const stated = statedWith(noGravity);
  // Two joints' worth of input for one joint: the extra one is carried along.
  OxManipulatorControlInput input;
  input.setJointControlInputs(reals({12.0, 3.0}));
  ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, input, noForce(1), 0.2));
  EXPECT_GT(v.jointVelocities()[0].value(), 0.0);
  EXPECT_GT(p.jointPositions()[0].value(), 0.0);
  // The current builds up towards V / R, less the back-EMF.
  OxActuatorState const& actuators = s.manipulatorActiveState().actuatorState();
  // Only the one joint with an actuator has a converter state; the second input creates none.
  ASSERT_EQ(actuators.powerConverterStates().size(), 1u);
  double const current = actuators.powerConverterStates()[0][0].value();
  EXPECT_GT(current, 0.0);
  // At 12 volts and 1 ohm a blocked motor would approach 12 amperes. The joint turns in the
  // driving direction, so its back-EMF keeps the current below that.
  EXPECT_LT(current, 12.0);

  OxManipulatorTorque torque;
  // A copy of the active state, so that the torque is worked out from the current reached without
  // touching the simulator's own state.
  OxManipulatorActiveState state = s.manipulatorActiveState();
  ASSERT_TRUE(s.calculateTorque(m, input, state, torque));
  // The torque list follows the longer of joints and inputs. The second input has no joint behind
  // it and yields a torque of zero.
  ASSERT_EQ(torque.jointTorques().size(), 2u);
  EXPECT_DOUBLE_EQ(torque.jointTorques()[0].value(), 0.5 * current);
  EXPECT_EQ(torque.jointTorques()[1].value(), 0.0);
  // No input at all counts as zero volts.
  ASSERT_TRUE(s.calculateTorque(m, OxManipulatorControlInput(), state, torque));
  ASSERT_EQ(torque.jointTorques().size(), 1u);
  // The torque depends on the current stored in the state and not directly on the voltage, so
  // taking the input away leaves it at 0.5 * current for this evaluation.
  EXPECT_DOUBLE_EQ(torque.jointTorques()[0].value(), 0.5 * current);
}

}  // namespace

namespace {

TEST(OxIndividualDynamicSimulator, AStateThatHoldsTheFreshAccelerationGivesWhatSettingItAgainGives) {
  // A body without joints keeps the fresh acceleration state (g, 0) from
  // step to step; the acceleration then skips setting it again. Against
  // setting it first, on states that hold it and states a bit off it.
  OxStatedSystem const stated = OxStatedSystem::tableWithObjects(0.05, false, true, false);
  OxIndividualManipulator const& body = stated.system().manipulators()[0];
  OxVector const& g = stated.system().environment().upGravityVector();
  struct Case {
    char const* name;
    OxGeneralMotion held;
    unsigned int jointAccelerations;
  };
  // Only the first case may skip the setting. The second is one representable number off, which a
  // comparison with a tolerance would miss; the third differs in the angular part alone, and the
  // fourth has the right motion but two joint accelerations too many for a body without joints.
  Case const cases[] = {
      {"fresh", OxGeneralMotion(g, OxVector(0, 0, 0)), 0},
      {"linear an ulp off", OxGeneralMotion(OxVector(g.x, std::nextafter(g.y, 0.0), g.z), OxVector(0, 0, 0)), 0},
      {"angular set", OxGeneralMotion(g, OxVector(0, 0, 1e-9)), 0},
      {"zero joint accelerations left over", OxGeneralMotion(g, OxVector(0, 0, 0)), 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Sim simulator = Sim::testObject();
    simulator.initialize(body, stated.state().positionStates()[0], stated.state().velocityStates()[0]);
    OxManipulatorActiveState held = simulator.manipulatorActiveState();
    held.setPositionState(stated.state().positionStates()[0]);
    held.setVelocityState(stated.state().velocityStates()[0]);
    OxAccelerationState a;
    a.resize(c.jointAccelerations);
    a.setGeneralAcceleration(c.held);
    held.setAccelerationState(a);
    // The reference: the same active state, but with the fresh acceleration set explicitly, so
    // that skipping or not skipping can make no difference to it.
    OxManipulatorActiveState set = held;
    OxAccelerationState fresh;
    fresh.setGeneralAcceleration(OxGeneralMotion(g, OxVector(0, 0, 0)));
    set.setAccelerationState(fresh);

    OxManipulatorTorque torque;
    OxManipulatorExternalForce force;
    OxAccelerationState resultHeld, resultSet;
    // Each calculation gets a simulator of its own, so the second cannot profit from anything the
    // first left behind.
    Sim first = simulator, second = simulator;
    ASSERT_TRUE(first.calculateAcceleration(stated, body, stated.state().positionStates()[0],
                                            stated.state().velocityStates()[0], torque, force, held,
                                            resultHeld));
    ASSERT_TRUE(second.calculateAcceleration(stated, body, stated.state().positionStates()[0],
                                             stated.state().velocityStates()[0], torque, force, set,
                                             resultSet));
    // The six components are compared by their bytes, because == would accept a zero of the other
    // sign.
    for (unsigned int k = 0; k < 6; ++k) {
      double const x = resultHeld.generalAcceleration()[k], y = resultSet.generalAcceleration()[k];
      EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << k;
    }
    // After the call both active states must hold the same values, whether the acceleration was
    // set again or found to be in place.
    EXPECT_TRUE(held == set);
  }
}

}  // namespace

TEST(SimulationCompoundRegistrations, EverySimulatorAndIntegratorHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  std::mt19937 random(67);
  expectOwnMembers(random, OxIndividualDynamicSimulator::testObject());
  expectOwnMembers(random, OxActuatorDynamicSimulator::testObject());
  expectOwnMembers(random, OxAdamsBashforthMoulton::testObject());
  // The creator ignores the generator it is passed: each container it makes is the fixed test
  // object.
  OxContainerCreatorsCheck::checkRandomContainers<OxIntegratorContainer>(
      random, [](std::mt19937&) { return OxIntegratorContainer::testObject(); });
}
