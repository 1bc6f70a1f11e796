/*
 * Checks the tool that computes joint and base accelerations from a factored mass matrix H, and
 * its hybrid form, where a variable has either its torque or its acceleration given. Results are
 * held against the articulated-body tool, against a new tool with the same input, and against the
 * matrix formulation written out here step by step. A tool keeps factors, matrices and a private
 * state between calls, so several tests lead one tool through changing models, states and
 * gravities and expect what a tool without a past gives. Models and states are drawn from fixed
 * seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/dynamics/oxFactorColumnSolve.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "oxDynamicsToolFixture.h"
#include "tests/support/oxSameBits.h"

namespace {

using namespace OxDynamicsToolFixture;

// Changes only the gravity of a default system, on a copy of its environment that is then set
// back. The vector points up, against the pull: (0, 0, 9.8) means a pull down along z.
OxManipulatorSystem withUpGravity(OxVector const& g) {
  OxManipulatorSystem system;
  OxSystemEnvironment environment = system.environment();
  environment.setUpGravityVector(g);
  system.setEnvironment(environment);
  return system;
}

// The joint torques use seed and the base force seed + 1. With n = 0 the joint array is empty and
// the base force alone remains, as the tests of bodies without joints need it.
OxManipulatorTorque randomTorque(unsigned int n, unsigned int seed) {
  OxManipulatorTorque torque;
  torque.setJointTorques(randomValues(n, seed, 3.0));
  OxPositionState::JointVector const b = randomValues(6, seed + 1, 2.0);
  torque.setGeneralForce(OxGeneralForce(OxVector(b[0].value(), b[1].value(), b[2].value()),
                                        OxVector(b[3].value(), b[4].value(), b[5].value())));
  return torque;
}

/// The models of the checks: the fixture's arm and floating tree, the tree
/// on a fixed base and a floating 30-link chain.
std::vector<Case> models(unsigned int seed) {
  // Tests pick models by index, so the order matters: 0 is the fixed arm, 1 the floating tree, 2
  // the same tree on a fixed base, 3 the floating chain.
  std::vector<Case> all = cases(seed);
  OxIndividualManipulator fixedTree = all[1].manipulator;
  // Only the base kind changes on the copy, so models 1 and 2 have the same links and joint count.
  // A step from one to the other therefore tests the base kind alone.
  fixedTree.setIsFixedBase(true);
  all.push_back(makeCase("tree3x3 fixed", fixedTree, seed + 20));
  all.push_back(makeCase("chain30 floating", floating(build(randomChain(30, seed + 3))), seed + 30));
  return all;
}

TEST(OxCrbiAccelerationTool, ColumnSolveMatchesTheGeneralFactorSolveBitForBit) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // A diagonal entry overriding the random factor: zero and tiny ones take
  // the guards, a NaN passes through.
  struct Case {
    unsigned int n;
    // The row whose diagonal entry is replaced by the value below; -1 leaves the factor as drawn.
    int special;
    double diagonal;
  } const cases[] = {{1, -1, 0.0}, {3, -1, 0.0},   {6, -1, 0.0}, {7, -1, 0.0}, {13, -1, 0.0},
                     {6, 2, 0.0},  {6, 0, 1e-310}, {6, 5, -1.0}, {6, 4, nan},  {8, 3, nan}};
  for (Case const& c : cases) {
    for (int trial = 0; trial < 20; ++trial) {
      OxReArray l;
      l.setToZeros(c.n, c.n);
      OxReArray b;
      b.setToZeros(c.n, 1);
      for (unsigned int i = 0; i < c.n; ++i) {
        for (unsigned int j = 0; j < i; ++j) l[i][j] = u(random);
        // Diagonal entries lie between 0.5 and 2.5, so no division comes near zero unless the case
        // overrides one. The entries above the diagonal stay zero.
        l[i][i] = 0.5 + std::fabs(u(random));
        b[i][0] = 10.0 * u(random);
      }
      if (c.special >= 0) l[c.special][c.special] = c.diagonal;
      OxReArray expected;
      // The reference solves L L^T x = b with b as a matrix of one column; the function under test
      // takes the same numbers as a plain vector.
      l.choleskyBackSubstitution(b, expected);
      std::vector<double> column(c.n);
      for (unsigned int i = 0; i < c.n; ++i) column[i] = b[i][0];
      std::vector<double> x(2, 7.0);  // a stale size to be replaced
      solveColumnWithFactor(l, column, x);
      ASSERT_EQ(x.size(), c.n);
      for (unsigned int i = 0; i < c.n; ++i) {
        // A NaN is unequal to itself, so EXPECT_EQ could not pass the NaN cases even with
        // identical results; comparing the bits can.
        EXPECT_TRUE(sameBits(x[i], expected[i][0]))
            << "n " << c.n << " row " << i << ": " << x[i] << " vs " << expected[i][0];
      }
    }
  }
}

TEST(OxCrbiAccelerationTool, SelfChecks) {
  OxCrbiAccelerationTool const tool;
  struct Check {
    char const* name;
    bool (OxCrbiAccelerationTool::*run)() const;
  };
  Check const checks[] = {{"simple arm", &OxCrbiAccelerationTool::testSimpleArm},
                          {"floating sphere", &OxCrbiAccelerationTool::testFloatingSphere},
                          {"inverse dynamics", &OxCrbiAccelerationTool::testCrbiVsInverseDynamics},
                          {"articulated body", &OxCrbiAccelerationTool::testCrbiVsArbi},
                          {"hybrid", &OxCrbiAccelerationTool::testHybridCrbi}};
  // The self checks must pass without printing: the capture keeps their messages off the output
  // and counts them.
  Ox::PrintCapture quiet;
  for (Check const& c : checks) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE((tool.*c.run)());
  }
  EXPECT_EQ(quiet.count(), 0) << quiet.text();
  OxIndividualManipulator const m = tool.testManipulator();
  EXPECT_EQ(m.label(), "manipulator");
  EXPECT_EQ(m.jointDof(), 3u);
}

TEST(OxCrbiAccelerationTool, AgreesWithTheArticulatedBodyMethod) {
  OxManipulatorSystem const system = withUpGravity(OxVector(0.0, 0.0, 9.8));
  for (unsigned int seed : {1u, 2u, 3u}) {
    for (Case const& c : models(40 + seed)) {
      SCOPED_TRACE(c.name + " seed " + std::to_string(seed));
      unsigned int const n = c.manipulator.jointDof();
      OxManipulatorTorque const torque = randomTorque(n, seed);
      OxManipulatorExternalForce const f = externalForces(n, seed + 5);
      OxAccelerationState crbi, arbi;
      // Only the articulated-body result is sized by the caller. The other starts empty, and the
      // size check below shows that the tool sizes it itself.
      arbi.resize(n);
      OxCrbiAccelerationTool crbiTool;
      OxArbiAccelerationTool arbiTool;
      ASSERT_TRUE(crbiTool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, crbi, nullptr, true));
      ASSERT_TRUE(arbiTool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, arbi, nullptr));
      ASSERT_EQ(crbi.jointAccelerations().size(), n);
      // The two methods reach the result by different arithmetic, so they agree to a tolerance and
      // not bit for bit.
      EXPECT_TRUE(crbi.approxEq(arbi, 1e-9));
      if (c.manipulator.isFixedBase()) {
        // On a fixed base the base acceleration is exactly zero, not merely small.
        EXPECT_EQ(crbi.generalAcceleration(), OxGeneralMotion());
      }
    }
  }
}

using ::sameBits;

/// The same joint and base accelerations, bit for bit.
bool sameBits(OxAccelerationState const& a, OxAccelerationState const& b) {
  // This overload would hide the one for doubles inside the namespace, so the using-declaration
  // above is needed for the calls in the loops.
  OxAccelerationState::JointVector const& x = a.jointAccelerations();
  OxAccelerationState::JointVector const& y = b.jointAccelerations();
  // The sizes are compared first, since the loop indexes both arrays up to the length of the
  // first.
  if (x.size() != y.size()) return false;
  for (unsigned int i = 0; i < x.size(); ++i)
    if (!sameBits(x[i].value(), y[i].value())) return false;
  for (unsigned int k = 0; k < 6; ++k)
    if (!sameBits(a.generalAcceleration()[k], b.generalAcceleration()[k])) return false;
  return true;
}

TEST(OxCrbiAccelerationTool, AToolInUseMatchesAFreshOne) {
  // One tool runs a random sequence of models, states and gravities; its
  // stored work (private state, matrices, the manipulator it gave its mass
  // tool) must leave each result as a new tool computes it.
  std::vector<Case> const all = models(17);
  // The last entry is zero gravity with a negative zero, whose sign can show in a comparison by
  // bits.
  OxVector const gravities[] = {OxVector(0, 0, 9.8), OxVector(0, 1.6, 0), OxVector(0, 0, -0.0)};
  std::mt19937 gen(23);
  OxCrbiAccelerationTool tool;
  for (int call = 0; call < 300; ++call) {
    Case const& c = all[gen() % all.size()];
    OxManipulatorSystem const system = withUpGravity(gravities[gen() % 3]);
    unsigned int const n = c.manipulator.jointDof();
    // Only four seeds, so joint values often repeat between calls while the model or the gravity
    // changes; a tool that trusted a repeated state too far would show here.
    unsigned int const seed = gen() % 4;
    OxPositionState p = c.position;
    p.setJointPositions(randomValues(n, seed, 2.0));
    OxManipulatorTorque const torque = randomTorque(n, seed);
    OxManipulatorExternalForce const f = externalForces(n, seed + 5);
    SCOPED_TRACE(c.name + " call " + std::to_string(call));
    OxAccelerationState used, fresh;
    ASSERT_TRUE(tool.acceleration(system, c.manipulator, p, c.velocity, torque, f, used, nullptr, true));
    OxCrbiAccelerationTool freshTool;
    ASSERT_TRUE(
        freshTool.acceleration(system, c.manipulator, p, c.velocity, torque, f, fresh, nullptr, true));
    EXPECT_TRUE(sameBits(used, fresh));
    // H is copied into the stored matrix when its shape fits, and assigned
    // when it does not: both give the same entries.
    OxReArray const& h = tool.massMatrix();
    OxReArray const& expected = freshTool.massMatrix();
    // Sizes are asserted before the memory comparison, which reads as many doubles from both rows.
    ASSERT_EQ(h.size(), expected.size());
    for (unsigned int i = 0; i < h.size(); ++i) {
      ASSERT_EQ(h[i].size(), expected[i].size());
      EXPECT_EQ(std::memcmp(h[i].data(), expected[i].data(), h[i].size() * sizeof(double)), 0) << "row " << i;
    }
  }
}

TEST(OxCrbiAccelerationTool, HybridSolutionsAreConsistent) {
  // Given accelerations come back, given torques stay, and the forward
  // dynamics with the corrected torques reproduce every acceleration.
  OxManipulatorSystem const system = withUpGravity(OxVector(0.0, 0.0, 9.8));
  std::mt19937 gen(77);
  for (Case const& c : models(50)) {
    SCOPED_TRACE(c.name);
    unsigned int const n = c.manipulator.jointDof();
    bool const fixed = c.manipulator.isFixedBase();
    unsigned int const variables = fixed ? n : n + 6;
    for (int pattern = 0; pattern < 4; ++pattern) {
      SCOPED_TRACE(pattern);
      // A true flag means that the torque is given and the acceleration solved, false the reverse.
      // Joints come first; on a floating base six more entries follow for the base. Pattern 0
      // gives every torque, pattern 1 every acceleration, and 2 and 3 mix them at random.
      std::vector<bool> flags(variables);
      for (unsigned int u = 0; u < variables; ++u)
        flags[u] = pattern == 0 ? true : pattern == 1 ? false : (gen() % 2 == 0);
      OxManipulatorTorque const given = randomTorque(n, 60 + pattern);
      OxAccelerationState const wanted = accelerations(n, 70 + pattern, OxVector(0.3, -0.2, 0.5));
      // The call reads and writes both torque and a, so given and wanted keep the inputs for the
      // comparison.
      OxManipulatorTorque torque = given;
      OxAccelerationState a = wanted;
      OxCrbiAccelerationTool tool;
      OxManipulatorExternalForce const f = externalForces(n, 80 + pattern);
      ASSERT_TRUE(tool.hybridTorqueAcceleration(system, c.manipulator, c.position, c.velocity, f, flags, torque, a,
                                                nullptr, true));
      // Joint values that were given must come back unchanged to the last digit, not recomputed to
      // something close.
      for (unsigned int i = 0; i < n; ++i) {
        if (flags[i])
          EXPECT_EQ(torque.jointTorques()[i].value(), given.jointTorques()[i].value());
        else
          EXPECT_EQ(a.jointAccelerations()[i].value(), wanted.jointAccelerations()[i].value());
      }
      OxAccelerationState forward;
      // A separate tool runs the forward solution, so nothing stored by the hybrid call can help
      // it agree.
      OxCrbiAccelerationTool check;
      ASSERT_TRUE(check.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, forward, nullptr, true));
      EXPECT_TRUE(forward.approxEq(a, 1e-9));
      if (pattern == 0) {
        // With every torque given there is nothing to correct, so the whole torque, base force
        // included, must be unchanged.
        EXPECT_EQ(torque, given);
        if (!fixed) {
          // Every base force given: the same as the plain solution.
          OxAccelerationState plain;
          check.acceleration(system, c.manipulator, c.position, c.velocity, given, f, plain, nullptr, true);
          EXPECT_TRUE(plain.approxEq(a, 1e-9));
        }
      }
      if (pattern == 1 && !fixed) {
        EXPECT_TRUE(a.generalAcceleration().approxEq(wanted.generalAcceleration(), 1e-12));
      }
    }
  }
}

/// The private state as the tool prepared it before it skipped the final
/// walk: every step on every call, the acceleration state always set anew.
OxManipulatorActiveState& preparedStepByStep(OxManipulatorActiveState& s, OxIndividualManipulator const& m,
                                             OxPositionState const& p, OxVelocityState const& v,
                                             OxVector const& g) {
  // The caller's state is changed in place and returned by reference, so it can be passed straight
  // into the acceleration call. It must outlive that use.
  s.setPositionState(p);
  s.setVelocityState(v);
  unsigned int const n = v.jointVelocities().size();
  OxAccelerationState rest;
  rest.resize(n);
  // Gravity enters as an upward acceleration of the base. The forces needed for this state then
  // contain the weight of the links, and no separate gravity term is added.
  rest.setGeneralAcceleration(OxGeneralMotion(g, OxVector(0.0, 0.0, 0.0)));
  s.setAccelerationState(rest);
  // The actuators are initialised only when the state holds fewer motor positions than there are
  // joints; a state that has served a model with as many or more keeps what it has.
  if (s.actuatorState().motorPositions().size() < n)
    for (unsigned int i = 0; i < m.jointDof(); ++i)
      if (OxManipulatorLink const* link = m.linkByIndex(i)) link->jointActuator().initializeActuatorStates(s);
  // Comes after the setters, so that quantities cached for an earlier model or state are dropped
  // and computed again from the values just set.
  s.invalidateAll();
  return s;
}

/// m with the mass properties of its first link on its last one.
OxIndividualManipulator withFirstLinksMassAtTheTip(OxIndividualManipulator m) {
  // The manipulator was passed by value, so the caller's arm stays as it is. At least one joint is
  // needed: with none, the unsigned index jointDof() - 1 would wrap round.
  OxManipulatorLink tip = *m.linkByIndex(m.jointDof() - 1);
  tip.setMassProperties(m.linkByIndex(0)->massProperties());
  m.replaceLinkAndChildren(tip.label(), tip);
  return m;
}

TEST(OxCrbiAccelerationTool, PrivateStateMatchesOnePreparedStepByStep) {
  // Two positions and two velocities, so that a call often repeats a state
  // of the last one, and two arms that differ in one link's mass: a
  // repeated state may come with the other arm, whose results the stored
  // entries must not give.
  Case const arm = models(29)[0];
  OxIndividualManipulator const arms[] = {arm.manipulator, withFirstLinksMassAtTheTip(arm.manipulator)};
  OxVector const gravities[] = {OxVector(0, 0, 9.8), OxVector(0, 1.6, 0)};
  unsigned int const n = arm.manipulator.jointDof();
  std::mt19937 gen(31);
  OxCrbiAccelerationTool tool, stepwise;
  // This state is handed to the stepwise tool by the caller, while the other tool prepares its own
  // private one; the two are never mixed.
  OxManipulatorActiveState state;
  for (int call = 0; call < 400; ++call) {
    OxIndividualManipulator const& m = arms[gen() % 2];
    OxManipulatorSystem const system = withUpGravity(gravities[gen() % 2]);
    OxPositionState p = arm.position;
    p.setJointPositions(randomValues(n, gen() % 2, 2.0));
    OxVelocityState v = arm.velocity;
    // Two position seeds and two velocity seeds make about a quarter of the 400 calls repeat both
    // from the call before. About half of those, some 50, come with the other arm, where a stored
    // result would be wrong.
    v.setJointVelocities(randomValues(n, 3 + gen() % 2, 1.0));
    // Torque and external force are seeded by the call number, so they change even when the
    // positions and velocities repeat.
    OxManipulatorTorque const torque = randomTorque(n, call);
    OxManipulatorExternalForce const f = externalForces(n, call + 5);
    SCOPED_TRACE("call " + std::to_string(call));
    OxAccelerationState ours, expected;
    ASSERT_TRUE(tool.acceleration(system, m, p, v, torque, f, ours, nullptr, true));
    OxManipulatorActiveState& s = preparedStepByStep(state, m, p, v, system.environment().upGravityVector());
    // This overload takes no positions or velocities; it reads them from the state, which must be
    // prepared before the call.
    ASSERT_TRUE(stepwise.acceleration(system, m, torque, f, expected, s, true));
    EXPECT_TRUE(sameBits(ours, expected));
  }
}

/// The base acceleration of a free body without joints by the general
/// formulation: F from the Schur complement of its (empty) mass matrix
/// beside the composite inertia's factor, then F F^T y = f_b, in system axes.
OxGeneralMotion generalFormulation(OxIndividualManipulator const& m, OxManipulatorTorque const& torque,
                                   OxManipulatorExternalForce const& f, OxManipulatorActiveState& s) {
  OxMatrixDTool dTool;
  dTool.setManipulator(&m);
  OxReArray const& d = dTool.matrixD(s);
  OxReArray const& lc = m.crbiSpatialCholeskyDecomposition(s);
  OxReArray a, ata, h, l;
  // A solves Lc A = D^T, so A^T A is what the coupling to the base takes off the joint matrix.
  // Without joints it is 0 by 0, but the steps are kept so that the formula is the one for jointed
  // models.
  lc.lowerTriangularForwardSubstitutionOnTranspose(d, a);
  a.overconstrainedNormal(ata);
  h.setToZeros(0, 0);
  h -= ata;
  unsigned int pivot = 0;
  double value = 0.0;
  // Factoring an empty matrix succeeds and gives an empty factor, so the joint part adds no rows
  // to the system solved below.
  EXPECT_TRUE(h.positiveDefiniteCholesky(l, pivot, value));
  EXPECT_EQ(l.rows(), 0u);
  OxReArray factor;
  // With no joint rows the factor of the whole system is the 6 by 6 factor of the composite
  // inertia. Only its lower triangle is copied and the rest stays zero.
  factor.setToZeros(6, 6);
  for (unsigned int i = 0; i < 6; ++i)
    for (unsigned int j = 0; j <= i; ++j) factor[i][j] = lc[i][j];
  OxGeneralForce const& needed = m.dhFrameForceInLocal(f, s);
  std::vector<double> r(6), y;
  // The right side is the given base force less the force the body already needs for its velocity,
  // gravity and the external forces.
  for (unsigned int k = 0; k < 6; ++k) r[k] = torque.generalForce()[k] - needed[k];
  solveColumnWithFactor(factor, r, y);
  OxGeneralMotion base;
  for (unsigned int k = 0; k < 6; ++k) base.setScalarValue(k, y[k]);
  // The solve works in the body's own axes. Only the orientation is applied, which turns both
  // vectors into system axes without moving the reference point.
  base.transformBy(m.dhFrameInSystem(s.activePositionState()).orientation());
  return base;
}

TEST(OxCrbiAccelerationTool, BodiesWithoutJointsMatchTheGeneralFormulationBitForBit) {
  // Two bodies of other mass properties in turn on one tool, as the table
  // scene's bodies never share one, and now and then one of them given new
  // mass properties in place: the factor must follow the body, also where
  // the tool keeps the one it placed for the same body before. Every other
  // renewal centres the mass on the principal axes, as the scene's sphere
  // and capsule have it: the factor is then diagonal and only its diagonal
  // tells the old properties from the new.
  std::mt19937 gen(47);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxManipulatorSystem const system = withUpGravity(OxVector(0.0, 9.8, 0.0));
  // Replaces the mass properties of the body in place, so its address stays the same. The fourth
  // value lies between 1 and 3 and the components of the last vector between 0.1 and 0.5, so none
  // of them can reach zero.
  auto newMass = [&gen, &u](OxIndividualManipulator& body, bool centred) {
    OxVector const offset = centred ? OxVector() : OxVector(0.1 * u(gen), 0.1 * u(gen), 0.1 * u(gen));
    body.setMassProperties(
        massOf({0, 0, 0, 2.0 + u(gen), offset,
                OxVector(0.3 + 0.2 * u(gen), 0.3 + 0.2 * u(gen), 0.3 + 0.2 * u(gen)), -1}));
  };
  OxIndividualManipulator bodies[2];
  for (unsigned int b = 0; b < 2; ++b) {
    bodies[b].setIsFixedBase(false);
    newMass(bodies[b], b == 1);
  }
  OxCrbiAccelerationTool tool;
  OxManipulatorActiveState state;
  for (int call = 0; call < 200; ++call) {
    SCOPED_TRACE("call " + std::to_string(call));
    // Calls 6, 13, 20 and so on renew a body. Call 6 takes body 0 with an offset, call 13 body 1
    // centred, call 20 body 0 again, so each body keeps its kind while its numbers change.
    if (call % 7 == 6) newMass(bodies[call % 2], call % 14 == 13);
    OxIndividualManipulator const& body = bodies[gen() % 2];
    OxPositionState p;
    p.setCoordSysXForm(pose(OxVector(u(gen), u(gen), u(gen)), 3.0 * u(gen), OxVector(u(gen), u(gen), 1.0)));
    OxVelocityState v;
    v.setGeneralVelocity(OxGeneralMotion(OxVector(u(gen), u(gen), u(gen)), OxVector(u(gen), u(gen), u(gen))));
    OxManipulatorTorque const torque = randomTorque(0, call);
    OxManipulatorExternalForce const f = externalForces(0, call + 3);
    OxManipulatorActiveState& s = preparedStepByStep(state, body, p, v, system.environment().upGravityVector());
    OxAccelerationState result;
    ASSERT_TRUE(tool.acceleration(system, body, torque, f, result, s, true));
    // A body without joints leaves a mass matrix without rows.
    EXPECT_EQ(tool.massMatrix().rows(), 0u);
    // The reference reads the same state the tool has just used, so both work from one set of
    // positions and velocities.
    OxGeneralMotion const expected = generalFormulation(body, torque, f, s);
    for (unsigned int k = 0; k < 6; ++k)
      EXPECT_TRUE(sameBits(result.generalAcceleration()[k], expected[k]))
          << "component " << k << ": " << result.generalAcceleration()[k] << " vs " << expected[k];
  }
}

/// The accelerations of a fixed body without joints by the general
/// formulation: H from the mass-matrix tool, L its factor, x the solve of
/// the (empty) torque array, into `out` as the tool writes its result.
void fixedFormulation(OxIndividualManipulator const& m, OxManipulatorActiveState& s, OxAccelerationState& out,
                      OxReArray& h) {
  OxMassMatrixTool massTool;
  massTool.setManipulator(&m);
  // H goes into the caller's matrix by assignment, so it remains after the local mass-matrix tool
  // is gone.
  h = massTool.massMatrix(s);
  OxReArray l, t, x;
  unsigned int pivot = 0;
  double value = 0.0;
  EXPECT_TRUE(h.positiveDefiniteCholesky(l, pivot, value));
  t.setToZeros(m.jointDof(), 1);
  l.choleskyBackSubstitution(t, x);
  out.resize(m.jointDof());
  // Without joints x has no rows and the loop writes nothing. The result is then shaped by the
  // resize above and the zero base acceleration below.
  for (unsigned int i = 0; i < x.rows(); ++i) out.jointAccelerations()[i].value() = x[i][0];
  // Set explicitly, because the result may still hold the base acceleration of a floating model.
  out.setGeneralAcceleration(OxGeneralMotion::nullObject());
}

TEST(OxCrbiAccelerationTool, OneToolGoingBetweenBodiesWithAndWithoutJointsMatchesTheGeneralFormulation) {
  // Jointed models beside a fixed and a free body without joints, in random
  // order on one tool and into one result: what a jointed model leaves in
  // the tool or the result must not show in a jointless one's.
  std::vector<Case> const jointed = models(61);
  OxIndividualManipulator fixedBody, freeBody;
  fixedBody.setIsFixedBase(true);
  freeBody.setIsFixedBase(false);
  for (OxIndividualManipulator* body : {&fixedBody, &freeBody})
    body->setMassProperties(massOf({0, 0, 0, 2.5, OxVector(0.05, -0.02, 0.01), OxVector(0.4, 0.3, 0.2), -1}));
  OxManipulatorSystem const system = withUpGravity(OxVector(0.0, 9.8, 0.0));
  std::mt19937 gen(67);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxCrbiAccelerationTool tool;
  // The tool and the reference get separate states, so neither can profit from, or be misled by,
  // what the other has cached.
  OxManipulatorActiveState state, oracleState;
  // Declared outside the loop on purpose of the check: after the 30-link chain it must shrink to
  // no joints, and after a floating model its base part must be replaced.
  OxAccelerationState result;
  for (int call = 0; call < 300; ++call) {
    // With four jointed models the pick runs from 0 to 5: 0 to 3 are the jointed ones, 4 is the
    // fixed body and 5 the free one.
    unsigned int const pick = gen() % (jointed.size() + 2);
    SCOPED_TRACE("call " + std::to_string(call) + ", model " + std::to_string(pick));
    bool const body = pick >= jointed.size();
    OxIndividualManipulator const& m =
        !body ? jointed[pick].manipulator : pick == jointed.size() ? fixedBody : freeBody;
    unsigned int const n = m.jointDof();
    OxPositionState p = !body ? jointed[pick].position : OxPositionState();
    OxVelocityState v = !body ? jointed[pick].velocity : OxVelocityState();
    if (body) {
      p.setCoordSysXForm(pose(OxVector(u(gen), u(gen), u(gen)), 3.0 * u(gen), OxVector(u(gen), 1.0, u(gen))));
      v.setGeneralVelocity(OxGeneralMotion(OxVector(u(gen), u(gen), u(gen)), OxVector(u(gen), u(gen), u(gen))));
    } else {
      p.setJointPositions(randomValues(n, call, 2.0));
    }
    OxManipulatorTorque const torque = randomTorque(n, call);
    OxManipulatorExternalForce const f = externalForces(n, call + 11);
    OxVector const& g = system.environment().upGravityVector();
    ASSERT_TRUE(tool.acceleration(system, m, torque, f, result, preparedStepByStep(state, m, p, v, g), true));
    OxManipulatorActiveState& s = preparedStepByStep(oracleState, m, p, v, g);
    OxAccelerationState expected;
    OxReArray h;
    // The reference depends on the kind of model: a new tool for a jointed one, the written-out
    // formulation for the fixed or the free body.
    if (!body) {
      OxCrbiAccelerationTool fresh;
      ASSERT_TRUE(fresh.acceleration(system, m, torque, f, expected, s, true));
      h = fresh.massMatrix();
    } else if (m.isFixedBase()) {
      fixedFormulation(m, s, expected, h);
    } else {
      expected.setGeneralAcceleration(generalFormulation(m, torque, f, s));
      // The expected mass matrix is empty, so one left in the tool by a jointed model fails the
      // size check below.
      h.setToZeros(0, 0);
    }
    EXPECT_TRUE(sameBits(result, expected));
    ASSERT_EQ(tool.massMatrix().size(), h.size());
    for (unsigned int i = 0; i < h.size(); ++i) {
      ASSERT_EQ(tool.massMatrix()[i].size(), h[i].size());
      EXPECT_EQ(std::memcmp(tool.massMatrix()[i].data(), h[i].data(), h[i].size() * sizeof(double)), 0);
    }
  }
}

TEST(OxCrbiAccelerationTool, StoredFactorsFollowTheManipulator) {
  OxManipulatorSystem const system = withUpGravity(OxVector(0.0, 0.0, 9.8));
  std::vector<Case> const all = models(90);
  // The member evaluate is passed as the last argument of acceleration, where true demands new
  // factors. Of the seven steps only "same arm" and "long chain again" can run on stored ones; the
  // others start a new tool, change the model's shape or set the flag.
  struct Step {
    char const* name;
    unsigned int model;
    bool evaluate;
  };
  // Without the flag the stored factors serve while they fit; a new tool,
  // another joint count or another base kind evaluates all the same.
  Step const steps[] = {{"first call, no flag", 0, false}, {"same arm", 0, false}, {"more joints", 1, false},
                        {"base kind changes", 2, false},   {"back to the arm", 0, false}, {"flag", 3, true},
                        {"long chain again", 3, false}};
  OxCrbiAccelerationTool tool;
  for (Step const& s : steps) {
    SCOPED_TRACE(s.name);
    Case const& c = all[s.model];
    unsigned int const n = c.manipulator.jointDof();
    OxManipulatorTorque const torque = randomTorque(n, s.model + 7);
    OxManipulatorExternalForce const f = externalForces(n, 3);
    OxAccelerationState a, fresh;
    ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, a, nullptr, s.evaluate));
    OxCrbiAccelerationTool other;
    ASSERT_TRUE(other.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, fresh, nullptr, true));
    EXPECT_TRUE(a.approxEq(fresh, 1e-12));
    // A copied tool called without the flag must give the right result as well, so the factors it
    // goes by have to belong to this manipulator.
    OxCrbiAccelerationTool copy(tool);
    OxAccelerationState copied;
    ASSERT_TRUE(copy.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, copied, nullptr, false));
    EXPECT_TRUE(copied.approxEq(fresh, 1e-12));
  }

  // Without the flag, changed torques and forces still change the result.
  Case const& c = all[1];
  unsigned int const n = c.manipulator.jointDof();
  OxAccelerationState a, b, expected;
  // This call fills the stored factors with the flag set; the next one with other loads runs on
  // them without it.
  tool.acceleration(system, c.manipulator, c.position, c.velocity, randomTorque(n, 1), externalForces(n, 1), a,
                    nullptr, true);
  OxManipulatorTorque const other = randomTorque(n, 2);
  OxManipulatorExternalForce const push = externalForces(n, 2);
  tool.acceleration(system, c.manipulator, c.position, c.velocity, other, push, b, nullptr, false);
  OxCrbiAccelerationTool().acceleration(system, c.manipulator, c.position, c.velocity, other, push, expected, nullptr,
                                        true);
  // Makes sure that the two loads give clearly different accelerations. Otherwise a result left
  // over from the first call could pass the comparison below.
  EXPECT_FALSE(a.approxEq(b, 1e-3));
  EXPECT_TRUE(b.approxEq(expected, 1e-12));
}

TEST(OxCrbiAccelerationTool, GravityIsReadOnEveryCall) {
  Case const c = models(91)[1];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorTorque const torque = randomTorque(n, 3);
  OxManipulatorExternalForce const f = externalForces(n, 4);
  OxCrbiAccelerationTool tool;
  OxAccelerationState earth, moon, expected;
  ASSERT_TRUE(tool.acceleration(withUpGravity(OxVector(0, 0, 9.8)), c.manipulator, c.position, c.velocity, torque, f,
                                earth, nullptr, true));
  OxManipulatorSystem const light = withUpGravity(OxVector(0, 1.6, 0));
  // The mass matrix does not depend on gravity, so the stored factors remain valid without the
  // flag. The forces that contain gravity must be computed anew; here it changes in direction as
  // well as size.
  ASSERT_TRUE(tool.acceleration(light, c.manipulator, c.position, c.velocity, torque, f, moon, nullptr, false));
  OxCrbiAccelerationTool().acceleration(light, c.manipulator, c.position, c.velocity, torque, f, expected, nullptr,
                                        true);
  EXPECT_FALSE(moon.approxEq(earth, 1e-3));
  EXPECT_TRUE(moon.approxEq(expected, 1e-12));

  // The hybrid form takes the same gravity, also for a turned placement.
  std::vector<bool> const allTorques(n + 6, true);
  OxManipulatorTorque t = torque;
  OxAccelerationState hybrid;
  ASSERT_TRUE(tool.hybridTorqueAcceleration(light, c.manipulator, c.position, c.velocity, f, allTorques, t, hybrid,
                                            nullptr, true));
  EXPECT_TRUE(hybrid.approxEq(expected, 1e-9));
}

// Builds a random chain of three links and gives the last one the mass properties passed in. With
// a massless tip, link 2 offers no inertia for its joint to work against, so H is not positive
// definite.
OxIndividualManipulator withMassProperties(OxRigidBodyMassProperties const& tip, bool fixed) {
  std::vector<LinkSpec> specs = randomChain(3, 5);
  OxIndividualManipulator m = build(specs);
  if (!fixed) m = floating(m);
  OxManipulatorLink const* last = m.linkByIndex(2);
  OxManipulatorLink changed = *last;
  changed.setMassProperties(tip);
  m.replaceLinkAndChildren(last->label(), changed);
  return m;
}

TEST(OxCrbiAccelerationTool, IndefiniteMatricesAreRefused) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  OxRigidBodyMassProperties massless;  // not repaired: no inertia at all
  OxRigidBodyMassProperties broken;
  broken.set(OxNonNegReal(1.0), OxVector(0, 0, 0), OxSecondMoment(nan, 1, 1, 0, 0, 0), false);
  // The expected message depends on the base: a fixed one fails while factoring H itself, a
  // floating one while factoring H reduced by the base's share.
  struct Bad {
    char const* name;
    OxRigidBodyMassProperties tip;
    bool fixed;
    char const* message;
  };
  Bad const table[] = {
      {"massless tip, fixed", massless, true, "the mass matrix is not positive definite"},
      {"massless tip, floating", massless, false, "the Schur complement of the base inertia is not positive definite"},
      {"NaN inertia, fixed", broken, true, "the mass matrix is not positive definite"},
  };
  OxManipulatorSystem const system = withUpGravity(OxVector(0, 0, 9.8));
  for (Bad const& b : table) {
    SCOPED_TRACE(b.name);
    Ox::PrintCapture capture;
    Case const c = makeCase(b.name, withMassProperties(b.tip, b.fixed), 12);
    unsigned int const n = c.manipulator.jointDof();
    // Filled with random values, so a failing call that cleared or resized the result would be
    // noticed.
    OxAccelerationState untouched;
    untouched.setJointAccelerations(randomValues(n, 1, 1.0));
    OxAccelerationState a = untouched;
    OxCrbiAccelerationTool tool;
    // Messages printed while the model was built are dropped, so the text checked below comes from
    // the acceleration call.
    capture.clear();
    EXPECT_FALSE(tool.acceleration(system, c.manipulator, c.position, c.velocity, randomTorque(n, 1),
                                   externalForces(n, 1), a, nullptr, true));
    EXPECT_NE(capture.text().find(b.message), std::string::npos) << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(a, untouched);
    // The failed factors are not used later either.
    EXPECT_FALSE(tool.acceleration(system, c.manipulator, c.position, c.velocity, randomTorque(n, 1),
                                   externalForces(n, 1), a, nullptr, false));
    EXPECT_EQ(a, untouched);

    OxManipulatorTorque torque = randomTorque(n, 2);
    // The hybrid form changes the torque in place, so a copy is needed to show that a refused call
    // leaves it alone.
    OxManipulatorTorque const before = torque;
    std::vector<bool> const flags(n, true);
    capture.clear();
    EXPECT_FALSE(tool.hybridTorqueAcceleration(system, c.manipulator, c.position, c.velocity, externalForces(n, 1),
                                               flags, torque, a, nullptr, true));
    EXPECT_NE(capture.text().find("is not positive definite"), std::string::npos) << capture.text();
    EXPECT_EQ(a, untouched);
    EXPECT_EQ(torque, before);
  }

  // A free body whose own inertia is broken cannot be accelerated: an
  // infinite moment passes the sign test of the diagonal, not the finiteness.
  double const inf = std::numeric_limits<double>::infinity();
  struct BrokenBody {
    char const* name;
    OxSecondMoment inertia;
  } const bodies[] = {{"NaN moment", OxSecondMoment(nan, 1, 1, 0, 0, 0)},
                      {"infinite moment", OxSecondMoment(1, inf, 1, 0, 0, 0)},
                      {"infinite product", OxSecondMoment(1, 1, 1, 0, inf, 0)}};
  for (BrokenBody const& b : bodies) {
    SCOPED_TRACE(b.name);
    OxRigidBodyMassProperties mass;
    mass.set(OxNonNegReal(1.0), OxVector(0, 0, 0), b.inertia, false);
    Ox::PrintCapture capture;
    OxIndividualManipulator body;
    body.setIsFixedBase(false);
    body.setMassProperties(mass);
    OxAccelerationState a;
    // Clears what building the body may have printed, so the message found below belongs to the
    // call.
    capture.clear();
    EXPECT_FALSE(OxCrbiAccelerationTool().acceleration(system, body, OxPositionState(), OxVelocityState(),
                                                       OxManipulatorTorque(), OxManipulatorExternalForce(), a,
                                                       nullptr, true));
    // Without joints the composite inertia is that of the body alone, so the failure is reported
    // there, before any joint matrix could matter.
    EXPECT_NE(capture.text().find("the composite inertia of the manipulator is not positive definite"),
              std::string::npos)
        << capture.text();
  }
}

TEST(OxCrbiAccelerationTool, AJointWithoutGearKeepsItsTorque) {
  // Frictionless geared actuators deliver gear times the motor torque. Joint
  // 0 has its torque given, joints 1 (gear 0) and 2 their accelerations:
  // joint 1 keeps its torque, joint 2 gets the torque its motion needs.
  std::vector<LinkSpec> const specs = randomChain(3, 8);
  double const gears[3] = {2.0, 0.0, 4.0};
  OxManipulatorLink tip;
  // The chain is built from the tip inwards: before each pass tip holds the finished outer part,
  // which becomes the child of the next link. For i = 2 there is nothing further out, so no child
  // is added.
  for (int i = 2; i >= 0; --i) {
    OxManipulatorLink link = linkOf(specs[i]);
    link.setJointActuator(OxJointActuator(0.0, 0.0, gears[i], -1e300, 1e300, 1e300, 0.0, -1e300, 1e300, 0.0, 0.0));
    if (i < 2) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.addChild(tip);
  ASSERT_EQ(m.linkByIndex(1)->jointActuator().gearRatio(), 0.0);
  Case const c = makeCase("geared", m, 9);
  OxManipulatorSystem const system = withUpGravity(OxVector(0, 0, 9.8));
  // No external load, but sized for the three joints.
  OxManipulatorExternalForce none;
  none.resize(3);
  OxManipulatorTorque const given = randomTorque(3, 4);
  OxManipulatorTorque torque = given;
  OxAccelerationState a = accelerations(3, 5, OxVector(0, 0, 0));
  OxAccelerationState const wanted = a;
  OxCrbiAccelerationTool tool;
  ASSERT_TRUE(tool.hybridTorqueAcceleration(system, c.manipulator, c.position, c.velocity, none, {true, false, false},
                                            torque, a, nullptr, true));
  // The motor torque follows from the joint torque divided by the gear ratio, which has no answer
  // for a ratio of 0. The given value therefore stays, to the last digit.
  EXPECT_EQ(torque.jointTorques()[1].value(), given.jointTorques()[1].value());
  EXPECT_EQ(a.jointAccelerations()[2].value(), wanted.jointAccelerations()[2].value());

  // The torques the solved motion needs under gravity.
  OxTotalTorqueTool inverse;
  inverse.setManipulator(&c.manipulator);
  // Only the rigid bodies count here, without the actuators, so the tool returns torques at the
  // joints and not at the motors.
  inverse.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  inverse.setPositionState(c.position);
  inverse.setVelocityState(c.velocity);
  OxAccelerationState motion = a;
  // The inverse tool is given gravity as an upward base acceleration, in place of the zero the
  // fixed base has in the solved result.
  motion.setGeneralAcceleration(OxGeneralMotion(OxVector(0, 0, 9.8), OxVector(0, 0, 0)));
  inverse.setAccelerationState(motion);
  OxManipulatorTorque const needed = inverse.torques(none, nullptr);
  // Motor torques are multiplied by the gear to compare them at the joint: 1.5 at gear 4 counts as
  // 6. Joint 1 is left out, since 0 times its torque need not match what its motion needs.
  EXPECT_NEAR(gears[0] * torque.jointTorques()[0].value(), needed.jointTorques()[0].value(), 1e-9);
  EXPECT_NEAR(gears[2] * torque.jointTorques()[2].value(), needed.jointTorques()[2].value(), 1e-9);
}

TEST(OxCrbiAccelerationTool, AStatedSystemGivesItsSystemsGravity) {
  Case const c = models(93)[1];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorSystem const system = withUpGravity(OxVector(0.5, 0, 9.8));
  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorTorque torque = randomTorque(n, 7);
  OxManipulatorExternalForce const f = externalForces(n, 8);
  OxCrbiAccelerationTool a, b;
  OxAccelerationState fromStated, fromSystem;
  ASSERT_TRUE(a.acceleration(stated, c.manipulator, c.position, c.velocity, torque, f, fromStated, nullptr, true));
  ASSERT_TRUE(b.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, fromSystem, nullptr, true));
  // Exact equality is expected, as both overloads should run the same computation once the gravity
  // has been found.
  EXPECT_EQ(fromStated, fromSystem);
  // All flags are false, so every acceleration is given, base included, and the hybrid form acts
  // as inverse dynamics.
  std::vector<bool> const flags(n + 6, false);
  OxManipulatorTorque t1 = torque, t2 = torque;
  // The given accelerations are the forward solution for torque. Solving back from them must
  // return that same torque within rounding, which closes the circle from torque to acceleration
  // and back.
  OxAccelerationState q1 = fromSystem, q2 = fromSystem;
  ASSERT_TRUE(a.hybridTorqueAcceleration(stated, c.manipulator, c.position, c.velocity, f, flags, t1, q1, nullptr, true));
  ASSERT_TRUE(b.hybridTorqueAcceleration(system, c.manipulator, c.position, c.velocity, f, flags, t2, q2, nullptr, true));
  EXPECT_EQ(t1, t2);
  // Every acceleration given as the forward solution: the torques stay.
  for (unsigned int i = 0; i < n; ++i)
    EXPECT_NEAR(t1.jointTorques()[i].value(), torque.jointTorques()[i].value(), 1e-9);
  EXPECT_TRUE(t1.generalForce().approxEq(torque.generalForce(), 1e-9));
}

TEST(OxCrbiAccelerationTool, FixedBaseIgnoresTheBaseForce) {
  Case const c = models(92)[0];
  unsigned int const n = c.manipulator.jointDof();
  OxManipulatorSystem const system = withUpGravity(OxVector(0, 0, 9.8));
  OxManipulatorTorque torque = randomTorque(n, 5);
  OxAccelerationState a, b;
  OxCrbiAccelerationTool tool;
  OxManipulatorExternalForce const f = externalForces(n, 6);
  ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, a, nullptr, true));
  // Only the base force changes, and by far more than the joint torques drawn above. The next call
  // runs without the flag, so the stored factors are the same and any difference in the result
  // could come from this force alone.
  torque.setGeneralForce(OxGeneralForce(OxVector(100, 0, 0), OxVector(0, 0, -50)));
  ASSERT_TRUE(tool.acceleration(system, c.manipulator, c.position, c.velocity, torque, f, b, nullptr, false));
  EXPECT_EQ(a, b);
  EXPECT_EQ(b.generalAcceleration(), OxGeneralMotion());
}

}  // namespace
