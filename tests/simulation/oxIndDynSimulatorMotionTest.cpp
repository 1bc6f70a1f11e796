// Motions against closed forms: a pendulum's period and swing, a free fall,
// a joint under constant torque, and the energy of a swinging arm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "tests/manipulator/oxEnergyTestUtil.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

using namespace OxSimTest;
typedef OxIndividualDynamicSimulator Sim;

double const g = 9.81;

/// A rod of length 1.9 with its mass at the end, swinging about z in the
/// x-y plane under gravity along -y; joint value -pi/2 hangs straight down.
struct Pendulum {
  double const length = 1.9, mass = 2.0, moment = 0.004;
  OxIndividualManipulator m;
  OxStatedSystem stated = statedWith(OxVector(0, g, 0));
  Pendulum() { m.addChild(rodLink(length, mass, moment)); }
  double equivalentLength() const { return (mass * length * length + moment) / (mass * length); }

  /// Angle from hanging and its rate at t, simulated from theta0 at rest.
  std::pair<double, double> swing(double theta0, double t) const {
    Sim s = simulator(0.001, 4);
    OxPositionState p = positions(reals({theta0 - M_PI / 2.0}));
    OxVelocityState v = velocities(reals({0.0}));
    s.initialize(m, p, v);
    EXPECT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0})), noForce(1), t));
    return {p.jointPositions()[0].value() + M_PI / 2.0, v.jointVelocities()[0].value()};
  }
};

TEST(OxIndividualDynamicSimulatorMotion, PendulumPeriodAndSwing) {
  Pendulum const pendulum;
  double const theta0 = 10.0 * M_PI / 180.0;
  double const period = 2.0 * M_PI * std::sqrt(pendulum.equivalentLength() / g) *
                        (1.0 + theta0 * theta0 / 16.0 + 11.0 * std::pow(theta0, 4) / 3072.0);
  double const w = 2.0 * M_PI / period;
  struct Case {
    char const* name;
    double t, theta, rate;
  } const cases[] = {
      {"period", period, theta0, 0.0},
      {"half period", period / 2.0, -theta0, 0.0},
      {"quarter period", period / 4.0, 0.0, -theta0 * w},
      {"five seconds", 5.0, theta0 * std::cos(5.0 * w), -theta0 * w * std::sin(5.0 * w)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::pair<double, double> const at = pendulum.swing(theta0, c.t);
    EXPECT_NEAR(at.first, c.theta, 0.001);
    EXPECT_NEAR(at.second, c.rate, 0.01);
  }
}

TEST(OxIndividualDynamicSimulatorMotion, FreeBaseFallsAndAConstantTorqueAccelerates) {
  Pendulum pendulum;
  pendulum.m.setIsFixedBase(false);
  pendulum.m.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(3.0), OxVector(), OxSecondMoment(0.1, 0.1, 0.1, 0, 0, 0)));
  Sim s = simulator(0.001, 4);
  OxPositionState p = positions(reals({0.0}));
  OxVelocityState v = velocities(reals({0.0}));
  s.initialize(pendulum.m, p, v);
  ASSERT_TRUE(s.simulateThrough(pendulum.stated, pendulum.m, p, v, 0.0, torqueOf(reals({0})), noForce(1), 1.0));
  EXPECT_NEAR(p.jointPositions()[0].value(), 0.0, 0.001);
  EXPECT_NEAR(v.jointVelocities()[0].value(), 0.0, 0.01);
  EXPECT_NEAR(p.coordSysXForm().translation().y, -g / 2.0, 0.001);
  EXPECT_NEAR(v.generalVelocity().linear().y, -g, 0.01);
  EXPECT_NEAR(p.coordSysXForm().translation().x, 0.0, 1e-9);

  // Without gravity, a torque on the fixed pendulum: q = a t^2 / 2.
  Pendulum fixed;
  fixed.stated = statedWith(OxVector(0, 0, 0));
  double const torque = 1.875;
  double const a = torque / (fixed.mass * fixed.length * fixed.length + fixed.moment);
  Sim t = simulator(0.001, 4);
  OxPositionState q = positions(reals({0.0}));
  OxVelocityState qd = velocities(reals({0.0}));
  t.initialize(fixed.m, q, qd);
  ASSERT_TRUE(t.simulateThrough(fixed.stated, fixed.m, q, qd, 0.0, torqueOf(reals({torque})), noForce(1), 1.0));
  EXPECT_NEAR(q.jointPositions()[0].value(), a / 2.0, 0.001);
  EXPECT_NEAR(qd.jointVelocities()[0].value(), a, 0.01);
}

TEST(OxIndividualDynamicSimulatorMotion, AMountingTurnedAboutTheVerticalChangesNothing) {
  // Mounted turned by 90 degrees about z, the pendulum hangs straight down
  // at joint value -pi and stays there; a free base falls along the system's
  // gravity, its frame in system axes.
  OxOrientation turn;
  turn.setFromAngleAxis(M_PI / 2.0, OxVector(0, 0, 1));
  OxCoordinateSystemTransformation const mounting(OxVector(0.5, 0, 0), turn);
  Pendulum hanging;
  hanging.m.setCoordSysXForm(mounting);
  Sim s = simulator(0.001, 4);
  OxPositionState p = positions(reals({-M_PI}));
  OxVelocityState v = velocities(reals({0.0}));
  s.initialize(hanging.m, p, v);
  ASSERT_TRUE(s.simulateThrough(hanging.stated, hanging.m, p, v, 0.0, torqueOf(reals({0})), noForce(1), 1.0));
  EXPECT_NEAR(p.jointPositions()[0].value(), -M_PI, 1e-9);
  EXPECT_NEAR(v.jointVelocities()[0].value(), 0.0, 1e-9);

  Pendulum falling;
  falling.m.setCoordSysXForm(mounting);
  falling.m.setIsFixedBase(false);
  falling.m.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(3.0), OxVector(), OxSecondMoment(0.1, 0.1, 0.1, 0, 0, 0)));
  Sim f = simulator(0.001, 4);
  OxPositionState q = positions(reals({0.3}));
  OxVelocityState qd = velocities(reals({0.0}));
  f.initialize(falling.m, q, qd);
  ASSERT_TRUE(f.simulateThrough(falling.stated, falling.m, q, qd, 0.0, torqueOf(reals({0})), noForce(1), 1.0));
  // The simulator's own instant, not extrapolated.
  ASSERT_TRUE(f.simulateThrough(falling.stated, falling.m, q, qd, 0.0, torqueOf(reals({0})), noForce(1), f.time()));
  double const t = f.time();
  OxVector const base = (mounting * q.coordSysXForm()).translation();
  // Within what the first, first-order step leaves (g h^2 / 2).
  EXPECT_NEAR(base.y, -g * t * t / 2.0, 1e-5);
  EXPECT_NEAR(base.x, 0.5, 1e-9);
  EXPECT_NEAR(qd.generalVelocity().linear().y, -g * t, 1e-6);
  EXPECT_NEAR(q.jointPositions()[0].value(), 0.3, 1e-9);
}

double energy(OxIndividualManipulator const& m, OxPositionState const& p, OxVelocityState const& v,
              OxVector const& up) {
  return kineticEnergy(m, p, v) + potentialEnergy(m, p, up);
}

TEST(OxIndividualDynamicSimulatorMotion, SwingingArmKeepsItsEnergy) {
  OxVector const up(0, g, 0);
  OxStatedSystem const stated = statedWith(up);
  OxIndividualManipulator const m = planarChain(3, 0.5, 1.0, 0.02);
  Sim s = simulator(0.001, 4);
  OxPositionState p = positions(reals({0.3, -0.8, 1.2}));
  OxVelocityState v = velocities(reals({0.5, 0.0, -1.0}));
  s.initialize(m, p, v);
  double const e0 = energy(m, p, v, up);
  double worst = 0.0;
  double afterStartUp = 0.0;
  double drift = 0.0;
  for (int second = 1; second <= 10; ++second) {
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0, 0, 0})), noForce(3), second + 0.0005));
    // The states of the simulator's own clock: positions and rates of one instant.
    ASSERT_TRUE(s.simulateThrough(stated, m, p, v, 0.0, torqueOf(reals({0, 0, 0})), noForce(3), s.time()));
    double const e = energy(m, p, v, up);
    worst = std::max(worst, std::fabs(e - e0));
    if (second == 1) afterStartUp = e;
    drift = std::max(drift, std::fabs(e - afterStartUp));
  }
  // The arm swings widely: its weight of about 29 N moves over 1.5 m. The
  // low-order start-up steps cost the most; after them the energy drifts by
  // far less.
  EXPECT_GT(std::fabs(p.jointPositions()[0].value() - 0.3), 0.1);
  EXPECT_LT(worst, 1e-3) << "energy " << e0;
  EXPECT_LT(drift, 1e-4) << "energy " << e0;
}

}  // namespace
