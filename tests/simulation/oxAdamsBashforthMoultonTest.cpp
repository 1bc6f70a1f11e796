/*
 * Exercises the multistep integrator through its three step forms: values with first derivatives,
 * positions and velocities with accelerations, and the motion of a placement. A step takes the
 * derivative at its start, and the integrator carries its own history from step to step. The tests
 * therefore watch the values handed back, the active order as it climbs, and the equality of whole
 * integrators. Expected numbers come from sums worked by hand, exact integrals or a twin
 * integrator; for general motion a second implementation runs alongside and must agree exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

using namespace OxSimTest;
typedef OxBaseIntegrator I;

// Setting the order leaves the active order at 0, so the integrator returned has no start state
// yet and takes the values passed to its first step as one.
OxAdamsBashforthMoulton integrator(unsigned int type, unsigned int order, double h) {
  OxAdamsBashforthMoulton abm;
  abm.setIntegrationType(type);
  abm.setIntegrationOrder(order);
  abm.setTimeStep(h);
  return abm;
}

TEST(OxAdamsBashforthMoulton, DefaultsAndSettings) {
  OxAdamsBashforthMoulton abm;
  EXPECT_EQ(abm.integrationOrder(), 4u);
  EXPECT_EQ(abm.integrationType(), unsigned(I::FIRST_AND_SECOND_DERIVATIVES));
  EXPECT_EQ(abm.timeStep(), 0.001);
  // A new integrator reports active order 1, while one whose order has just been set reports 0, as
  // the loop below expects.
  EXPECT_EQ(abm.activeOrder(), 1u);
  EXPECT_EQ(abm.token(), OxSim::OxAdamsBashforthMoultonToken);
  EXPECT_EQ(abm.token().localName(), "adamsBashforthMoulton");

  // The setter clamps to the range 1 to 4: 0 becomes 1, and 5 and 9 become 4.
  struct Case {
    unsigned int given, kept;
  } const orders[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {9, 4}};
  for (Case const& c : orders) {
    abm.setIntegrationOrder(c.given);
    EXPECT_EQ(abm.integrationOrder(), c.kept) << c.given;
    EXPECT_EQ(abm.activeOrder(), 0u);
  }
  // Zero and negative time steps are ignored, not clamped, so the 0.01 set first survives both
  // later calls.
  abm.setTimeStep(0.01);
  abm.setTimeStep(0.0);
  abm.setTimeStep(-1.0);
  EXPECT_EQ(abm.timeStep(), 0.01);

  // The caller owns the clone, hence the unique_ptr. The last order given, 9, was clamped to the
  // default 4, so the order does not tell this integrator from a new one, but the time step does:
  // 0.01 against 0.001.
  std::unique_ptr<OxXmlObject> clone(abm.clone());
  EXPECT_TRUE(abm.equality(clone.get()));
  EXPECT_FALSE(abm.equality(nullptr));
  EXPECT_FALSE(abm == OxAdamsBashforthMoulton());
}

// The position step uses the velocity just computed, not the given one: v = -2 + 0.01 * 5 = -1.95,
// then x = 0.3 + 0.01 * -1.95 = 0.2805. With the old velocity x would be 0.28.
TEST(OxAdamsBashforthMoulton, FirstStepIsSemiImplicitEuler) {
  double const h = 0.01, x0 = 0.3, v0 = -2.0, a = 5.0;
  OxAdamsBashforthMoulton abm;
  abm.setTimeStep(h);
  Reals x = reals({x0}), v = reals({v0});
  ASSERT_TRUE(abm.integrateOneStep(x, v, reals({a}), nullptr));
  EXPECT_DOUBLE_EQ(v[0].value(), v0 + h * a);
  EXPECT_DOUBLE_EQ(x[0].value(), x0 + h * (v0 + h * a));
}

TEST(OxAdamsBashforthMoulton, OrderRampsUpToTheIntegrationOrder) {
  OxAdamsBashforthMoulton abm = integrator(I::FIRST_AND_SECOND_DERIVATIVES, 4, 0.1);
  Reals x = reals({0.0}), v = reals({0.0});
  // The active order is read after the step, so it is the order the next step will use. The first
  // step runs at order 1 and leaves 2; from the third step on it stays at the limit of 4.
  unsigned int const expected[] = {2, 3, 4, 4, 4};
  for (unsigned int after : expected) {
    ASSERT_TRUE(abm.integrateOneStep(x, v, reals({1.0}), nullptr));
    EXPECT_EQ(abm.activeOrder(), after);
  }
  // The orders used show in the values: a derivative that is a cubic in t is
  // integrated exactly once the fourth order is reached, so y' = t^3 from 0
  // misses only by what the lower-order start-up steps leave.
  OxAdamsBashforthMoulton y = integrator(I::FIRST_DERIVATIVES_ONLY, 4, 0.1);
  Reals values = reals({0.0});
  double t = 0.0;
  // The derivative is taken at the start of the step and t advances afterwards. These four steps
  // run at orders 1, 2, 3 and 4 and end at t = 0.4, with the derivatives at 0.1, 0.2 and 0.3 in
  // the history.
  for (int i = 0; i < 4; ++i, t += 0.1) ASSERT_TRUE(y.integrateOneStep(values, reals({t * t * t}), nullptr));
  double const afterStartUp = values[0].value();
  for (int i = 0; i < 20; ++i, t += 0.1) ASSERT_TRUE(y.integrateOneStep(values, reals({t * t * t}), nullptr));
  // Only the gain since t = 0.4 is compared, which removes the start-up error from both sides:
  // (2.4^4 - 0.4^4) / 4 = 8.288.
  double const exactGain = (std::pow(t, 4) - std::pow(0.4, 4)) / 4.0;
  EXPECT_NEAR(values[0].value() - afterStartUp, exactGain, 1e-10);
}

// With a = t the exact results at t = 2 are v = t^2 / 2 = 2 and x = t^3 / 6 = 4/3; y' = t up to
// 2.5 gives 3.125.
TEST(OxAdamsBashforthMoulton, SelfTestIntegrals) {
  double const h = 0.0001;
  OxAdamsBashforthMoulton abm = integrator(I::FIRST_AND_SECOND_DERIVATIVES, 4, h);
  Reals x = reals({0.0}), v = reals({0.0});
  // The time is a product, not a running sum, so rounding does not build up over the 20000 steps.
  // The count matters: one step too many would add about 2 * 0.0001 to v, far more than the
  // tolerance of 1e-6.
  for (int i = 1; (i - 1) * h < 2.0; ++i) ASSERT_TRUE(abm.integrateOneStep(x, v, reals({(i - 1) * h}), nullptr));
  EXPECT_NEAR(x[0].value(), 4.0 / 3.0, 1e-6);
  EXPECT_NEAR(v[0].value(), 2.0, 1e-6);

  OxAdamsBashforthMoulton y = integrator(I::FIRST_DERIVATIVES_ONLY, 4, h);
  Reals values = reals({0.0});
  for (int i = 1; (i - 1) * h < 2.5; ++i) ASSERT_TRUE(y.integrateOneStep(values, reals({(i - 1) * h}), nullptr));
  EXPECT_NEAR(values[0].value(), 3.125, 1e-6);
}

TEST(OxAdamsBashforthMoulton, TheIntegratorOwnsTheNewestState) {
  OxAdamsBashforthMoulton abm = integrator(I::FIRST_AND_SECOND_DERIVATIVES, 2, 0.1);
  // The twin copies settings and state before any step. It then gets the same derivatives but
  // undisturbed values, so a difference between the two could only come from the caller's edits.
  OxAdamsBashforthMoulton twin = abm;
  Reals x = reals({1.0, 2.0}), v = reals({0.5, -0.5});
  Reals xt = x, vt = v;
  ASSERT_TRUE(abm.integrateOneStep(x, v, reals({1.0, 1.0}), nullptr));
  ASSERT_TRUE(twin.integrateOneStep(xt, vt, reals({1.0, 1.0}), nullptr));
  // The caller's copy changed behind the integrator's back: no effect.
  x[0].setValue(100.0);
  v[1].setValue(100.0);
  ASSERT_TRUE(abm.integrateOneStep(x, v, reals({1.0, 1.0}), nullptr));
  ASSERT_TRUE(twin.integrateOneStep(xt, vt, reals({1.0, 1.0}), nullptr));
  // The step overwrites the edited 100.0 entries with the integrator's own results, so both pairs
  // of vectors match again in full.
  EXPECT_EQ(x, xt);
  EXPECT_EQ(v, vt);

  // Handed over, the correction is where the next step starts; the older
  // derivatives stay: v = 0 + 0.1 (1.5 * 0 - 0.5 * 1), x = 0 + 0.1 v / 2.
  Reals corrected = reals({0.0, 0.0});
  // The setters replace the newest entry of the history. The x and v passed to the next step still
  // hold the uncorrected values, which has no effect because that step only writes to them.
  abm.setCurrentPosition(corrected);
  abm.setCurrentVelocity(corrected);
  abm.setCurrentPosition(reals({7.0}));  // another size: ignored
  ASSERT_TRUE(abm.integrateOneStep(x, v, reals({0.0, 0.0}), nullptr));
  for (unsigned int j = 0; j < 2; ++j) {
    EXPECT_DOUBLE_EQ(v[j].value(), -0.05);
    EXPECT_DOUBLE_EQ(x[j].value(), -0.0025);
  }

  // Before any reset there is no history to correct.
  OxAdamsBashforthMoulton fresh;
  fresh.setCurrentPosition(corrected);
  fresh.setCurrentVelocity(corrected);
  // Without a history the setters store nothing and do not start one, so the integrator still
  // equals a new one.
  EXPECT_EQ(fresh, OxAdamsBashforthMoulton());
}

TEST(OxAdamsBashforthMoulton, ANewSizeRefillsTheHistory) {
  OxAdamsBashforthMoulton abm = integrator(I::FIRST_AND_SECOND_DERIVATIVES, 4, 0.1);
  Reals x = reals({0.0}), v = reals({0.0});
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(abm.integrateOneStep(x, v, reals({1.0}), nullptr));
  EXPECT_EQ(abm.activeOrder(), 3u);
  // The history looks constant with the given derivative: the third-order
  // step from it is the constant-acceleration step, and the order goes on.
  Reals x2 = reals({1.0, 2.0}), v2 = reals({3.0, 4.0});
  // Going from one entry to two replaces the history but keeps the active order at 3. The
  // third-order weights 23, -16 and 5 add up to 12, so with equal derivatives the velocity changes
  // by exactly h * a.
  ASSERT_TRUE(abm.integrateOneStep(x2, v2, reals({2.0, -2.0}), nullptr));
  EXPECT_EQ(abm.activeOrder(), 4u);
  EXPECT_DOUBLE_EQ(v2[0].value(), 3.0 + 0.1 * 2.0);
  EXPECT_DOUBLE_EQ(v2[1].value(), 4.0 - 0.1 * 2.0);
  // Both older velocities count as the given 3.0 and only the newest is 3.2: 5 * 3.2 + 8 * 3 - 3 =
  // 37, so x = 1 + 0.1 * 37 / 12, about 1.3083.
  EXPECT_DOUBLE_EQ(x2[0].value(), 1.0 + 0.1 / 12.0 * (5.0 * 3.2 + 8.0 * 3.0 - 3.0));
}

TEST(OxAdamsBashforthMoulton, StepsWithoutEntriesKeepTheHistoryInStepWithOneThatHasThem) {
  // Steps of empty vectors (a manipulator without joints) advance ring and
  // order as steps with entries do: after a new size has refilled both
  // histories, the two integrators are equal and step alike, bit for bit.
  std::mt19937 random(5);
  // The fixed seed makes each run draw the same values, so a mismatch can be reproduced.
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  for (unsigned int order = 1; order <= 4; ++order) {
    // Zero to six steps cover a switch of size before the first step, during the ramp (at most
    // three steps, for order 4) and well after it.
    for (int emptySteps = 0; emptySteps < 7; ++emptySteps) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", " << emptySteps << " empty steps");
      OxAdamsBashforthMoulton empty = integrator(I::FIRST_AND_SECOND_DERIVATIVES, order, 0.01);
      OxAdamsBashforthMoulton full = empty;
      // The same empty vector can serve as position, velocity and derivative, since it has no
      // entries to read or write.
      Reals none, x = reals({u(random)}), v = reals({u(random)});
      for (int i = 0; i < emptySteps; ++i) {
        ASSERT_TRUE(empty.integrateOneStep(none, none, none, nullptr));
        ASSERT_TRUE(full.integrateOneStep(x, v, reals({u(random)}), nullptr));
        EXPECT_EQ(none.size(), 0u);
        EXPECT_EQ(empty.activeOrder(), full.activeOrder());
      }
      // One integrator goes from no entries to two, the other from one to two. Both must drop what
      // they held and refill from these values; anything left of the old entry would show in the
      // comparison below.
      Reals xe = reals({u(random), u(random)}), ve = reals({u(random), u(random)});
      Reals xf = xe, vf = ve;
      for (int i = 0; i < 5; ++i) {
        Reals const a = reals({u(random), u(random)});
        ASSERT_TRUE(empty.integrateOneStep(xe, ve, a, nullptr));
        ASSERT_TRUE(full.integrateOneStep(xf, vf, a, nullptr));
        EXPECT_EQ(empty, full);
        // On plain doubles EXPECT_EQ allows no tolerance, so this checks the exact results handed
        // back, beside the state compared above.
        for (unsigned int j = 0; j < 2; ++j) {
          EXPECT_EQ(xe[j].value(), xf[j].value());
          EXPECT_EQ(ve[j].value(), vf[j].value());
        }
      }
    }
  }
}

TEST(OxAdamsBashforthMoulton, MaskedEntriesComeBackAsGiven) {
  for (unsigned int order = 1; order <= 4; ++order) {
    SCOPED_TRACE(order);
    OxAdamsBashforthMoulton abm = integrator(I::FIRST_AND_SECOND_DERIVATIVES, order, 0.1);
    // True means the integrator steps the entry, false that it leaves it to the caller. The
    // derivative of 100 on the masked entry would show at once if it leaked into the results.
    Flags const mask = flags({true, false, true});
    Reals x = reals({0.0, 5.0, 1.0}), v = reals({1.0, 6.0, 0.0});
    for (int step = 0; step < 6; ++step) {
      // The caller moves the masked entry itself.
      x[1].setValue(5.0 + step);
      v[1].setValue(6.0 - step);
      ASSERT_TRUE(abm.integrateOneStep(x, v, reals({0.0, 100.0, 2.0}), &mask));
      EXPECT_EQ(x[1].value(), 5.0 + step);
      EXPECT_EQ(v[1].value(), 6.0 - step);
    }
    // The derivatives are constant and the weights of each order add up to one, so these sums are
    // the same for all four orders: x[0] = 6 * 0.1 * 1 and v[2] = 6 * 0.1 * 2.
    EXPECT_NEAR(v[0].value(), 1.0, 1e-12);
    EXPECT_NEAR(x[0].value(), 0.6, 1e-12);
    EXPECT_NEAR(v[2].value(), 1.2, 1e-12);
  }
  // A mask shorter than the values integrates the covered entries only; the
  // values form masks the same way.
  OxAdamsBashforthMoulton y = integrator(I::FIRST_DERIVATIVES_ONLY, 3, 0.5);
  // Entry 0 is masked and entry 1 lies beyond the end of the mask, so nothing moves, yet the step
  // succeeds and counts towards the order.
  Flags const shortMask = flags({false});
  Reals values = reals({1.0, 2.0});
  ASSERT_TRUE(y.integrateOneStep(values, reals({1.0, 1.0}), &shortMask));
  EXPECT_EQ(values, reals({1.0, 2.0}));
  // This step is second order: 1 + 0.5 * (1.5 * 1 - 0.5 * 1) = 1.5. That comes out only if the
  // older derivative of entry 0 counts as 1 although the entry was masked then.
  Flags const second = flags({true, false});
  ASSERT_TRUE(y.integrateOneStep(values, reals({1.0, 1.0}), &second));
  EXPECT_EQ(values, reals({1.5, 2.0}));
}

TEST(OxAdamsBashforthMoulton, GeneralMotionTurnsAndMovesThePlacement) {
  // Constant linear acceleration and angular velocity: the translation is
  // the parabola (exact from the fourth step on for this quadratic), the
  // turn the angle about the axis; the rotation given turns both.
  double const h = 0.01;
  OxAdamsBashforthMoulton abm = integrator(I::GENERAL_MOTION, 4, h);
  OxOrientation r;
  r.setFromAngleAxis(M_PI / 2.0, OxVector(0, 0, 1));
  OxCoordinateSystemTransformation x;
  // The velocity stays in its own frame: v.linear() grows along y there, while the placement moves
  // along the turned axes. Only the displacement and the turn pass through r.
  OxGeneralMotion v(OxVector(1, 0, 0), OxVector(2, 0, 0));
  OxGeneralMotion const a(OxVector(0, 1, 0), OxVector(0, 0, 0));
  int const steps = 100;
  for (int i = 0; i < steps; ++i) ASSERT_TRUE(abm.integrateOneStep(r, x, v, a));
  double const t = steps * h;
  EXPECT_NEAR(v.linear().y, t, 1e-12);
  EXPECT_NEAR(v.angular().x, 2.0, 1e-12);
  // R turns x into y and y into -x.
  EXPECT_NEAR(x.translation().y, t, 1e-9);
  // The tolerance is wider here because the first step moves by h * h = 1e-4 where the parabola
  // has 0.5e-4, and that difference stays to the end.
  EXPECT_NEAR(x.translation().x, -0.5 * t * t, 1e-4);
  double angle = 0.0;
  OxVector axis;
  x.orientation().getAngleAxis(angle, axis);
  // The turn is 2 rad, below pi, so angle and axis come back without a flip to the opposite axis.
  EXPECT_NEAR(angle, 2.0 * t, 1e-9);
  EXPECT_NEAR(axis.y, 1.0, 1e-9);
}

// The general-motion step written with whole-motion arithmetic: the sums the
// integrator forms component by component must give the same bits.
class MotionStepOracle {
 public:
  // One slot more than the order: fourth order reads accelerations at places 1 to 4 of the ring
  // while place 0 takes the new state.
  MotionStepOracle(unsigned int order, double h) : m_order(order), m_h(h), m_x(order + 1), m_v(order + 1),
                                                   m_a(order + 1), m_ring(order + 1) {
    for (unsigned int i = 0; i <= order; ++i) m_ring[i] = i;
  }

  void step(OxOrientation const& rotation, OxCoordinateSystemTransformation& placement, OxGeneralMotion& velocity,
            OxGeneralMotion const& acceleration) {
    // Only the first step reads placement and velocity; after that they are outputs, and the start
    // of a step comes from the history.
    if (m_active == 0) {
      m_x[m_ring[0]] = placement;
      m_v[m_ring[0]] = velocity;
      m_active = 1;
    }
    // Turning the ring moves indices, not motions: for order 2, {0, 1, 2} becomes {2, 0, 1}. The
    // former newest slot is now at place 1, and the oldest is at place 0, ready to be overwritten.
    for (unsigned int& e : m_ring) e = e == 0 ? m_order : e - 1;
    // The acceleration belongs to the start of the step, so it goes to place 1 beside the state it
    // was computed from. Place 0 of m_a is not read in this step.
    m_a[m_ring[1]] = acceleration;
    std::vector<unsigned int> const& r = m_ring;
    double const h = m_h;
    std::vector<OxGeneralMotion> const& f = m_a;
    OxGeneralMotion sum;
    // Explicit sum over past accelerations. The common factor is applied last, to the whole
    // bracket; another grouping is equal on paper but rounds differently and would break the
    // comparison of bits.
    switch (m_active) {
      case 1: sum = h * f[r[1]]; break;
      case 2: sum = h * (1.5 * f[r[1]] - 0.5 * f[r[2]]); break;
      case 3: sum = (h / 12.0) * (23.0 * f[r[1]] - 16.0 * f[r[2]] + 5.0 * f[r[3]]); break;
      default: sum = (h / 24.0) * (55.0 * f[r[1]] - 59.0 * f[r[2]] + 37.0 * f[r[3]] - 9.0 * f[r[4]]);
    }
    // The new velocity must be stored before the next switch, which reads it at place 0.
    m_v[r[0]] = m_v[r[1]] + sum;
    std::vector<OxGeneralMotion> const& g = m_v;
    OxGeneralMotion w;
    // The position sum includes the new velocity, so it reaches one step less far back than the
    // acceleration sum: fourth order reads places 0 to 3, with weights 9 + 19 - 5 + 1 = 24.
    switch (m_active) {
      case 1: w = g[r[0]]; break;
      case 2: w = 0.5 * g[r[1]] + 0.5 * g[r[0]]; break;
      case 3: w = (1.0 / 12.0) * (5.0 * g[r[0]] + 8.0 * g[r[1]] - g[r[2]]); break;
      default: w = (1.0 / 24.0) * (9.0 * g[r[0]] + 19.0 * g[r[1]] - 5.0 * g[r[2]] + g[r[3]]);
    }
    OxVector translation = m_x[r[1]].translation();
    OxOrientation orientation = m_x[r[1]].orientation();
    OxVector linear;
    OxVector angular;
    rotation.transform(w.linear(), linear, w.angular(), angular);
    translation += linear * h;
    orientation.integrateReferenceFrameAngularVelocity(angular, h);
    m_x[r[0]].setTranslation(translation);
    m_x[r[0]].setOrientation(orientation);
    // Raised only after the step, so order k runs when k accelerations have been stored and no
    // unfilled slot is read.
    if (m_active < m_order) ++m_active;
    placement = m_x[r[0]];
    velocity = m_v[r[0]];
  }

 private:
  unsigned int m_order;
  double m_h;
  // Order of the next step; 0 means that no start state has been stored.
  unsigned int m_active = 0;
  std::vector<OxCoordinateSystemTransformation> m_x;
  std::vector<OxGeneralMotion> m_v;
  std::vector<OxGeneralMotion> m_a;
  // Maps age to slot: place 0 is the newest state, place i the one i steps older.
  std::vector<unsigned int> m_ring;
};

TEST(OxAdamsBashforthMoulton, GeneralMotionStepsMatchWholeMotionSumsBitForBit) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  // The order in which the three arguments draw their numbers is up to the compiler. That does no
  // harm, as both sides receive the same finished vectors.
  auto vector = [&] { return OxVector(u(random), u(random), u(random)); };
  for (unsigned int order = 1; order <= 4; ++order) {
    OxAdamsBashforthMoulton abm = integrator(I::GENERAL_MOTION, order, 0.013);
    MotionStepOracle oracle(order, 0.013);
    OxOrientation start;
    start.setFromAngleAxis(u(random), vector());
    OxCoordinateSystemTransformation x(vector(), start);
    OxGeneralMotion v(vector(), vector());
    OxCoordinateSystemTransformation xo = x;
    OxGeneralMotion vo = v;
    for (int i = 0; i < 40; ++i) {
      OxOrientation rotation;
      rotation.setFromAngleAxis(u(random), vector());
      OxGeneralMotion const a(vector(), vector());
      ASSERT_TRUE(abm.integrateOneStep(rotation, x, v, a));
      oracle.step(rotation, xo, vo, a);
      SCOPED_TRACE(testing::Message() << "order " << order << " step " << i);
      // ASSERT stops at the first difference, since one wrong bit carries into the steps after it.
      for (unsigned int k = 0; k < 6; ++k) ASSERT_EQ(v[k], vo[k]);
      ASSERT_EQ(x.translation().x, xo.translation().x);
      ASSERT_EQ(x.translation().y, xo.translation().y);
      ASSERT_EQ(x.translation().z, xo.translation().z);
      ASSERT_EQ(x.orientation().q0(), xo.orientation().q0());
      ASSERT_EQ(x.orientation().q1(), xo.orientation().q1());
      ASSERT_EQ(x.orientation().q2(), xo.orientation().q2());
      ASSERT_EQ(x.orientation().q3(), xo.orientation().q3());
    }
  }
}

TEST(OxAdamsBashforthMoulton, EachFormRefusesAnotherType) {
  // The message does two jobs: it is the expected text, and the words in it choose which form is
  // called below. Type 7 must be stored as given; if the setter kept the default instead, the
  // first form would accept the step.
  struct Case {
    unsigned int type;
    std::string message;
  } const cases[] = {
      {I::FIRST_DERIVATIVES_ONLY, "must be FIRST_AND_SECOND_DERIVATIVES\n"},
      {I::GENERAL_MOTION, "must be FIRST_DERIVATIVES_ONLY\n"},
      {I::FIRST_AND_SECOND_DERIVATIVES, "must be GENERAL_MOTION\n"},
      {7, "must be FIRST_AND_SECOND_DERIVATIVES\n"},
  };
  std::string const start = "OxAdamsBashforthMoulton::integrateOneStep - the integration type ";
  for (Case const& c : cases) {
    SCOPED_TRACE(c.type);
    OxAdamsBashforthMoulton abm;
    abm.setIntegrationType(c.type);
    OxAdamsBashforthMoulton const before = abm;
    Reals x = reals({1.0}), v = reals({2.0});
    OxCoordinateSystemTransformation p;
    OxGeneralMotion m;
    Ox::PrintCapture capture;
    // Starts as true, so a case whose message matched none of the three searches would fail the
    // check below.
    bool ok = true;
    if (c.message.find("FIRST_AND") != std::string::npos) ok = abm.integrateOneStep(x, v, reals({1.0}), nullptr);
    if (c.message.find("ONLY") != std::string::npos) ok = abm.integrateOneStep(x, reals({1.0}), nullptr);
    if (c.message.find("GENERAL") != std::string::npos) ok = abm.integrateOneStep(OxOrientation(), p, m, m);
    EXPECT_FALSE(ok);
    EXPECT_EQ(capture.text(), start + c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(abm, before);
    EXPECT_EQ(x, reals({1.0}));
  }
}

TEST(OxAdamsBashforthMoulton, DocumentsNameTheTypeAndKeepTheSettings) {
  // 0.25 has an exact binary value, so it can go through decimal text and still compare equal.
  OxAdamsBashforthMoulton abm = integrator(I::GENERAL_MOTION, 3, 0.25);
  std::string text;
  ASSERT_TRUE(abm.writeToBuffer(text, OxAdamsBashforthMoulton::classToken()));
  EXPECT_NE(text.find(">generalMotion<"), std::string::npos) << text;
  OxAdamsBashforthMoulton back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.integrationType(), unsigned(I::GENERAL_MOTION));
  EXPECT_EQ(back.integrationOrder(), 3u);
  EXPECT_EQ(back.timeStep(), 0.25);
  // Reading does not reset: the owner does when it configures.
  EXPECT_EQ(back.activeOrder(), 1u);
}

TEST(OxAdamsBashforthMoulton, AnyOrderReadFromADocumentStepsAtAClampedOrder) {
  // The order a document holds reaches the step unclamped; the largest one
  // must not wrap the history size the step checks to zero.
  for (unsigned int type : {I::FIRST_DERIVATIVES_ONLY, I::FIRST_AND_SECOND_DERIVATIVES, I::GENERAL_MOTION}) {
    OxAdamsBashforthMoulton written = integrator(type, 4, 0.1);
    std::string text;
    ASSERT_TRUE(written.writeToBuffer(text, OxAdamsBashforthMoulton::classToken()));
    // The type is written as a name and the time step is 0.1, so this finds the order. Editing the
    // text gets a value past the clamping setter, and the check of 4294967295 after reading
    // confirms that the right element was changed.
    std::string const order = ">4<";
    std::size_t const at = text.find(order);
    ASSERT_NE(at, std::string::npos) << text;
    // The largest 32-bit unsigned value: adding one to it gives 0.
    text.replace(at, order.size(), ">4294967295<");
    OxAdamsBashforthMoulton abm;
    ASSERT_TRUE(abm.readFromBuffer(text));
    ASSERT_EQ(abm.integrationOrder(), 4294967295u);
    Reals x = reals({1.0}), v = reals({2.0});
    OxCoordinateSystemTransformation placement;
    OxGeneralMotion velocity, acceleration;
    bool const stepped = type == I::FIRST_DERIVATIVES_ONLY ? abm.integrateOneStep(x, reals({3.0}), nullptr)
                         : type == I::GENERAL_MOTION
                             ? abm.integrateOneStep(OxOrientation(), placement, velocity, acceleration)
                             : abm.integrateOneStep(x, v, reals({3.0}), nullptr);
    EXPECT_TRUE(stepped) << type;
    // The step itself brings the stored order down to 4, and it was a normal first step, leaving
    // active order 2.
    EXPECT_EQ(abm.integrationOrder(), 4u) << type;
    EXPECT_EQ(abm.activeOrder(), 2u) << type;
  }
}

}  // namespace
