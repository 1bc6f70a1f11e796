/*
 * Loads a simulation from three sources through the same call: a simulation document, a bare
 * manipulator system document and a 3ds mesh file. The first test writes all three from known data
 * and compares what comes back, the second feeds in files that cannot load. The manipulator count
 * serves both as the sign of a full load and as the sign that nothing was added.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "loader/oxAllLoader.h"
#include "manipulator/oxManipTokens.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/convertSimulation/oxConvertSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxConvertSimTest::chain;
using OxConvertSimTest::documentOf;

unsigned int manipulatorCount(OxSystemSimulation const& simulation) {
  return simulation.statedSystem().system().manipulators().size();
}

class OxAllLoaderTest : public OxSelfTestScratch {};

TEST_F(OxAllLoaderTest, LoadsSimulationAndSystemDocumentsAnd3dsFiles) {
  OxVisualizableStatedSystem const document = documentOf({chain(5), chain(2, "b")});
  OxSystemSimulation written;
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(document, written);
  written.setTimeStep(0.02);  // kept from the document, not set by an expansion
  ASSERT_TRUE(written.writeToFile("sim.oxz", OxSim::OxSimulationToken));
  ASSERT_TRUE(document.statedSystem().system().writeToFile("system.xml", OxManip::OxManipulatorSystemToken));
  ASSERT_TRUE(OxConvertSimTest::writeBytes("tetra.3ds", OxConvertSimTest::tetrahedron3ds()));

  OxSystemSimulation fromSimulation;
  ASSERT_TRUE(OxAllLoader().loadSimulationFromFile(fromSimulation, "sim.oxz"));
  // The 3ds load below ends with 0.008, so finding 0.02 here shows that the step was read from the
  // document.
  EXPECT_EQ(fromSimulation.timeStep(), 0.02);
  EXPECT_EQ(manipulatorCount(fromSimulation), 2u);

  OxSystemSimulation fromSystem;
  ASSERT_TRUE(OxAllLoader().loadSimulationFromFile(fromSystem, "system.xml"));
  ASSERT_EQ(manipulatorCount(fromSystem), 2u);
  EXPECT_EQ(fromSystem.statedSystem().system().manipulators()[0].jointDof(), 5u);
  // The system document was written from the manipulators alone, so the control system for both
  // has to be built during the load.
  EXPECT_EQ(fromSystem.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(), 2u);

  OxSystemSimulation from3ds;
  ASSERT_TRUE(OxAllLoader().loadSimulationFromFile(from3ds, "tetra.3ds"));
  EXPECT_GE(manipulatorCount(from3ds), 1u);
  EXPECT_EQ(from3ds.timeStep(), 0.008);
}

TEST_F(OxAllLoaderTest, FilesThatDoNotLoadGiveFalse) {
  ASSERT_TRUE(OxConvertSimTest::writeBytes("empty.xml", ""));
  ASSERT_TRUE(OxConvertSimTest::writeBytes("bad.3ds", "not a 3DS file"));
  for (char const* name : {"missing.oxz", "empty.xml", "bad.3ds"}) {
    SCOPED_TRACE(name);
    // A fresh simulation for each name makes the count of 0 show that the failed load added no
    // manipulator.
    OxSystemSimulation simulation;
    EXPECT_FALSE(OxAllLoader().loadSimulationFromFile(simulation, name));
    EXPECT_EQ(manipulatorCount(simulation), 0u);
  }
}

}  // namespace
