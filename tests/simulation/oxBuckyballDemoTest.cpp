// The buckyball: 90 rods and the ground, the collision force and two springs
// per vertex whose attachment frames coincide at rest, neighbouring rods
// excluded from collision tests, everything at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxTruncatedIcosahedron.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/state/oxVelocityState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Each test gets a freshly built demo. SetUp lets the builder write its file and then reads that
// file into m_simulation, so the tests check what survived the write and the read, not the
// builder's own objects. m_text keeps the raw file for searches that the parsed simulation cannot
// answer.
class BuckyballDemo : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    // create_directory returns false for a folder that already exists, so this also checks that
    // the scratch folder starts without one. It has to come before the build, whose output is
    // opened from this folder below.
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    // The capture has to exist before the builder runs, because the check of the closing line
    // reads the text it collected.
    Ox::PrintCapture capture;
    ASSERT_TRUE(OxTestSimulationBuilder::buildBuckyballDemo());
    // Last, after what the default control set-up reports of the jointless rods.
    std::string const line = "\t\tWrite buckyball dynamic simulation demo\n";
    // This guards the subtraction below: with shorter output the unsigned difference would wrap
    // and substr would throw instead of the test failing with a message.
    ASSERT_GE(capture.text().size(), line.size());
    EXPECT_EQ(capture.text().substr(capture.text().size() - line.size()), line);
    std::ifstream in(m_scratch / "selfTest" / "buckyball.xml", std::ios::binary);
    m_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_TRUE(m_simulation.readFromFile((m_scratch / "selfTest" / "buckyball.xml").string()));
  }
  OxManipulatorSystem const& system() const { return m_simulation.statedSystem().system(); }
  std::string m_text;
  OxSystemSimulation m_simulation;
};

// Position in the list is the identity of a body here: rods take indices 0 to 89 in edge order and
// the ground comes last at 90. The other tests index states and exclusions by these numbers.
TEST_F(BuckyballDemo, NinetyRodsThenTheGroundAllAtRest) {
  OxManipulatorSystem::ManipulatorVector const& manipulators = system().manipulators();
  ASSERT_EQ(manipulators.size(), 91u);
  for (unsigned int i = 0; i < 90; ++i) {
    EXPECT_EQ(manipulators[i].label(), "l-" + std::to_string(i));
    EXPECT_FALSE(manipulators[i].isFixedBase());
  }
  EXPECT_EQ(manipulators[90].label(), "ground-plane");
  EXPECT_TRUE(manipulators[90].isFixedBase());
  OxManipulatorSystemState const& state = m_simulation.statedSystem().state();
  ASSERT_EQ(state.velocityStates().size(), 91u);
  // A default-constructed velocity state stands for rest, and the comparison is exact, without a
  // tolerance.
  for (unsigned int i = 0; i < 91; ++i) EXPECT_TRUE(state.velocityStates()[i] == OxVelocityState()) << i;
  EXPECT_FALSE(m_simulation.positionControlSystem().isOn());
  EXPECT_TRUE(m_simulation.dynamicallySimulate());
  // The rods along the up axis get a frame too.
  EXPECT_EQ(m_text.find("nan"), std::string::npos);
}

TEST_F(BuckyballDemo, EveryRodLiesAlongItsEdgeOfTheTiltedFrame) {
  // Those along the up axis too, whose frame cannot be built on that axis.
  OxTruncatedIcosahedron const frame;
  OxOrientation const tilt(1.0, 0.5, 0.1, 0.0);
  // The lift along the second axis. The spring test writes it as 0.435; the difference in the last
  // digit is far below the 1e-12 tolerance.
  OxVector const centre(0.0, 0.43500000000000005, 0.0);
  // Half the length of a rod. The frame is scaled by 0.4, so an edge becomes 0.4 times
  // edgeLength() and each end lies 0.2 times edgeLength() from the middle.
  double const h = 0.2 * OxTruncatedIcosahedron::edgeLength();
  OxManipulatorSystemState const& state = m_simulation.statedSystem().state();
  for (unsigned int i = 0; i < 90; ++i) {
    SCOPED_TRACE(i);
    OxCoordinateSystemTransformation const& rod = state.positionStates()[i].coordSysXForm();
    // The rod's own x axis runs along the edge. Its -h end has to meet vertex 0 of the edge and
    // its +h end vertex 1, so a rod turned end for end fails even though it covers the same
    // segment.
    EXPECT_TRUE(
        (rod * OxVector(-h, 0.0, 0.0)).approxEq(centre + tilt * (0.4 * frame.edgeVertex(i, 0)), 1e-12));
    EXPECT_TRUE(
        (rod * OxVector(h, 0.0, 0.0)).approxEq(centre + tilt * (0.4 * frame.edgeVertex(i, 1)), 1e-12));
  }
}

TEST_F(BuckyballDemo, TwoSpringsPerVertexWhoseFramesCoincideAtRest) {
  OxLinkInteractionsVector const& interactions = system().linkInteractionsVector();
  // One collision force plus two springs for each of 60 vertices: 1 + 2 * 60 = 121.
  ASSERT_EQ(interactions.size(), 121u);
  EXPECT_NE(dynamic_cast<OxLinkCollisionForce const*>(&interactions[0]), nullptr);
  OxTruncatedIcosahedron const frame;
  OxManipulatorSystemState const& state = m_simulation.statedSystem().state();
  // The base link has index -2, which wraps to 4294967294 in the unsigned type that the spring's
  // link indices are compared in.
  unsigned int const base = static_cast<unsigned int>(-2);
  for (unsigned int v = 0; v < 60; ++v) {
    for (unsigned int j = 1; j <= 2; ++j) {
      SCOPED_TRACE("vertex " + std::to_string(v) + ", spring " + std::to_string(j));
      // Interaction 0 is the collision force, so the springs of vertex v sit at 1 + 2v and 2 + 2v:
      // vertex 0 has 1 and 2, vertex 59 has 119 and 120.
      auto const* spring =
          dynamic_cast<OxSpringAndDamperBetweenLinks const*>(&interactions[1 + 2 * v + (j - 1)]);
      ASSERT_NE(spring, nullptr);
      // Both springs of a vertex start at its first edge and lead to the second and third. The
      // latter two rods are therefore joined only through the first.
      EXPECT_EQ(spring->manipulatorOneIndex(), frame.vertexEdges(v)[0]);
      EXPECT_EQ(spring->manipulatorTwoIndex(), frame.vertexEdges(v)[j]);
      EXPECT_EQ(spring->linkOneIndex(), base);
      EXPECT_EQ(spring->linkTwoIndex(), base);
      // The rod's pose times the offset gives the attachment frame in world coordinates, where the
      // two ends of a spring can be compared.
      OxCoordinateSystemTransformation const one =
          state.positionStates()[spring->manipulatorOneIndex()].coordSysXForm() * spring->frameOffsetOne();
      OxCoordinateSystemTransformation const two =
          state.positionStates()[spring->manipulatorTwoIndex()].coordSysXForm() * spring->frameOffsetTwo();
      EXPECT_TRUE(one.translation().approxEq(two.translation(), 1e-12));
      EXPECT_TRUE(one.orientation().approxEq(two.orientation(), 1e-12));
      // The shared point is the scaled vertex, turned and lifted.
      EXPECT_NEAR((one.translation() - OxVector(0.0, 0.435, 0.0)).mag(), 0.4, 1e-12);
    }
  }
}

// The exclusion has to match the neighbour table exactly, so a missing pair and a surplus pair
// both fail. Each pair is asked in both orders because the answer must not depend on which rod is
// named first.
TEST_F(BuckyballDemo, RodsSharingAVertexAreExcludedBothWays) {
  OxTruncatedIcosahedron const frame;
  OxSystemCollisionExclusionMap const& exclusions = system().collisonExclusionMap();
  for (unsigned int e = 0; e < 90; ++e) {
    unsigned int excluded = 0;
    for (unsigned int other = 0; other < 90; ++other) {
      if (other == e) continue;
      bool const expected =
          std::count(frame.edgeNeighbors(e).begin(), frame.edgeNeighbors(e).end(), other) > 0;
      EXPECT_EQ(exclusions.isManipulatorCollisionExcluded(e, other), expected) << e << " " << other;
      EXPECT_EQ(exclusions.isManipulatorCollisionExcluded(other, e), expected) << other << " " << e;
      excluded += expected;
    }
    // Three edges meet at a vertex, so a rod has two neighbours at each of its two ends, 4 in all.
    EXPECT_EQ(excluded, 4u) << e;
    // Index 90 is the ground, which must stay in the collision tests or the rods could pass
    // through it.
    EXPECT_FALSE(exclusions.isManipulatorCollisionExcluded(e, 90));
  }
}

}  // namespace
