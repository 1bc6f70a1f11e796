// The Pelmar arm above a ground box and the OSKA arm beside a free capsule,
// simulated dynamically: on small stand-in arms written into a temporary
// data folder, without them, and with arms too short for their pairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// The demos' output is expected in the selfTest folder under the scratch folder, and their models
// come from m_data. A test that puts no model there runs the demos without one.
class ArmDynamicsDemos : public OxSelfTestScratch {
protected:
  // The base class goes first because create_directory makes only the last level of a path, so
  // m_scratch has to exist by then. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  // Writing the same folder and file again replaces the model, which the last test uses. A failed
  // ASSERT leaves only this helper; the test is marked as failed but goes on.
  void put(std::string const& folder, std::string const& file, OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write(folder, file, OxDemoModelFixture::documentBytes(model, file)));
  }
  OxDemoDataFolder m_data;
};

// Keeps only the lines that begin with a tab, which is how the demos' own messages start, so other
// output does not disturb the comparison: "\tA\nnote\n\tB" becomes "\tA\n\tB".
std::string demoLines(Ox::PrintCapture const& capture) {
  std::string const text = capture.text();
  std::string lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // Without the check for npos, adding one would wrap to 0 and the loop would start over for
    // ever on text that lacks a final newline.
    end = end == std::string::npos ? text.size() : end + 1;
    if (text[from] == '\t') lines += text.substr(from, end - from);
    from = end;
  }
  return lines;
}

OxIndividualManipulator const& manipulator(OxSystemSimulation const& s, unsigned int i) {
  return s.statedSystem().system().manipulators()[i];
}

/// The pairs of the arm's links (base included) checked for collisions.
std::vector<std::string> checkedPairs(OxIndividualManipulator const& arm) {
  // The base comes first and the links follow by index. This order fixes both the order of the
  // pairs and which label stands before the slash, so the expected lists must keep to it.
  std::vector<std::string> labels{arm.label()};
  for (unsigned int i = 0; i < arm.jointDof(); ++i) labels.push_back(arm.linkByIndex(i)->label());
  std::vector<std::string> pairs;
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      // Reset for each pair, so an earlier answer cannot carry over. A pair is listed only if the
      // lookup succeeds and also reports it as checked.
      bool checked = false;
      if (arm.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], checked) &&
          checked)
        pairs.push_back(labels[a] + "/" + labels[b]);
    }
  return pairs;
}

/// What both demos share: two bodies joined by one contact interaction
/// under y-up gravity, simulated dynamically at 0.002 s, the view moved.
void expectSharedScene(OxSystemSimulation const& s, bool armSimulated) {
  OxManipulatorSystem const& system = s.statedSystem().system();
  // ASSERT, because the lines below index both manipulators.
  ASSERT_EQ(system.manipulators().size(), 2u);
  EXPECT_TRUE(manipulator(s, 0).isFixedBase());
  EXPECT_EQ(system.linkInteractionsVector().size(), 1u);
  EXPECT_TRUE(system.environment().upGravityVector() == OxVector(0.0, 9.8, 0.0));
  EXPECT_TRUE(s.dynamicallySimulate());
  auto const& simulators = s.dynamicSimulatorSystem().dynamicSimulators();
  ASSERT_EQ(simulators.size(), 2u);
  // Exactly one of the two bodies is simulated: the arm at index 0 if armSimulated is true,
  // otherwise the body at index 1.
  EXPECT_EQ(simulators[0].isOn(), armSimulated);
  EXPECT_EQ(simulators[1].isOn(), !armSimulated);
  for (unsigned int i = 0; i < simulators.size(); ++i) EXPECT_EQ(simulators[i].timeStep(), 0.002);
  OxPovParameters const& pov = s.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint() == OxVector(0.0, 1.0, 5.0));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0.0, 0.5, 0.0));
}

// No model is put into the data folder, so each demo must stop right after its load fails: two
// lines of output, false as the result and no file left behind.
TEST_F(ArmDynamicsDemos, WithoutTheModelsNothingIsWrittenAndTheResultIsFalse) {
  struct Case {
    bool (*run)();
    char const* lines;
  };
  Case const cases[] = {
      {&OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo,
       "\tCreate Pelmar demo with dynamic simulation\n\tCouldn't load Pelmar\n"},
      {&OxTestSimulationBuilder::buildOskaDynamicSimulationDemo,
       "\tCreate OSKA demo with collision avoidance region\n\tCouldn't load OSKA\n"},
  };
  for (Case const& c : cases) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.run());
    EXPECT_EQ(demoLines(capture), c.lines);
  }
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

TEST_F(ArmDynamicsDemos, ThePelmarArmIsSimulatedAboveTheGround) {
  // Six links are the fewest this demo accepts, as the pairs it sets up reach link-5.
  put("pelmar", "pelmar.oxz", OxDemoModelFixture::chainArmModel("pelmar", 6));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo());
  EXPECT_EQ(
      demoLines(capture),
      "\tCreate Pelmar demo with dynamic simulation\n\t Pelmar Loaded\n\t\tWrite XML File for Pelmar Demo\n"
      "\t\tRead File\n");
  // The checks run on a scene read back from the written file, so they cover what was saved and
  // not just what was built in memory.
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, "pelmarDynamicSimulation.xml.gz"));
  expectSharedScene(s, true);
  OxIndividualManipulator const& arm = manipulator(s, 0);
  EXPECT_EQ(arm.label(), "base");
  // The base is checked against each link except link-0, the one next to it, and no pair of two
  // links is checked.
  EXPECT_EQ(checkedPairs(arm), (std::vector<std::string>{"base/link-1", "base/link-2", "base/link-3",
                                                         "base/link-4", "base/link-5"}));
  ASSERT_NE(arm.shapeContainer().topElement(), nullptr);
  EXPECT_NE(arm.shapeContainer().topElement()->lowerFidelityRepresentation(), nullptr);
  OxIndividualManipulator const& ground = manipulator(s, 1);
  EXPECT_EQ(ground.label(), "ground");
  EXPECT_TRUE(ground.isFixedBase());
  // The cast gives null for any other kind of shape, so the ASSERT must come before the extents
  // are read.
  auto const* box = dynamic_cast<OxBox const*>(ground.shapeContainer().topElement());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->extents() == OxVector(10.0, 0.1, 10.0));
  EXPECT_TRUE(s.statedSystem().state().positionStates()[1].coordSysXForm().translation() ==
              OxVector(0.0, -0.4, 0.0));
  EXPECT_TRUE(s.visualizationParameters().renderParameters().backgroundColor() ==
              OxColor(0.4, 0.5, 0.7, 1.0));
}

TEST_F(ArmDynamicsDemos, TheOskaArmKeepsItsControlBesideAFallingCapsule) {
  // Kept in a variable because its control descriptions are compared with those of the finished
  // demo further down.
  OxSystemSimulation const model = OxDemoModelFixture::chainArmModel("oska", 7);
  put("oska", "oska.xml.gz", model);
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildOskaDynamicSimulationDemo());
  EXPECT_EQ(demoLines(capture),
            "\tCreate OSKA demo with collision avoidance region\n\t\tOSKA Loaded\n"
            "\t\tWrite XML File for OSKA Demo\n\t\tRead File\n");
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, "oskaDynamicSimulation.xml.gz"));
  // Here the arm's simulator is off and the capsule's is on, the reverse of the Pelmar scene.
  expectSharedScene(s, false);
  // Two by two pairs: the base and link 0, each against links 5 and 6. Link 6 is the seventh link,
  // which is why the demo needs seven.
  EXPECT_EQ(checkedPairs(manipulator(s, 0)),
            (std::vector<std::string>{"oska/oska_link5", "oska/oska_link6", "oska_link0/oska_link5",
                                      "oska_link0/oska_link6"}));
  OxIndividualManipulator const& capsule = manipulator(s, 1);
  EXPECT_EQ(capsule.label(), "capsuleManip");
  EXPECT_FALSE(capsule.isFixedBase());
  auto const* shape = dynamic_cast<OxCapsule const*>(capsule.shapeContainer().topElement());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->radius(), 0.06);
  EXPECT_NEAR(capsule.massProperties().mass(), 45.0, 1e-9);
  EXPECT_EQ(s.positionControlSystem().timeStep(), 0.008);

  // The loaded descriptions, and one more for the capsule, switched off.
  auto const& loaded = model.positionControlSystem().velocityControlSystem().controlDescriptionVectors();
  auto const& lists = s.positionControlSystem().velocityControlSystem().controlDescriptionVectors();
  // One list more than was loaded, and the capsule's is the last. The ASSERTs on both sizes guard
  // the indexing that follows.
  ASSERT_EQ(lists.size(), loaded.size() + 1);
  EXPECT_EQ(lists[0].size(), loaded[0].size());
  ASSERT_EQ(lists[lists.size() - 1].size(), 1u);
  // With its only description switched off nothing steers the capsule, so it is left to the
  // dynamics.
  EXPECT_FALSE(lists[lists.size() - 1][0].isOn());
  EXPECT_FALSE(lists[lists.size() - 1][0].isFixedBase());
}

// Each arm is one link short of what its demo needs. The model loads, and the demo then has to
// stop at its own check of the links, before it writes a file.
TEST_F(ArmDynamicsDemos, ArmsTooShortForTheirPairsStopTheDemos) {
  put("pelmar", "pelmar.oxz", OxDemoModelFixture::chainArmModel("pelmar", 5));
  put("oska", "oska.xml.gz", OxDemoModelFixture::chainArmModel("oska", 6));
  struct Case {
    bool (*run)();
    char const* message;
  };
  Case const cases[] = {
      {&OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo,
       "\t Pelmar Loaded\n\t\tThe Pelmar arm has 5 links, the demo needs 6\n"},
      {&OxTestSimulationBuilder::buildOskaDynamicSimulationDemo,
       "\t\tOSKA Loaded\n\t\tThe OSKA arm has 6 links, the demo needs 7\n"},
  };
  for (Case const& c : cases) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.run());
    // Searches for the message instead of comparing all lines, since the line announcing the demo
    // comes before it.
    EXPECT_NE(demoLines(capture).find(c.message), std::string::npos) << capture.text();
  }
  // Replaces the short arm with a model that loads but holds no manipulator, a case with its own
  // message, different from that of a failed load.
  put("oska", "oska.xml.gz", OxDemoModelFixture::emptyModel());
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildOskaDynamicSimulationDemo());
  EXPECT_NE(demoLines(capture).find("\t\tThe OSKA model holds no manipulator\n"), std::string::npos);
  // Checked once at the end, for all three failed runs together.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
