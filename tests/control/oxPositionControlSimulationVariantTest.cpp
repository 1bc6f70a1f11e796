#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/position/oxPosContContainer.h"
#include "control/position/oxPosContSystemWithSim.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

// The simulation-checked position control system on the two-arm sample: how
// many simulation calls a check makes and what it leaves as desired
// placements, and simulations nested in position control in simulations.

namespace {

using namespace OxPositionControlTest;
typedef OxPositionControlSystem::Placements Placements;

/// Position control for the embedded simulation that records the times it
/// is asked for and reports the desired placements reached from call
/// `reachAt` on. Copies share the record.
class RecordingControl : public OxPositionControlSystem {
public:
  RecordingControl(std::shared_ptr<std::vector<double> > times, unsigned int reachAt)
      : m_times(std::move(times)), m_reachAt(reachAt) {}
  OxXmlObject* clone() const override { return new RecordingControl(*this); }
  bool calculateState(double t, OxManipulatorSystemState&) override {
    m_times->push_back(t);
    if (m_times->size() >= m_reachAt) setActualPlacementVector(desiredPlacementVector());
    return true;
  }

private:
  std::shared_ptr<std::vector<double> > m_times;
  unsigned int m_reachAt;
};

class OxPositionControlWithSimulationTest : public ::testing::Test {
protected:
  /// The checked system on the sample with a kinematic simulation whose
  /// control reaches the goal at call `reachAt`; the goal moves manipulator
  /// 0's point by 10 cm.
  void build(unsigned int reachAt) {
    stated = OxStatedSystem::testObject();
    attach(system, stated, pointControl(stated));
    OxSystemSimulation simulation;
    simulation.setDynamicallySimulate(false);
    simulation.setPositionControlSystemWithState(RecordingControl(times, reachAt));
    system.setSimulation(simulation);
    actual = system.actualPlacementVector();
    ASSERT_GE(actual.size(), 1u);
    ASSERT_EQ(actual[0].size(), 1u);
    goal = actual;
    OxCoordinateSystemTransformation frame = goal[0].offsetTransformations()[0];
    frame.setTranslation(frame.translation() + OxVector(0.1, 0, 0));
    OxManipulatorEndEffectorPlacement::FrameVector frames(1);
    frames[0] = frame;
    goal[0].setOffsetTransformations(frames);
  }

  std::shared_ptr<std::vector<double> > times = std::make_shared<std::vector<double> >();
  OxStatedSystem stated;
  OxPositionControlSystemWithSimulation system;
  Placements actual;
  Placements goal;
};

TEST_F(OxPositionControlWithSimulationTest, NoStepsOnlyStoresTheGoal) {
  build(1);
  system.setSteps(OxXmlBasicType<unsigned int>(0u));
  system.setDesiredPlacementVector(goal);
  EXPECT_TRUE(times->empty());
  EXPECT_TRUE(system.desiredPlacementVector() == goal);
}

TEST_F(OxPositionControlWithSimulationTest, AGoalReachedAtTheThirdCallStays) {
  build(3);
  system.setDesiredPlacementVector(goal);
  // Run time 3 s over 30 calls: 0.1 s apart from time 0.
  ASSERT_EQ(times->size(), 3u);
  EXPECT_DOUBLE_EQ((*times)[0], 0.0);
  EXPECT_DOUBLE_EQ((*times)[1], 0.1);
  EXPECT_DOUBLE_EQ((*times)[2], 0.2);
  EXPECT_TRUE(system.desiredPlacementVector() == goal);

  // The same goal again costs only the comparison.
  system.setDesiredPlacementVector(goal);
  EXPECT_EQ(times->size(), 3u);
}

TEST_F(OxPositionControlWithSimulationTest, AGoalNeverReachedIsReplacedByTheActualPlacements) {
  build(1000);
  system.setSteps(OxXmlBasicType<unsigned int>(5u));
  system.setTol(OxXmlBasicType<double>(0.01));
  system.setDesiredPlacementVector(goal);
  EXPECT_EQ(times->size(), 5u);
  EXPECT_TRUE(system.desiredPlacementVector() == actual);
  // Remembered: giving it again does not restore it.
  system.setDesiredPlacementVector(goal);
  EXPECT_EQ(times->size(), 5u);
  EXPECT_TRUE(system.desiredPlacementVector() == actual);
}

TEST_F(OxPositionControlWithSimulationTest, WithinToleranceFromTheStartTakesOneCall) {
  build(1000);
  system.setTol(OxXmlBasicType<double>(0.2));
  system.setDesiredPlacementVector(goal);
  EXPECT_EQ(times->size(), 1u);
  EXPECT_TRUE(system.desiredPlacementVector() == goal);
}

TEST(OxPositionControlWithSimulationNesting, SimulationsNestInsidePositionControlWithoutRecursion) {
  // A default variant holds a default simulation whose container is empty.
  OxPositionControlSystemWithSimulation const inner;
  OxPositionControlContainer container;
  container.setElement(inner);
  OxSystemSimulation outer;
  outer.setPositionControlContainer(container);
  OxSystemSimulation const copy(outer);
  EXPECT_TRUE(copy == outer);

  OxScratchFolder const scratch;
  OxSystemSimulation back;
  OxXml::writeAndReadLiterally(outer, back, "nested.xml", OxSim::OxSimulationToken);
  // The container picks the kind by the held element's name.
  EXPECT_NE(dynamic_cast<OxPositionControlSystemWithSimulation const*>(back.positionControlContainer().element()),
            nullptr);
}

TEST(OxPositionControlWithSimulationNesting, SelfTest) {
  OxScratchFolder const scratch;
  EXPECT_TRUE(OxPositionControlSystemWithSimulation().selfTest());
}

}  // namespace
