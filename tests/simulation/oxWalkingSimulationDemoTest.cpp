// The walking demo on a small stick model written into a scratch data
// folder: the written scene, and the models it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

char const* const theOutput = "vantorWalkingSimulation.xml.gz";

// The tests put a model into the data folder, run the builder and look for its output in the
// scratch directory's selfTest folder.
class WalkingSimulationDemo : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  // Stores the model under the folder and file name the demo reads, so it has to run before the
  // builder. A later call replaces the earlier model.
  void putModel(OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write("vantor", "stick_model.oxz",
                             OxDemoModelFixture::documentBytes(model, "stick_model.oxz")));
  }
  bool written() const { return std::filesystem::exists(m_scratch / "selfTest" / theOutput); }

  OxDemoDataFolder m_data;
};

/// The bounding volumes below the link's top shape, in fidelity order.
std::vector<OxShape const*> boundingVolumes(OxManipulatorLink const& link) {
  std::vector<OxShape const*> volumes;
  // The top shape itself is left out of the result. A link without shapes gives a null top and so
  // an empty list.
  OxShape const* top = link.shapeContainer().topElement();
  for (OxShape const* v = top ? top->lowerFidelityRepresentation() : nullptr; v;
       v = v->lowerFidelityRepresentation())
    volumes.push_back(v);
  return volumes;
}

TEST_F(WalkingSimulationDemo, WritesTheStickModelStandingAboveTheGround) {
  putModel(OxDemoModelFixture::vantorModel());
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildVANTORWalkingSimulation());
  // Three of the four refusal messages tested below begin with tabs, so output without a tab rules
  // those out.
  EXPECT_EQ(capture.text().find('\t'), std::string::npos) << capture.text();

  OxSystemSimulation scene;
  ASSERT_TRUE(scene.readFromFile((m_scratch / "selfTest" / theOutput).string()));
  OxManipulatorSystem const& system = scene.statedSystem().system();
  // The order matters for the rest of the test: index 0 is the walker, here and in the position
  // states, and index 1 is the ground.
  ASSERT_EQ(system.manipulators().size(), 2u);
  OxIndividualManipulator const& walker = system.manipulators()[0];
  OxIndividualManipulator const& ground = system.manipulators()[1];
  EXPECT_EQ(walker.label(), "pelvis");
  EXPECT_FALSE(walker.isFixedBase());
  EXPECT_EQ(ground.label(), "ground-plane");
  EXPECT_TRUE(ground.isFixedBase());
  EXPECT_EQ(ground.coordSysXForm().translation(), OxVector(0.0, 0.05, 0.0));
  EXPECT_EQ(system.environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
  EXPECT_EQ(system.linkInteractionsVector().size(), 1u);
  EXPECT_TRUE(scene.dynamicallySimulate());
  EXPECT_EQ(scene.timeStep(), 0.0006);

  OxPositionState const& posture = scene.statedSystem().state().positionStates()[0];
  ASSERT_EQ(posture.jointPositions().size(), 22u);
  // Only the first 12 values are listed. The language sets the other ten to zero, so joints 12 to
  // 21 are expected at exactly 0.
  double const expected[22] = {0.0,        -0.111701,  -2.21653,  -1.23046, 0.0,      0.020944,
                               -0.0235619, -0.0942478, 0.0698132, 0.178024, -1.15192, -0.150934};
  for (unsigned int i = 0; i < 22; ++i) EXPECT_EQ(posture.jointPositions()[i].value(), expected[i]) << i;
  OxOrientation turn;
  // Only the first angle is set, a turn of 45 degrees. The pose is compared with a tolerance
  // because the orientation is computed, whereas the joint values are compared exactly.
  turn.setFrom123Euler(M_PI / 4.0, 0.0, 0.0);
  EXPECT_TRUE(posture.coordSysXForm().translation().approxEq(OxVector(0.5, 1.0, 0.5), 1e-12));
  EXPECT_TRUE(posture.coordSysXForm().orientation().approxEq(turn, 1e-12));

  OxVelocityControlSystem const& velocity = scene.positionControlContainer().velocityControlSystem();
  // The descriptions are counted so that the checks inside the loops cannot pass merely because
  // there was nothing to visit.
  unsigned int descriptions = 0;
  for (unsigned int m = 0; m < velocity.controlDescriptionVectors().size(); ++m)
    for (unsigned int d = 0; d < velocity.controlDescriptionVectors()[m].size(); ++d, ++descriptions) {
      EXPECT_FALSE(velocity.controlDescriptionVectors()[m][d].isOn());
      EXPECT_FALSE(velocity.controlDescriptionVectors()[m][d].isFixedBase());
    }
  EXPECT_GT(descriptions, 0u);
  EXPECT_EQ(scene.positionControlSystem().collisionAvoidanceMode(), 0u);

  auto const* joints =
      dynamic_cast<OxJointControllerSystem const*>(scene.jointControllerSystemContainer().topElement());
  ASSERT_NE(joints, nullptr);
  ASSERT_GT(joints->variableManipulatorJointControllers().size(), 0u);
  // The cast is made on the element's address, so a controller of another type gives null and a
  // readable failure instead of an exception.
  auto const* first = dynamic_cast<OxFeedforwardManipulatorJointController const*>(
      &joints->variableManipulatorJointControllers()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isOn());
  EXPECT_TRUE(first->defaultJointController().isOn());

  // Describes the one bounding volume expected on a foot link: either a union of eight shapes,
  // whose left member is checked, or a single sphere.
  struct Pad {
    char const* link;
    bool union8;
    OxVector centre;
    double radius;
  };
  // The links with the shorter names carry the unions with radius 0.02, the longer ones single
  // spheres of 0.01. In the third row the centre's x and y are the other way round from the other
  // rows.
  Pad const pads[] = {{"link_0_0_0_0_0_0", true, OxVector(0.04, -0.015, 0.0), 0.02},
                      {"link_0_0_0_0_0_0_0", false, OxVector(0.04, -0.015, 0.0), 0.01},
                      {"link_1_0_0_0_0_0", true, OxVector(-0.015, 0.04, 0.0), 0.02},
                      {"link_1_0_0_0_0_0_0", false, OxVector(0.04, -0.015, 0.0), 0.01}};
  for (Pad const& p : pads) {
    SCOPED_TRACE(p.link);
    OxManipulatorLink const* link = walker.linkByIdentifier(p.link);
    ASSERT_NE(link, nullptr);
    std::vector<OxShape const*> const volumes = boundingVolumes(*link);
    ASSERT_EQ(volumes.size(), 1u);
    // For a union this cast gives null, and the pointer is then replaced by the union's left
    // member. The assertion after the branch covers both routes.
    OxSphere const* sphere = dynamic_cast<OxSphere const*>(volumes[0]);
    if (p.union8) {
      auto const* pad = dynamic_cast<OxExtentUnion const*>(volumes[0]);
      ASSERT_NE(pad, nullptr);
      EXPECT_EQ(pad->numShapesInUnion(), 8u);
      sphere = dynamic_cast<OxSphere const*>(pad->left());
    }
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->center(), p.centre);
    EXPECT_EQ(sphere->radius(), p.radius);
  }
}

TEST_F(WalkingSimulationDemo, RefusesAMissingOrIncompleteModel) {
  struct Case {
    char const* name;
    bool put;
    // Not used when put is false, since no file is then written to the data folder.
    OxSystemSimulation model;
    char const* message;
  };
  // The missing row has to stay first: putModel leaves its file behind, so after any other row the
  // model would no longer be missing.
  Case const cases[] = {
      {"missing", false, OxSystemSimulation(), "Could not open VANTOR  model, check path: stick_model.oxz\n"},
      {"no manipulator", true, OxDemoModelFixture::emptyModel(),
       "\t\tThe VANTOR model holds no manipulator\n"},
      {"no padded link", true, OxDemoModelFixture::tamselModel(),
       "\t\tThe VANTOR model has no link link_0_0_0_0_0_0\n"},
      {"21 joints", true, OxDemoModelFixture::vantorModel(7),
       "\t\tThe VANTOR model: expected 22 joints, got 21\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.put) putModel(c.model);
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildVANTORWalkingSimulation());
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // No row may write a scene, so a file found here was left by this row's refusal or by an
    // earlier one.
    EXPECT_FALSE(written());
  }
}

TEST_F(WalkingSimulationDemo, AFailedWriteIsAFailure) {
  // The model is the one the first test accepts, so the failure comes from the output and not from
  // the model.
  putModel(OxDemoModelFixture::vantorModel());
  // This removes only an empty directory, which it still is because nothing has been written. The
  // builder then has no folder to write into.
  std::filesystem::remove(m_scratch / "selfTest");
  EXPECT_FALSE(OxTestSimulationBuilder::buildVANTORWalkingSimulation());
}

}  // namespace
