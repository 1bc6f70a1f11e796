// Bodies dropped on the table scenes come to rest on the table: penalty
// contacts with friction through the link interactions, every body moved by
// its own simulator inside the sub-steps of the dynamic simulator system.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

using namespace OxSimTest;

/// Tops of the table box and of the lozenge table.
double const theBoxTop = -0.15 + 0.013333333333333334;
double const theLozengeTop = -0.15 + 0.02666666666666667;

struct Body {
  std::string label;
  /// Height of the base above the table top when the body lies on it.
  double restHeight;
};

/// Simulation steps of 0.01 s through `seconds`, zero drive, as the system
/// simulation calls the simulator; sub-steps and simulator steps 0.001 s.
void settle(OxStatedSystem& stated, double seconds) {
  OxDynamicSimulatorSystem simulator;
  for (unsigned int i = 0; i < stated.system().numberOfManipulators(); ++i)
    simulator.pushIndividualSimulator(OxSimTest::simulator(0.001, 2));
  unsigned int const n = simulator.initialize(stated);
  ASSERT_EQ(n, stated.system().numberOfManipulators());
  OxDynamicSimulatorSystem::Torques const zero(n);
  for (double t = 0.01; t <= seconds + 1e-9; t += 0.01)
    ASSERT_TRUE(simulator.simulateThrough(stated, zero, stated.state(), t));
}

void expectAtRest(OxStatedSystem const& stated, OxStatedSystem const& dropped, double top,
                  std::vector<Body> const& bodies) {
  unsigned int const table = stated.system().numberOfManipulators() - 1;
  EXPECT_TRUE(stated.state().positionStates()[table] == dropped.state().positionStates()[table]);
  for (unsigned int i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(bodies[i].label);
    ASSERT_EQ(stated.system().manipulators()[i].label(), bodies[i].label);
    OxVector const& start = dropped.state().positionStates()[i].coordSysXForm().translation();
    OxVector const& at = stated.state().positionStates()[i].coordSysXForm().translation();
    OxGeneralMotion const& v = stated.state().velocityStates()[i].generalVelocity();
    // Resting on the table, sunk by at most a few millimetres.
    EXPECT_LT(at.y, top + bodies[i].restHeight);
    EXPECT_GT(at.y, top + bodies[i].restHeight - 0.004);
    EXPECT_NEAR(at.x, start.x, 0.01);
    EXPECT_NEAR(at.z, start.z, 0.01);
    EXPECT_LT(v.linear().mag(), 0.02);
    EXPECT_LT(v.angular().mag(), 0.2);
  }
}

TEST(ObjectsOnTable, DroppedObjectsComeToRest) {
  OxStatedSystem const dropped = OxStatedSystem::tableWithObjects(0.05, true, true, true);
  OxStatedSystem stated = dropped;
  settle(stated, 1.5);
  expectAtRest(stated, dropped, theBoxTop,
               {{"sphere-shape", 0.04}, {"capsule-shape", 0.03}, {"barbell", 0.056}});
}

TEST(ObjectsOnTable, TwoSpheresDroppedOnTheLozengeComeToRest) {
  OxStatedSystem const dropped = OxStatedSystem::tableWithTwoSpheres(0.05);
  OxStatedSystem stated = dropped;
  settle(stated, 1.5);
  expectAtRest(stated, dropped, theLozengeTop, {{"sphere-shape1", 0.04}, {"sphere-shape2", 0.04}});
}

}  // namespace

namespace {

// Nothing of one run leaks into the next: the same drop gives the same
// state, bit for bit, also on a copy sharing the first one's system.
TEST(ObjectsOnTable, TheSameDropGivesTheSameState) {
  OxStatedSystem first = OxStatedSystem::tableWithObjects(0.05, false, true, true);
  OxStatedSystem second = first;
  OxStatedSystem third = OxStatedSystem::tableWithObjects(0.05, false, true, true);
  settle(first, 0.3);
  settle(second, 0.3);
  settle(third, 0.3);
  EXPECT_TRUE(first.state() == second.state());
  EXPECT_TRUE(first.state() == third.state());
}

}  // namespace
