/*
 * Checks the sample hexapod document in two ways. The first test writes the simulation made by
 * hexapodSimulation(), compares it with the committed file as raw text, then reads the committed
 * file back and compares the position control as an object. The second takes the control out of
 * the file and steps a separate converter against it. Both rely on the fixture to select the data
 * directory first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "manipulator/state/oxManipActiveState.h"
#include "simulation/oxSimTokens.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/support/oxSourceDataDirectory.h"
#include "tests/walking/oxHexapodSimulation.h"

// The hexapod simulation of the data folder: the committed file is what the
// builder makes, and its walking position control drives the gait.

namespace {

using namespace OxHexapodTest;

// Binary mode keeps line endings as they are on disk, so the comparison is by byte. A file that
// cannot be opened gives an empty string, not an error.
std::string contents(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class OxHexapodSimulationFile : public ::testing::Test {
protected:
  // Runs before each test, because hexapodSimulationFile() asks for the data directory at the time
  // of the call.
  void SetUp() override { oxUseSourceDataDirectory(); }
};

TEST_F(OxHexapodSimulationFile, IsWhatTheBuilderMakes) {
  // The builder's document, written under the same name, is the committed
  // file byte for byte.
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  ASSERT_TRUE(hexapodSimulation().writeToFile("hexapod.xml", OxSim::OxSimulationToken));
  std::string const built = contents("hexapod.xml");
  std::string const committed = contents(hexapodSimulationFile());
  if (built != committed) {
    // The document to commit when the builder changed on purpose.
    std::filesystem::copy_file("hexapod.xml", std::string(OX_TEST_BINARY_DIR) + "/hexapod.xml",
                               std::filesystem::copy_options::overwrite_existing);
    // This failure does not end the test, so the committed file is still read and checked below.
    ADD_FAILURE() << "data/norix/walking/hexapod.xml differs from the builder's, written to "
                  << OX_TEST_BINARY_DIR;
  }
  OxSystemSimulation read;
  ASSERT_TRUE(read.readFromFile(hexapodSimulationFile()));
  // Binding the element to a reference lets typeid report its dynamic type.
  auto const& held = *read.positionControlContainer().element();
  ASSERT_EQ(typeid(held), typeid(OxPositionControlSystemWithConverter));
  EXPECT_TRUE(held.equality(hexapodSimulation().positionControlContainer().element()));
}

TEST_F(OxHexapodSimulationFile, DrivesTheConverterOfTheSelfTest) {
  OxSystemSimulation simulation;
  ASSERT_TRUE(simulation.readFromFile(hexapodSimulationFile()));
  // clone() returns the common base pointer, hence the cast; the unique_ptr owns the copy.
  std::unique_ptr<OxPositionControlSystem> control(
      static_cast<OxPositionControlSystem*>(simulation.positionControlSystem().clone()));
  ASSERT_NE(control->statedSystem(), nullptr);
  OxIndividualManipulator const& manipulator = control->statedSystem()->system().manipulators()[0];
  OxHexapodEndEffectorPlacementConverter converter = OxHexapodEndEffectorPlacementConverter::testObject();
  OxPointEndEffector point;
  point.setLinkIdentifier("base");
  OxEndEffectorSet input;
  input.addEndEffector(point);
  converter.setEndEffectorSet(input);
  OxManipulatorActiveState& state = control->velocityControlSystem().activeStates()[0];
  OxCoordinateSystemTransformation body;
  point.calculatePlacement(manipulator, state, body);
  OxManipulatorEndEffectorPlacement request, output;
  request.addOffsetTransformation(OxCoordinateSystemTransformation(body.translation() + OxVector(0.5, 0, 0)));
  for (unsigned int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    // Fetched anew on each pass, since the converter receives the control by mutable reference.
    OxManipulatorActiveState& current = control->velocityControlSystem().activeStates()[0];
    EXPECT_TRUE(
        converter.convertEndEffectorPlacement(0.1 * k, manipulator, *control, current, request, output));
  }
  EXPECT_FALSE(converter.isCycleCompleted());  // 25 footsteps: a 2 s swing under way
  // Six feet and the body.
  EXPECT_EQ(output.size(), 7u);
}

}  // namespace
