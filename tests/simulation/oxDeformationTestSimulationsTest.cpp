// The deformation, tissue-marking and cutting test simulations of
// the builder: the data-free deformation scene, the scenes built from model
// files written into a scratch data folder, and every builder's answer to a
// missing or unusable model.
#include <gtest/gtest.h>

#include <string>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoModelFixturesHosts.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Pointer to a builder method, so that a table of cases can name the scene to build and the loop
// can call it as (builder.*c.build)().
typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();

// Returns false, without failing the test, for another kind of controller system, a controller
// count other than one or another controller type. That lets the cutting test use it to show that
// its scene has different joint controllers.
bool joinsTestObject2(OxSystemSimulation const& s) {
  auto const* system =
      dynamic_cast<OxJointControllerSystem const*>(s.jointControllerSystemContainer().topElement());
  if (!system || system->variableManipulatorJointControllers().size() != 1) return false;
  auto const* joints = dynamic_cast<OxFeedforwardManipulatorJointController const*>(
      &system->variableManipulatorJointControllers()[0]);
  return joints && *joints == OxFeedforwardManipulatorJointController::testObject2();
}

// Checks the values the deformation and cutting scenes have in common. Simulator 0 belongs to the
// tool or arm and simulator 1 to the host; just the first varies, and toolSimulated says whether
// it is on. A failed ASSERT leaves this helper but not the test that called it.
void expectCommonFrame(OxSystemSimulation const& s, bool toolSimulated) {
  EXPECT_TRUE(s.dynamicallySimulate());
  OxDynamicSimulatorSystem const& simulators = s.dynamicSimulatorSystem();
  EXPECT_TRUE(simulators.performDeformationProcessing());
  // The doubles here are compared exactly, so the builder has to store these very literals and not
  // values computed to nearly the same result.
  EXPECT_EQ(simulators.dynamicSystemTimeStep(), 0.007);
  // Has to stop the helper on a wrong count, since the lines below index entries 0 and 1.
  ASSERT_EQ(simulators.dynamicSimulators().size(), 2u);
  EXPECT_EQ(simulators.dynamicSimulators()[0].isOn(), toolSimulated);
  EXPECT_TRUE(simulators.dynamicSimulators()[1].isOn());
  EXPECT_EQ(simulators.dynamicSimulators()[1].timeStep(), 0.004);
  OxPovParameters const& pov = s.visualizationParameters().povParameters();
  EXPECT_EQ(pov.eyepoint(), OxVector(0, -0.3033, 3.05));
  EXPECT_EQ(pov.centerOfInterest(), OxVector(0, 0.3033, 1.25));
  EXPECT_EQ(pov.fieldOfView(), 0.92729);
}

/// The arm's description: a point and a frame 0.25 along z on its leaves;
/// the host's: switched off.
void expectArmControl(OxSystemSimulation const& s) {
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 2u);
  OxIndividualVelocityControlDescription const& arm = velocity.activeControlDescription(0);
  EXPECT_TRUE(arm.isOn());
  EXPECT_TRUE(arm.isFixedBase());
  // Both end effectors are indexed below, and their order counts: the point comes first, the frame
  // second.
  ASSERT_EQ(arm.endEffectorSet().size(), 2u);
  auto const* point = dynamic_cast<OxPointEndEffector const*>(&arm.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->point(), OxVector(0, 0, 0.25));
  EXPECT_TRUE(dynamic_cast<OxFrameEndEffector const*>(&arm.endEffectorSet().endEffectors()[1]) != nullptr);
  // The host's own description is off while the position control as a whole, checked next, stays
  // on.
  EXPECT_FALSE(velocity.activeControlDescription(1).isOn());
  EXPECT_TRUE(s.positionControlSystem().isOn());
}

TEST(DeformationTestSimulations, DataFreeSceneDeformsTheSampleSphere) {
  OxTestSimulationBuilder builder;
  // Copied by value because the builder hands out a pointer to one simulation that later builds
  // overwrite; a reference would compare the scene with itself.
  OxSystemSimulation const first = *builder.testSimulationDeformation();
  // Builds an unrelated scene in between, so that settings left over from it would show up as a
  // difference in the rebuilt deformation scene.
  builder.testCollisionReasoning();
  EXPECT_TRUE(*builder.testSimulationDeformation() == first);
  EXPECT_TRUE(joinsTestObject2(first));
  expectCommonFrame(first, false);
  expectArmControl(first);
  // With an empty material map, no processor is chosen by surface pair in this scene, unlike in
  // the scenes built from model files.
  EXPECT_EQ(first.dynamicSimulatorSystem().deformationProcessorMaterialMap().size(), 0u);
  OxManipulatorSystem const& system = first.statedSystem().system();
  ASSERT_EQ(system.numberOfManipulators(), 2u);
  EXPECT_TRUE(system.manipulators()[1].isFixedBase());
  EXPECT_TRUE(first.statedSystem().state() == OxStatedSystem::testSphereWithArm().state());

  // The complete scene also has to survive a round trip through its document.
  std::string text;
  ASSERT_TRUE(first.writeToBuffer(text, OxSim::OxSimulationToken));
  OxSystemSimulation back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == first);
}

/// The one processor of the material map under (host, tool).
OxBaseDeformationProcessor const* processorFor(OxSystemSimulation const& s, std::string const& host,
                                               std::string const& tool) {
  // The map is nested: the host's surface name leads to an inner map, the tool's surface name to a
  // container. Each level must hold exactly one entry, so an extra processor gives null just as a
  // missing one does. An empty container gives null too. The result points into the simulation
  // passed in and is valid only as long as that lives.
  OxDeformationMaterialMap const& map = s.dynamicSimulatorSystem().deformationProcessorMaterialMap();
  if (map.size() != 1) return nullptr;
  OxDeformationProcessorInnerMap const* byTool = map.lookupPointer(OxXmlBasicType<std::string>(host));
  if (!byTool || byTool->size() != 1) return nullptr;
  OxDeformationProcessorContainer const* container = byTool->lookupPointer(OxXmlBasicType<std::string>(tool));
  return container ? container->topElement() : nullptr;
}

/// The host took the model's surface "0" under its own name.
void expectHost(OxSystemSimulation const& s, std::string const& surface) {
  // The host is manipulator 1; the tool or arm comes before it at 0.
  OxIndividualManipulator const& host = s.statedSystem().system().manipulators()[1];
  EXPECT_TRUE(host.isFixedBase());
  EXPECT_TRUE(host.deformable());
  auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(host.shapeContainer().topElement());
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->deformable());
  EXPECT_TRUE(mesh->isConvex());
  EXPECT_EQ(mesh->surfaceProperty(), surface);
  // The data map has to be found under both the new name and the original "0", with equal content.
  // Renaming the surface without keeping "0" would fail the second lookup.
  OxDataMap const *named = nullptr, *original = nullptr;
  ASSERT_TRUE(mesh->lookup(surface, named));
  ASSERT_TRUE(mesh->lookup("0", original));
  EXPECT_TRUE(*named == *original);
  EXPECT_NE(mesh->lowerFidelityRepresentation(), nullptr);
}

// The test framework makes a new fixture object for each test, so the tests don't share m_data.
// When SetUp fails its ASSERT, the test body is not run, and so no builder works without a folder.
class HostModelScenes : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_FALSE(m_data.path().empty()); }
  OxHostModelDataFolder m_data;
};

// Runs both arm scenes through the same checks. They differ in the model file, the host's surface
// name, the radius of influence (0.5 for the sphere, 0.05 for the torso) and the text printed
// while building.
TEST_F(HostModelScenes, ArmPressesIntoTheTexturedSphereAndTheTorso) {
  struct Case {
    char const* name;
    char const* file;
    Builder build;
    char const* surface;
    double radius;
    std::string message;
  };
  Case const cases[] = {
      {"textured sphere", "sphereWithMap.3ds",
       &OxTestSimulationBuilder::testSimulationDeformationWithTexturedSphere, "sphere-surface", 0.5, ""},
      {"torso", "skinTorso.3ds", &OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso,
       "torso-surface", 0.05, OxHostModelDataFolder::tetrahedronMeanLine()}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The model has to be on disk before the build, because the builder reads it then.
    ASSERT_TRUE(m_data.writeHostMesh(c.file, {}));
    OxTestSimulationBuilder builder;
    Ox::PrintCapture capture;
    // A copy again, since the second build below writes into the same simulation of the builder.
    OxSystemSimulation const scene = *(builder.*c.build)();
    // The control of the switched-off host reports its missing Jacobian.
    std::string const text = capture.text();
    // For the sphere the message is empty, so this compares two empty strings and passes. For the
    // torso the captured text has to begin with the mean line.
    EXPECT_EQ(text.substr(0, c.message.size()), c.message);
    // The search starts behind the expected message, so a position line that is part of it doesn't
    // count. A later one fails in the torso case, and in the sphere case one at any place does.
    EXPECT_EQ(text.find("Torso Position", c.message.size()), std::string::npos) << text;
    EXPECT_EQ(text.find("Could not open"), std::string::npos) << text;
    EXPECT_TRUE(*(builder.*c.build)() == scene);
    EXPECT_TRUE(joinsTestObject2(scene));
    expectCommonFrame(scene, true);
    expectArmControl(scene);
    expectHost(scene, c.surface);
    auto const* processor =
        dynamic_cast<OxRadiusOfInfluenceDeformationProcessor const*>(processorFor(scene, c.surface, "metal"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->defaultRadiusOfInfluence(), c.radius);
    EXPECT_TRUE(processor->activateTextureMarking());

    OxManipulatorSystemState const& state = scene.statedSystem().state();
    EXPECT_EQ(state.positionStates()[0].coordSysXForm().translation(), OxVector(-1.25, 1.0, 0.0));
    // Guards the access to index 11 below. First and last joint are checked as samples, which
    // catches a list that is shifted or cut short.
    ASSERT_EQ(state.positionStates()[0].jointPositions().size(), 12u);
    EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(), 0.503881);
    EXPECT_EQ(state.positionStates()[0].jointPositions()[11].value(), 0.299118);
    EXPECT_EQ(state.velocityStates()[0].jointVelocities()[5].value(), 0.0);
  }
  OxTestSimulationBuilder builder;
  // The torso file written in the last pass of the loop is still in the data folder, and this
  // build relies on it. The reference points into the builder's simulation, so the builder must
  // outlive it and must not build again before the checks.
  OxPositionState const& torso =
      builder.testSimulationTissueMarkingWithTorso()->statedSystem().state().positionStates()[1];
  // The translation may be off by rounding, hence the tolerance, while the orientation below is
  // compared exactly. The middle angle there is -70 * pi / 180, written out in full.
  EXPECT_TRUE(torso.coordSysXForm().translation().approxEq(OxVector(-0.2, 0.7, 0.7), 1e-15));
  OxOrientation tilted;
  tilted.setFrom123Euler(0.0, -1.2217304763960306, 0.0);
  EXPECT_TRUE(torso.coordSysXForm().orientation() == tilted);
}

// The cutting scene keeps the common frame but has its own joint controllers, control settings and
// processor kind.
TEST_F(HostModelScenes, ToolSphereCutsThePlateUnderTheExpandersJointControllers) {
  ASSERT_TRUE(m_data.writeHostMesh("bendedPlate.3DS", {}));
  OxTestSimulationBuilder builder;
  // A reference is enough here because the builder isn't asked for a second scene.
  OxSystemSimulation const& scene = *builder.testSimulationCutting();
  EXPECT_FALSE(joinsTestObject2(scene));
  // Together with the check above this shows that the scene has a different controller system, and
  // not simply none.
  EXPECT_TRUE(scene.jointControllerSystemContainer().topElement() != nullptr);
  expectCommonFrame(scene, false);
  expectHost(scene, "plate-surface");
  EXPECT_EQ(scene.statedSystem().system().manipulators()[0].label(), "tool");
  auto const* cutting = dynamic_cast<OxCuttingProcessor const*>(processorFor(scene, "plate-surface", "red"));
  ASSERT_NE(cutting, nullptr);
  EXPECT_EQ(cutting->defaultCutOpeningDistance(), 0.1);

  OxPositionControlSystem const& control = scene.positionControlSystem();
  EXPECT_EQ(control.timeStep(), 0.008);
  EXPECT_EQ(control.maxIterations(), 16u);
  OxVelocityControlSystem const& velocity = control.velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 2u);
  // The roles of the bases are fixed here: the tool at 0 is free to move, the plate at 1 is held.
  EXPECT_FALSE(velocity.activeControlDescription(0).isFixedBase());
  EXPECT_TRUE(velocity.activeControlDescription(1).isFixedBase());
  // The end effector names its link by label, so this has to match the manipulator label "tool"
  // checked above.
  EXPECT_EQ(velocity.activeControlDescription(0).endEffectorSet().endEffectors()[0].linkIdentifier(), "tool");
  OxManipulatorSystemState const& state = scene.statedSystem().state();
  // The tool starts at rest: its general velocity equals a default-constructed motion.
  EXPECT_EQ(state.velocityStates()[0].generalVelocity(), OxGeneralMotion());
}

// Leaves one part out of the torso model at a time and checks what the builder prints and, where
// it reports an error, that the scene is reset.
TEST_F(HostModelScenes, UnusableMeshesLeaveTheSimulationReset) {
  struct Case {
    char const* name;
    OxHostModelDataFolder::Mesh mesh;
    std::string message;
  };
  // The three flags stand for material, points and object in that order, as the case names show:
  // {false, true, true} is the mesh without a material.
  Case const cases[] = {{"no material: no surface \"0\"",
                         {false, true, true},
                         "OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso(): the model's mesh "
                         "has no surface \"0\".\n"},
                        {"no object: no mesh",
                         {true, true, false},
                         "OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso(): the model's base "
                         "link has no mesh.\n"},
                        {"no points: no torso line", {true, false, true}, ""}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(m_data.writeHostMesh("skinTorso.3ds", c.mesh));
    OxTestSimulationBuilder builder;
    // Fills the builder with a complete scene first. Without it, the comparison with the null
    // object could pass merely because nothing had been built yet.
    builder.testSimulationDeformation();
    Ox::PrintCapture capture;
    OxSystemSimulation const& scene = *builder.testSimulationTissueMarkingWithTorso();
    // An empty message is found at position 0 of any text, so the case without points rests on the
    // check for the position line that follows.
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("Torso Position"), std::string::npos) << capture.text();
    // The case without points prints no error, and its resulting scene is left unchecked.
    if (!c.message.empty()) {
      EXPECT_TRUE(scene == OxSystemSimulation::nullObject());
    }
  }
}

// With no model in the data folder, the deformation, marking and cutting builders reset the
// simulation, while the humanoid builders leave the scene built before untouched. The flag resets
// tells the two groups apart.
TEST(TestSimulationModels, MissingModelsAreReportedAndNothingIsUsed) {
  OxHostModelDataFolder empty;
  ASSERT_FALSE(empty.path().empty());
  struct Case {
    char const* name;
    Builder build;
    std::string message;
    bool resets;
  };
  Case const cases[] = {
      {"textured sphere", &OxTestSimulationBuilder::testSimulationDeformationWithTexturedSphere,
       "Could not open sphere model, check path: \n", true},
      {"torso", &OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso,
       "Could not open torso model, check path: \n", true},
      {"cutting", &OxTestSimulationBuilder::testSimulationCutting, "Could not open spher model, check path\n",
       true},
      {"humanoid with fingers", &OxTestSimulationBuilder::testSimulationHalvikWithFingers,
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(): could not open file .\n", false},
      {"humanoid avoiding collisions", &OxTestSimulationBuilder::testSimulationHalvikWithCollisionAvoidance,
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(): could not open file .\n", false},
      {"humanoid among bodies", &OxTestSimulationBuilder::testSimulationHalvikWithEnvCollisionAvoidance,
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(): could not open file .\n", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    // Kept by value, as the state to compare with once the failing build has run on the same
    // builder.
    OxSystemSimulation const before = *builder.testSimulationDeformation();
    Ox::PrintCapture capture;
    OxSystemSimulation const* const result = (builder.*c.build)();
    // The second call shows that a failing build still returns the same simulation object. It also
    // prints its messages again, so the captured text holds the output of two builds, and just its
    // end is compared below.
    EXPECT_EQ(result, (builder.*c.build)());
    std::string const text = capture.text();
    // The sizes are unsigned, so a text shorter than the message would make the subtraction wrap
    // around and substr throw.
    ASSERT_GE(text.size(), c.message.size()) << text;
    EXPECT_EQ(text.substr(text.size() - c.message.size()), c.message) << text;
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_TRUE(*result == (c.resets ? OxSystemSimulation::nullObject() : before));
  }
}

}  // namespace
