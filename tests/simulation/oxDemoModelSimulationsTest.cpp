// The test and demo simulations built from the models of the demo data
// (force control, TAMSEL grasping and collision avoidance), on small models
// written into a temporary data folder, and with those models missing or
// malformed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxDemoModelFixture::documentBytes;
using OxDemoModelFixture::ModelFile;
using OxDemoModelFixture::modelFile;

// One call of a builder method. It hands back the method's own pointer, so that a test can compare
// it with the pointer testSimulation() gave before the call.
typedef std::function<OxSystemSimulation*(OxTestSimulationBuilder&)> Builder;

/// Each test runs in a scratch working folder holding "selfTest", with an
/// empty data folder of its own.
class DemoModelSimulations : public OxSelfTestScratch {
protected:
  // The base class sets up first, because "selfTest" is created inside its scratch folder. The
  // demo files end up in "selfTest", and written() looks for them there; without that folder the
  // demos' writes fail.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    std::filesystem::create_directory(m_scratch / "selfTest");
    ASSERT_FALSE(m_data.path().empty());
  }

  // A failed assertion in a helper returns from the helper only. The test is marked as failed but
  // goes on with its next line.
  void put(ModelFile const& model) { ASSERT_TRUE(m_data.write(model.folder, model.file, model.bytes)); }
  void put(std::string const& file) { put(modelFile(file)); }
  // The file name is used twice: it places the model in the data folder and it selects gzip or
  // plain XML in documentBytes(). A model put under a name that exists already takes the place of
  // the earlier one.
  void put(std::string const& folder, std::string const& file, OxSystemSimulation const& model) {
    put(ModelFile{folder, file, documentBytes(model, file)});
  }
  bool written(std::string const& name) const {
    return std::filesystem::exists(m_scratch / "selfTest" / name);
  }

  OxDemoDataFolder m_data;
};

// The index is not checked, so it must be below manipulatorCount(s). The reference leads into the
// simulation, which has to outlive it and must not be rebuilt while it is in use.
OxIndividualManipulator const& manipulator(OxSystemSimulation const& s, unsigned int i) {
  return s.statedSystem().system().manipulators()[i];
}

unsigned int manipulatorCount(OxSystemSimulation const& s) {
  return s.statedSystem().system().manipulators().size();
}

// Gives an empty list when the top element is null or of another class. A comparison with the
// expected weights then fails as a normal test failure instead of following a null pointer.
std::vector<double> columnOf(OxControlExpressionContainer const& weights) {
  std::vector<double> values;
  auto const* c = dynamic_cast<OxExpressionGeneralColumn const*>(weights.topElement());
  if (!c) return values;
  for (unsigned int i = 0; i < c->column().size(); ++i) values.push_back(c->column()[i].value());
  return values;
}

/// The two filters of a description's expression (null when it has others).
struct Filters {
  OxControlExpressionEndEffectorErrorFilter const* error = nullptr;
  OxControlExpressionJointRateFilter const* rate = nullptr;
};

// The filters are nested: the rate filter is looked for inside the error filter's unfiltered
// rates. A non-null `rate` therefore implies a non-null `error`, which is why the tests assert
// `rate` alone before they read both.
Filters filtersOf(OxIndividualVelocityControlDescription const& d) {
  Filters f;
  f.error =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  if (f.error)
    f.rate = dynamic_cast<OxControlExpressionJointRateFilter const*>(f.error->unfilteredRates().topElement());
  return f;
}

/// The builders' own lines of the captured messages (those that begin with a
/// tab, and the capsule line), without what the classes they use report.
std::string builderLines(Ox::PrintCapture const& capture) {
  std::string const text = capture.text();
  std::string lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // The line keeps its newline, and a last line without one runs to the end of the text. For
    // "\tA\nB\n" the first newline is at 2, so `end` becomes 3 and the next line starts at "B".
    end = end == std::string::npos ? text.size() : end + 1;
    std::string const line = text.substr(from, end - from);
    // The line holds at least one character here, since `from` is below the text's size, so
    // line[0] exists. "Capsule radius:" is 15 characters long.
    if (line[0] == '\t' || line.compare(0, 15, "Capsule radius:") == 0) lines += line;
    from = end;
  }
  return lines;
}

/// The link pairs (base included) checked for self-collision.
std::vector<std::string> checkedPairs(OxIndividualManipulator const& robot) {
  // The base is not among the links that linkByIndex() gives, so its label is put in front. The
  // order of the labels also fixes which link is named first in a pair.
  std::vector<std::string> labels{robot.label()};
  for (unsigned int i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  std::vector<std::string> pairs;
  // Starting `b` after `a` asks for each pair once and never pairs a link with itself. A robot
  // with a base and six links has seven labels and so 7 * 6 / 2 = 21 candidate pairs.
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      // A pair counts only when the lookup returns true and also sets this flag. It is declared
      // inside the loop, so no pair inherits the answer of the one before it.
      bool checked = false;
      if (robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], checked) &&
          checked)
        pairs.push_back(labels[a] + "/" + labels[b]);
    }
  return pairs;
}

TEST_F(DemoModelSimulations, MissingModelsLeaveAMessageAndTheDocumentedSimulation) {
  struct Case {
    char const* name;
    Builder build;
    // The complete text expected from builderLines(), so one builder line too many fails the case
    // as surely as one too few.
    char const* messages;
    /// True: the builder does not reset, so the earlier simulation stays.
    bool keepsHistory;
  };
  Case const cases[] = {
      {"humanoid force control",
       [](OxTestSimulationBuilder& b) { return b.testSimulationWithForceControl(); }, "\t\tLoad Halvik CFG\n",
       true},
      {"Sarvo force control",
       [](OxTestSimulationBuilder& b) { return b.testSimulationWithForceControlSarvo(); },
       "\t\tLoad Sarvo XML\n", true},
      {"humanoid grasping", [](OxTestSimulationBuilder& b) { return b.testSimulationWithGrasping(); },
       "\t\tLoad Halvik CFG\n\t\tThe robot has no sensor link Thumb_J2_R\n", true},
      {"TAMSEL grasping", [](OxTestSimulationBuilder& b) { return b.tamselGraspingTest(); },
       "\t\tLoad TAMSEL CFG\n", true},
      {"TAMSEL self avoidance",
       [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidance(); },
       "\tCouldn't load TAMSEL\n", false},
      {"TAMSEL pole avoidance",
       [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidanceAndPoll(); },
       "\tCouldn't load TAMSEL\n", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    OxSystemSimulation* const own = builder.testSimulation();
    // This has to be a copy taken before the build. The builder changes the object behind `own` in
    // place, so a reference would be compared with itself afterwards.
    OxSystemSimulation const before = *own;
    // Each case has a capture of its own, so the messages of one builder cannot satisfy or spoil
    // the check of the next.
    Ox::PrintCapture capture;
    EXPECT_EQ(c.build(builder), own);
    EXPECT_EQ(builderLines(capture), c.messages);
    // A builder that keeps the history must leave the earlier simulation equal to the copy; the
    // others must leave one equal to a newly constructed simulation.
    EXPECT_TRUE(*own == (c.keepsHistory ? before : OxSystemSimulation()));
  }

  Ox::PrintCapture capture;
  // The rail demo is a static function that answers with a bool and offers no simulation to
  // compare, so its result, its messages and the output folder are checked instead.
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo());
  EXPECT_EQ(builderLines(capture),
            "\tCreate TAMSEL rail demo with collision avoidance region\n\tCouldn't load TAMSEL\n");
  // The scratch folder is shared by the whole test, so this also shows that none of the cases
  // above left a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

TEST_F(DemoModelSimulations, MalformedModelsAreRefusedWithoutACrash) {
  std::vector<Builder> const builders = {
      [](OxTestSimulationBuilder& b) { return b.testSimulationWithForceControl(); },
      [](OxTestSimulationBuilder& b) { return b.testSimulationWithForceControlSarvo(); },
      [](OxTestSimulationBuilder& b) { return b.tamselGraspingTest(); },
      [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidance(); },
      [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidanceAndPoll(); },
  };
  std::vector<ModelFile> models = OxDemoModelFixture::modelFiles();
  // Only the first of the humanoid's files, the description itself, is added. The structure and
  // geometry files it refers to are not written in this test.
  models.push_back(OxDemoModelFixture::humanoidFiles()[0]);
  for (char const* damage : {"not a model", "truncated"}) {
    SCOPED_TRACE(damage);
    // Taken by value, because the bytes are overwritten below and the second round needs the
    // intact document again to cut it in half.
    for (ModelFile model : models) {
      // "truncated" keeps the first half of the document, for example 500 of 1001 bytes, so the
      // beginning is still well-formed. The other damage replaces the whole content by its own
      // name, which fits none of the formats.
      model.bytes =
          std::string(damage) == "truncated" ? model.bytes.substr(0, model.bytes.size() / 2) : damage;
      put(model);
    }
    // The robots' files are unreadable, so the pendulum is never reached:
    // give the Sarvo builder a good robot and the damaged pendulum as well.
    for (Builder const& build : builders) {
      OxTestSimulationBuilder builder;
      OxSystemSimulation const* const own = builder.testSimulation();
      // Returning at all is the main point here. The pointer check adds that a refused model does
      // not make the builder hand out null or another object.
      EXPECT_EQ(build(builder), own);
    }
    EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo());
    // Replaces the damaged robot by a good one while "tarn3half.xml" stays damaged. The next round
    // of the outer loop damages the robot's file again.
    put("Sarvo.xml.gz");
    Ox::PrintCapture capture;
    OxTestSimulationBuilder builder;
    // One manipulator means that the robot was loaded and kept, and that nothing of the damaged
    // pendulum was merged into the simulation.
    EXPECT_EQ(manipulatorCount(*builder.testSimulationWithForceControlSarvo()), 1u);
    EXPECT_NE(capture.text().find("\t\tLoad Pendulum PNTP Failed!\n"), std::string::npos);
  }
}

TEST_F(DemoModelSimulations, SarvoPressesOnThePendulumThroughItsTouchSensor) {
  put("Sarvo.xml.gz");
  put("tarn3half.xml");
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.testSimulationWithForceControlSarvo();
  EXPECT_EQ(builderLines(capture), "\t\tLoad Sarvo XML\n\t\tLoad Pendulum PNTP\n\t\tMerge with Pendulum\n");

  OxForceControlSystem const& force = s.forceControlSystem();
  ASSERT_GE(force.sensorMapVector().size(), 1u);
  OxForceControlSystem::SensorMap const& map = force.sensorMapVector()[0];
  ASSERT_EQ(map.size(), 1u);
  auto const& entry = *map.mapContainer().begin();
  // The sensor is found by this name in the map, while the processor names its link separately, so
  // both strings are checked.
  EXPECT_EQ(entry.first.value(), "touch Sensor link_0_0_0_0_0");
  auto const* sensor = dynamic_cast<OxTouchSensorProcessor const*>(entry.second.topElement());
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->linkName(), "link_0_0_0_0_0");
  EXPECT_EQ(sensor->manipulatorIndex(), 0u);
  EXPECT_EQ(sensor->sensorShapeName(), "qHull");
  EXPECT_TRUE(sensor->sensorFrame().translation().approxEq(OxVector(-0.056, -0.015, -0.065), 1e-15));
  EXPECT_EQ(force.defaultKp().value(), 0.125);
  EXPECT_EQ(force.defaultKi().value(), 0.1);
  EXPECT_TRUE(s.isForceControlOn().value());
  // No guide frame is expected for this robot. Either form of "none" is accepted: no sets at all,
  // or an empty set for the first manipulator. The humanoid scene, by contrast, must have exactly
  // one.
  EXPECT_TRUE(s.guideFrameEndEffectorSetVec().size() == 0 || s.guideFrameEndEffectorSetVec()[0].size() == 0);

  // The sensor link's box now carries a fitted mesh below it.
  OxManipulatorLink const* sensorLink = manipulator(s, 0).linkByIdentifier("link_0_0_0_0_0");
  ASSERT_NE(sensorLink, nullptr);
  ASSERT_NE(sensorLink->shapeContainer().topElement(), nullptr);
  EXPECT_NE(sensorLink->shapeContainer().topElement()->lowerFidelityRepresentation(), nullptr);

  // The robot moves by control, the pendulum by dynamics.
  ASSERT_EQ(manipulatorCount(s), 2u);
  ASSERT_EQ(s.dynamicSimulatorSystem().dynamicSimulators().size(), 2u);
  EXPECT_FALSE(s.dynamicSimulatorSystem().dynamicSimulators()[0].isOn());
  EXPECT_TRUE(s.dynamicSimulatorSystem().dynamicSimulators()[1].isOn());
  EXPECT_TRUE(s.dynamicallySimulate());

  // The pendulum: the file's first three links, every shape painted.
  OxIndividualManipulator const& pendulum = manipulator(s, 1);
  // The default pendulum model in the fixtures has four links, so a count of three shows that the
  // builder cut the chain and did not take the file as it is.
  ASSERT_EQ(pendulum.jointDof(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pendulum.linkByIndex(i)->label(), "rod" + std::to_string(i));
    unsigned int levels = 0;
    // Walks from the link's shape down through its lower-fidelity shapes. The fixture bounds each
    // box by a capsule, so the walk must visit two levels, and both need the paint.
    for (OxShape const* shape = pendulum.linkByIndex(i)->shapeContainer().topElement(); shape;
         shape = shape->lowerFidelityRepresentation(), ++levels) {
      unsigned int at = 0;
      // The surface must be present under this key and also be the one selected, since the one
      // does not imply the other. `at` only receives the position that keyIndex() reports.
      EXPECT_TRUE(shape->surfaces().keyIndex(OxXmlBasicType<std::string>(std::string("pendProp")), at));
      EXPECT_EQ(shape->surfaceProperty(), "pendProp");
    }
    EXPECT_EQ(levels, 2u);
  }
  // The pendulum is merged behind the robot, so its state has index 1, the same index as its
  // manipulator.
  OxPositionState const& placed = s.statedSystem().state().positionStates()[1];
  EXPECT_TRUE(placed.coordSysXForm().translation().approxEq(OxVector(0.0, 1.0, 0.5), 1e-15));
  ASSERT_EQ(placed.jointPositions().size(), 3u);
  // A computed angle is compared with a tolerance of a few units in the last place, while the two
  // zeros below must match exactly.
  EXPECT_DOUBLE_EQ(placed.jointPositions()[0].value(), -0.5 * M_PI);
  EXPECT_EQ(placed.jointPositions()[1].value(), 0.0);
  EXPECT_EQ(placed.jointPositions()[2].value(), 0.0);
}

TEST_F(DemoModelSimulations, HumanoidPressesWithItsIndexFingerUnderItsGuideFrame) {
  // All the files are needed, not just the description, because the description refers to the
  // structure file and that in turn leads to the geometry.
  for (ModelFile const& file : OxDemoModelFixture::humanoidFiles()) put(file);
  put("tarn3half.xml");
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.testSimulationWithForceControl();
  EXPECT_EQ(builderLines(capture), "\t\tLoad Halvik CFG\n\t\tLoad Pendulum PNTP\n\t\tMerge with Pendulum\n");
  ASSERT_EQ(manipulatorCount(s), 2u);
  EXPECT_NE(manipulator(s, 0).linkByIdentifier("Index_J3_R"), nullptr);

  OxForceControlSystem const& force = s.forceControlSystem();
  ASSERT_GE(force.sensorMapVector().size(), 1u);
  ASSERT_EQ(force.sensorMapVector()[0].size(), 1u);
  auto const& entry = *force.sensorMapVector()[0].mapContainer().begin();
  EXPECT_EQ(entry.first.value(), "touch Sensor Index 3 R");
  auto const* sensor = dynamic_cast<OxTouchSensorProcessor const*>(entry.second.topElement());
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->linkName(), "Index_J3_R");
  // The tolerance is wider than for the translations, which leaves room for the components being
  // given to 14 decimals only.
  EXPECT_TRUE(sensor->sensorFrame().orientation().approxEq(
      OxOrientation(0.70710678118655, 0, 0.70710678118655, 0), 1e-12));
  EXPECT_EQ(force.defaultKp().value(), 0.125);
  EXPECT_EQ(force.defaultKi().value(), 0.1);
  EXPECT_TRUE(s.isForceControlOn().value());

  ASSERT_GE(s.guideFrameEndEffectorSetVec().size(), 1u);
  ASSERT_EQ(s.guideFrameEndEffectorSetVec()[0].size(), 1u);
  // The cast is made on the address, so an end-effector of another class gives null, which the
  // assertion below reports. A cast of the reference would throw instead.
  auto const* guide =
      dynamic_cast<OxFrameEndEffector const*>(&s.guideFrameEndEffectorSetVec()[0].endEffectors()[0]);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->linkIdentifier(), "Index_J3_R");
  // The same pendulum file as in the Sarvo scene is placed elsewhere here, at (0, 1.8, 1) and not
  // at (0, 1, 0.5), so each builder must set its own position.
  OxPositionState const& placed = s.statedSystem().state().positionStates()[1];
  EXPECT_TRUE(placed.coordSysXForm().translation().approxEq(OxVector(0.0, 1.8, 1.0), 1e-15));
}

// Past its title line and load a force-control builder's work is a fill of
// the robot's simulation as the demo loader loads it: the fill writes the
// text the builder's simulation writes.
TEST_F(DemoModelSimulations, TheForceControlFillsBuildWhatTheBuildersBuild) {
  // The pendulum must be in place for both cases as well, since a fill loads and merges it by
  // itself just as the builder does.
  for (ModelFile const& file : OxDemoModelFixture::humanoidFiles()) put(file);
  put("Sarvo.xml.gz");
  put("tarn3half.xml");
  struct Case {
    char const* folder;
    char const* file;
    // The fills are static functions that work on a simulation passed in, while the builders are
    // member functions that work on their object's own. This explains the two kinds of pointer.
    void (*fill)(OxSystemSimulation&);
    OxSystemSimulation* (OxTestSimulationBuilder::*build)();
  };
  Case const cases[] = {
      {"halvik", "/fullBody/kerrit_V3.2_full.cfg", &OxTestSimulationBuilder::fillHalvikForceControlSimulation,
       &OxTestSimulationBuilder::testSimulationWithForceControl},
      {"sarvo", "Sarvo.xml.gz", &OxTestSimulationBuilder::fillSarvoForceControlSimulation,
       &OxTestSimulationBuilder::testSimulationWithForceControlSarvo},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    OxSystemSimulation filled;
    // The fill expects a simulation that already holds the robot, so the load has to come first.
    ASSERT_TRUE(OxDemoModel::load(filled, c.folder, c.file));
    c.fill(filled);
    OxTestSimulationBuilder builder;
    std::string expected, actual;
    (builder.*c.build)()->writeToBuffer(expected, OxSim::OxSimulationToken);
    filled.writeToBuffer(actual, OxSim::OxSimulationToken);
    // Two texts would also agree if the pendulum had been left out of both, so the count makes
    // sure that the whole scene was compared.
    EXPECT_EQ(manipulatorCount(filled), 2u);
    // Compared as a bool, so that a difference does not print two complete documents.
    EXPECT_TRUE(actual == expected);
  }
}

TEST_F(DemoModelSimulations, SarvoWithoutWhatTheSceneNeedsStopsWithAMessage) {
  struct Case {
    char const* name;
    OxSystemSimulation robot;
    OxSystemSimulation pendulum;
    // When false, no pendulum file is written and the `pendulum` member is ignored, which is why
    // that case passes a default simulation.
    bool pendulumFile;
    // Searched for as a part of the builder's lines, since the load messages come before it.
    char const* message;
    // The count tells how far the builder got: 0 for a robot file without manipulators, 1 when it
    // stopped before the merge and 2 when the pendulum was merged.
    unsigned int manipulators;
  };
  Case const cases[] = {
      {"sensor link missing", OxDemoModelFixture::sarvoModel("link_9"), OxDemoModelFixture::pendulumModel(),
       true, "\t\tThe robot has no sensor link link_0_0_0_0_0\n", 1},
      {"robot without manipulators", OxDemoModelFixture::emptyModel(), OxDemoModelFixture::pendulumModel(),
       true, "\t\tThe robot model has no dynamic simulator\n", 0},
      {"pendulum file missing", OxDemoModelFixture::sarvoModel(), OxSystemSimulation(), false,
       "\t\tLoad Pendulum PNTP Failed!\n", 1},
      {"pendulum of two links", OxDemoModelFixture::sarvoModel(), OxDemoModelFixture::pendulumModel(2), true,
       "\t\tThe pendulum model has no manipulator of three links\n", 1},
      {"sensor shape not a mesh", OxDemoModelFixture::sarvoModel("link_0_0_0_0_0", false),
       OxDemoModelFixture::pendulumModel(3), true, "\t\tMerge with Pendulum\n", 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh folder. The second case writes a pendulum file, and in a shared
    // folder the third case, which is about its absence, would still find it.
    OxDemoDataFolder data;
    ASSERT_TRUE(data.write("sarvo", "Sarvo.xml.gz", documentBytes(c.robot, "Sarvo.xml.gz")));
    if (c.pendulumFile) {
      ASSERT_TRUE(data.write("tarn3", "tarn3half.xml", documentBytes(c.pendulum, "tarn3half.xml")));
    }
    OxTestSimulationBuilder builder;
    Ox::PrintCapture capture;
    OxSystemSimulation const& s = *builder.testSimulationWithForceControlSarvo();
    EXPECT_NE(builderLines(capture).find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(manipulatorCount(s), c.manipulators);
    // Of these cases only the one with the sphere reaches the merge: a sensor shape that cannot
    // get a fitted mesh does not stop the scene.
    if (c.manipulators == 2) {
      // A sphere gets no fitted mesh: the robot's links are as loaded.
      OxManipulatorLink const* link = manipulator(s, 0).linkByIdentifier("link_0_0_0_0_0");
      ASSERT_NE(link, nullptr);
      EXPECT_NE(dynamic_cast<OxSphere const*>(link->shapeContainer().topElement()), nullptr);
      EXPECT_EQ(link->shapeContainer().topElement()->lowerFidelityRepresentation(), nullptr);
    }
  }
}

// The touch sensor reads the shape "qHull", the hull fitted to a sensor
// mesh that is not convex: then the scene steps, with or without the
// pendulum, under one control description for each manipulator.
TEST_F(DemoModelSimulations, SarvoStepsWithOrWithoutItsPendulumOnAHulledSensor) {
  OxSystemSimulation model = OxDemoModelFixture::sarvoModel();
  // The model is edited through copies: stated system, system, manipulators. Each changed copy has
  // to be set back into the one that holds it, from the inside out, or the model keeps its convex
  // box.
  OxStatedSystem stated = model.statedSystem();
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector manipulators = system.manipulators();
  auto const* box = dynamic_cast<OxPolyPhysicalExtent const*>(
      manipulators[0].linkByIdentifier("link_0_0_0_0_0")->shapeContainer().topElement());
  ASSERT_NE(box, nullptr);
  // `box` points into the manipulator whose link shape is replaced two lines below, so the change
  // is made on a copy of the mesh and not through that pointer.
  OxPolyPhysicalExtent notConvex(*box);
  notConvex.setIsConvex(false);
  manipulators[0].replaceLinkShape("link_0_0_0_0_0", notConvex);
  system.setManipulators(manipulators);
  stated.setSystem(system);
  model.setStatedSystem(stated);
  put("sarvo", "Sarvo.xml.gz", model);
  // The run without the pendulum has to come first, because the file put for the second run stays
  // in the data folder.
  for (bool pendulum : {false, true}) {
    SCOPED_TRACE(pendulum ? "with the pendulum" : "without the pendulum");
    if (pendulum) put("tarn3half.xml");
    OxTestSimulationBuilder builder;
    OxSystemSimulation& s = *builder.testSimulationWithForceControlSarvo();
    unsigned int const manipulatorsBuilt = pendulum ? 2u : 1u;
    ASSERT_EQ(manipulatorCount(s), manipulatorsBuilt);
    EXPECT_EQ(s.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(), manipulatorsBuilt);
    EXPECT_NE(manipulator(s, 0).linkByIdentifier("link_0_0_0_0_0")->shapeByIdentifier("qHull"), nullptr);
    // Ten steps are tried even if one fails, and the message names the failing step. The
    // simulation carries its state along, so later steps start from what earlier ones produced.
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(s.dynamicallySimulateOneStep(s.timeStep())) << "step " << k;
  }
}

TEST_F(DemoModelSimulations, AMissingPendulumOrSensorLinkDoesNotEndTheProcess) {
  // The child leaves with its own status only when the builder returned.
  put("sarvo", "Sarvo.xml.gz", OxDemoModelFixture::sarvoModel());
  // The block runs in a child process. Status 7 is reached only after the builder has returned; a
  // crash, or an exit with another status inside the builder, fails the test without ending the
  // test program.
  EXPECT_EXIT(
      {
        OxTestSimulationBuilder builder;
        builder.testSimulationWithForceControlSarvo();
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
  // Now the pendulum is available and the robot lacks the link the sensor is meant for, so this
  // child takes the other early way out of the builder.
  put("sarvo", "Sarvo.xml.gz", OxDemoModelFixture::sarvoModel("link_9"));
  put("tarn3half.xml");
  EXPECT_EXIT(
      {
        OxTestSimulationBuilder builder;
        builder.testSimulationWithForceControlSarvo();
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(DemoModelSimulations, TamselGraspingKeepsTheFirstRobotBesideTheBarbell) {
  put("tamselWithHead2.oxz");  // the robot and one further manipulator
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.tamselGraspingTest();
  EXPECT_EQ(builderLines(capture), "\t\tLoad TAMSEL CFG\n\t\t TAMSEL Loaded\n");
  // The first robot and the two bodies of the barbell scene make three. With the model's further
  // manipulator kept it would be four.
  ASSERT_EQ(manipulatorCount(s), 3u);
  EXPECT_EQ(manipulator(s, 0).label(), "base");
  EXPECT_TRUE(manipulator(s, 0).isFixedBase());
  EXPECT_TRUE(s.dynamicallySimulate());
  EXPECT_EQ(s.dynamicSystemTimeStep(), 0.002);
  // The scene's two simulators are addressed from the end, because the assertion below allows for
  // more than three. The second last must be on and the last one off.
  auto const& simulators = s.dynamicSimulatorSystem().dynamicSimulators();
  ASSERT_GE(simulators.size(), 3u);
  EXPECT_TRUE(simulators[simulators.size() - 2].isOn());
  EXPECT_FALSE(simulators[simulators.size() - 1].isOn());
  // Each manipulator keeps its own state: the robot the model's first one,
  // the barbell and the ground those of their scene. The dropped
  // manipulator's state must not shift the scene's states onto other bodies.
  OxSystemSimulation model;
  ASSERT_TRUE(OxDemoModel::load(model, "tamsel", "tamselWithHead2.oxz"));
  // With a single manipulator in the file nothing would be dropped, and the comparison of the
  // states could not show a shift.
  ASSERT_GT(model.statedSystem().system().manipulators().size(), 1u);
  // The scene is built again here as the reference. The robot takes index 0 in the result, so
  // bodies 1 and 2 are compared with the scene's bodies 0 and 1.
  OxStatedSystem const scene = OxStatedSystem::tableWithBarbell(0.06, 0.8);
  OxManipulatorSystemState const& state = s.statedSystem().state();
  ASSERT_EQ(state.positionStates().size(), 3u);
  ASSERT_EQ(state.velocityStates().size(), 3u);
  EXPECT_TRUE(state.positionStates()[0] == model.statedSystem().state().positionStates()[0]);
  EXPECT_TRUE(state.velocityStates()[0] == model.statedSystem().state().velocityStates()[0]);
  for (unsigned int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(state.positionStates()[i] == scene.state().positionStates()[i - 1]);
    EXPECT_TRUE(state.velocityStates()[i] == scene.state().velocityStates()[i - 1]);
  }

  // Overwrites the good model under the same name. The load itself still succeeds, so "TAMSEL
  // Loaded" is printed before the builder finds that there is no robot to use.
  put("tamsel", "tamselWithHead2.oxz", OxDemoModelFixture::emptyModel());
  OxTestSimulationBuilder fresh;
  // The first capture is still collecting, so the earlier messages have to be dropped before the
  // new ones are compared.
  capture.clear();
  EXPECT_TRUE(*fresh.tamselGraspingTest() == OxSystemSimulation());
  EXPECT_EQ(builderLines(capture),
            "\t\tLoad TAMSEL CFG\n\t\t TAMSEL Loaded\n\t\tThe TAMSEL model holds no manipulator\n");
}

TEST_F(DemoModelSimulations, TamselArmsAvoidEachOther) {
  put("tamselWithHead2.oxz");
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  // A copy, not a reference: the second call below rebuilds the builder's own simulation, and a
  // reference would then be compared with itself.
  OxSystemSimulation const first = *builder.testSimulationTAMSELWithCollisionAvoidance();
  EXPECT_EQ(builderLines(capture),
            "\t\t TAMSEL Loaded\n\t\tWrite XML File for TAMSEL Collision Avoidance Demo\n");
  EXPECT_TRUE(written("simulationTAMSELWithCollisionAvoidance.xml.gz"));

  // The robot alone, its base bounded by a fitted mesh.
  ASSERT_EQ(manipulatorCount(first), 1u);
  OxIndividualManipulator const& robot = manipulator(first, 0);
  ASSERT_NE(robot.shapeContainer().topElement(), nullptr);
  EXPECT_NE(robot.shapeContainer().topElement()->lowerFidelityRepresentation(), nullptr);
  // Exactly the nine pairs of a first-arm and a second-arm link.
  std::vector<std::string> const pairs = checkedPairs(robot);
  // Three links in each arm give 3 * 3 = 9 pairs. The other 12 of the 21 candidates, within one
  // arm or with the base, must not be checked.
  EXPECT_EQ(pairs.size(), 9u);
  for (std::string const& pair : pairs) {
    // The first-arm link comes first in a pair because checkedPairs() follows the link order. The
    // slash in the second pattern ties "link_2_" to the start of the second label.
    EXPECT_EQ(pair.compare(0, 7, "link_1_"), 0) << pair;
    EXPECT_NE(pair.find("/link_2_"), std::string::npos) << pair;
  }

  OxIndividualVelocityControlDescription const& d = first.individualVelocityControlDescription(0);
  ASSERT_EQ(d.endEffectorSet().size(), 1u);
  auto const* point = dynamic_cast<OxPointEndEffector const*>(&d.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->linkIdentifier(), "link_1_0_0_0_0_0");
  Filters const f = filtersOf(d);
  ASSERT_NE(f.rate, nullptr);
  // A point end-effector is weighted in three directions, hence three error weights. The rate
  // filter has one weight for each of the six joints.
  EXPECT_EQ(columnOf(f.error->weights()), std::vector<double>(3, 1.0));
  EXPECT_EQ(columnOf(f.rate->weights()), std::vector<double>(6, 0.1));
  EXPECT_EQ(f.error->threshold(), 0.05);
  EXPECT_EQ(f.rate->threshold(), 0.05);
  EXPECT_EQ(first.positionControlSystem().timeStep(), 0.008);
  EXPECT_FALSE(first.dynamicallySimulate());

  // Nothing of the first call survives the second.
  EXPECT_TRUE(*builder.testSimulationTAMSELWithCollisionAvoidance() == first);
}

TEST_F(DemoModelSimulations, TamselAvoidanceDemosReportTheirWrite) {
  put("tamselWithHead2.oxz");
  put("tamselHeadStart.oxz");
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSELWithCollisionAvoidanceDemo());
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSELWithPollCollisionAvoidanceDemo());
  EXPECT_TRUE(written("simulationTAMSELWithCollisionAvoidance.xml.gz"));
  EXPECT_TRUE(written("simulationTAMSELWithPollCollisionAvoidance.xml.gz"));
  // Loaded, but nowhere to write.
  std::filesystem::remove_all(m_scratch / "selfTest");
  // The model files are still in the data folder, so false can only come from the failed write and
  // not from the load.
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSELWithCollisionAvoidanceDemo());
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSELWithPollCollisionAvoidanceDemo());
}

TEST_F(DemoModelSimulations, TamselAvoidsAFloatingPole) {
  put("tamselHeadStart.oxz");
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.testSimulationTAMSELWithCollisionAvoidanceAndPoll();
  // The fitted radius in the middle of the text is not known in advance, so the beginning and the
  // end are compared separately and the number is read from between them.
  std::string const text = builderLines(capture);
  std::string const loaded = "\t\t TAMSEL Loaded\nCapsule radius: ";
  ASSERT_EQ(text.compare(0, loaded.size(), loaded), 0) << text;
  // stod() stops at the first character that cannot belong to a number, here the end of the line,
  // so the messages that follow do not matter.
  double const fittedRadius = std::stod(text.substr(loaded.size()));
  std::string const write = "\t\tWrite XML File for TAMSEL With Pole Collision Avoidance Demo\n";
  EXPECT_EQ(text.substr(text.size() - write.size()), write);
  // The floating pole's velocity holds a negated zero: the file must read.
  OxSystemSimulation back;
  EXPECT_TRUE(OxDemoFile::read(back, "simulationTAMSELWithPollCollisionAvoidance.xml.gz"));

  // The base keeps one bounding volume: the fitted capsule, shrunk.
  ASSERT_EQ(manipulatorCount(s), 2u);
  OxShape const* base = manipulator(s, 0).shapeContainer().topElement();
  ASSERT_NE(base, nullptr);
  auto const* capsule = dynamic_cast<OxCapsule const*>(base->lowerFidelityRepresentation());
  ASSERT_NE(capsule, nullptr);
  // The capsule must be the last shape in the chain. A second bounding volume below it would mean
  // that the fit was added to an old one.
  EXPECT_EQ(capsule->lowerFidelityRepresentation(), nullptr);
  EXPECT_GT(fittedRadius, 0.0);
  // The builder prints the radius before it shrinks the capsule to a fifth: a printed 0.5 must
  // give 0.1. The tolerance covers digits lost in the printed text.
  EXPECT_NEAR(capsule->radius(), 0.2 * fittedRadius, 1e-6);
  EXPECT_EQ(checkedPairs(manipulator(s, 0)).size(), 9u);

  // The robot's soft frame end-effector and raised odd joint rates.
  Filters const robot = filtersOf(s.individualVelocityControlDescription(0));
  ASSERT_NE(robot.rate, nullptr);
  // Counted from 0, the weights of joints 3 and 5 are raised by 1 to 1.1, while joint 1 keeps 0.1
  // like the even ones.
  EXPECT_EQ(columnOf(robot.rate->weights()), (std::vector<double>{0.1, 0.1, 0.1, 1.1, 0.1, 1.1}));
  EXPECT_EQ(robot.error->threshold(), 0.5);
  EXPECT_EQ(robot.rate->threshold(), 0.15);
  auto const* hand = dynamic_cast<OxFrameEndEffector const*>(
      &s.individualVelocityControlDescription(0).endEffectorSet().endEffectors()[0]);
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->isHardConstraint());
  EXPECT_EQ(hand->motionFilter().threshold(), 1.0);

  // The pole floats and follows an end-effector of its own.
  OxIndividualManipulator const& pole = manipulator(s, 1);
  EXPECT_EQ(pole.label(), "avoidanceRegion");
  EXPECT_FALSE(pole.isFixedBase());
  // The pole has no joints, so all six degrees of freedom belong to its free base. That is also
  // why six rate weights are expected for it below.
  EXPECT_EQ(pole.jointAndBaseDof(), 6u);
  EXPECT_NE(dynamic_cast<OxCapsule const*>(pole.shapeContainer().topElement()), nullptr);
  OxIndividualVelocityControlDescription const& poleControl = s.individualVelocityControlDescription(1);
  EXPECT_FALSE(poleControl.isFixedBase());
  Filters const poleFilters = filtersOf(poleControl);
  ASSERT_NE(poleFilters.rate, nullptr);
  EXPECT_EQ(columnOf(poleFilters.rate->weights()), std::vector<double>(6, 0.1));
  EXPECT_EQ(columnOf(poleFilters.error->weights()), std::vector<double>(6, 1.0));
  EXPECT_EQ(poleFilters.error->threshold(), 0.5);
  auto const* follower =
      dynamic_cast<OxFrameEndEffector const*>(&poleControl.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->linkIdentifier(), "avoidanceRegion");
  // The pole's own end-effector has a motion threshold ten times that of the robot's hand, which
  // is 1.0.
  EXPECT_EQ(follower->motionFilter().threshold(), 10.0);
  EXPECT_EQ(s.positionControlSystem().timeStep(), 0.01);
}

TEST_F(DemoModelSimulations, TamselOnItsRailKeepsThePoseAndViewOfTheFile) {
  put("tamselOnRail.oxz");
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo());
  EXPECT_EQ(builderLines(capture),
            "\tCreate TAMSEL rail demo with collision avoidance region\n\t\t TAMSEL Loaded\n"
            "\t\tWrite XML File for TAMSEL Rail Demo\n\t\tRead File\n");

  // Reads the model straight from the data folder, without the demo code, to have an untouched
  // reference for pose and view.
  OxSystemSimulation model;
  ASSERT_TRUE(model.readFromFileWithCompression(m_data.path() + "/norix/tamsel/tamselOnRail.oxz"));
  OxSystemSimulation s;
  // The checks use the file the demo wrote, since the static function returns no simulation. They
  // cover the write and the read as well as the build.
  ASSERT_TRUE(OxDemoFile::read(s, "simulationTAMSELOnRailWithCollisionAvoidance.xml.gz"));
  ASSERT_EQ(manipulatorCount(s), 2u);
  EXPECT_TRUE(s.statedSystem().state().positionStates()[0] ==
              model.statedSystem().state().positionStates()[0]);
  EXPECT_TRUE(s.visualizationParameters() == model.visualizationParameters());
  // Unlike the two other avoidance demos, which check nine pairs between the arms, this one has no
  // self-collision pairs.
  EXPECT_TRUE(checkedPairs(manipulator(s, 0)).empty());
  OxIndividualManipulator const& sphere = manipulator(s, 1);
  EXPECT_EQ(sphere.label(), "avoidanceRegion");
  EXPECT_FALSE(sphere.isFixedBase());
  EXPECT_NE(dynamic_cast<OxSphere const*>(sphere.shapeContainer().topElement()), nullptr);
  Filters const robot = filtersOf(s.individualVelocityControlDescription(0));
  ASSERT_NE(robot.rate, nullptr);
  // Six error weights are expected here, against three for the point end-effector of the
  // self-avoidance demo.
  EXPECT_EQ(columnOf(robot.error->weights()), std::vector<double>(6, 1.0));
  EXPECT_EQ(s.positionControlSystem().timeStep(), 0.008);
}

TEST_F(DemoModelSimulations, TamselModelsWithoutTheirRobotStopTheBuilders) {
  struct Case {
    char const* name;
    OxSystemSimulation model;
    char const* message;
  };
  // A complete robot whose base label alone is changed. Its arms, joints and shapes stay, so the
  // builder can stop only because it finds no link called "base".
  OxSystemSimulation noBase = OxDemoModelFixture::tamselModel();
  {
    OxStatedSystem stated = noBase.statedSystem();
    OxManipulatorSystem system = stated.system();
    OxManipulatorSystem::ManipulatorVector robots = system.manipulators();
    robots[0].setLabel("body");
    system.setManipulators(robots);
    stated.setSystem(system);
    noBase.setStatedSystem(stated);
  }
  Case const cases[] = {
      {"no manipulator", OxDemoModelFixture::emptyModel(), "\t\tThe TAMSEL model holds no manipulator\n"},
      {"no link base", noBase, "\t\tThe TAMSEL robot has no link base with a shape\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxDemoDataFolder data;
    // The two builders read different files, so the same unusable model is written under both
    // names and either builder meets it.
    for (char const* file : {"tamselWithHead2.oxz", "tamselHeadStart.oxz"})
      ASSERT_TRUE(data.write("tamsel", file, documentBytes(c.model, file)));
    for (Builder const& build : std::vector<Builder>{
             [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidance(); },
             [](OxTestSimulationBuilder& b) {
               return b.testSimulationTAMSELWithCollisionAvoidanceAndPoll();
             }}) {
      OxTestSimulationBuilder builder;
      Ox::PrintCapture capture;
      OxSystemSimulation const* const own = build(builder);
      // An exact comparison: since no line about writing an XML file may follow, it also shows
      // that the builder stopped before its output step.
      EXPECT_EQ(builderLines(capture), std::string("\t\t TAMSEL Loaded\n") + c.message);
      // The builder leaves what it loaded in place, so the count is 0 for the empty model and 1
      // for the robot with the renamed base.
      EXPECT_EQ(manipulatorCount(*own), manipulatorCount(c.model));
    }
  }
  // The folders of the loop are gone by now, so the rail model gets one of its own.
  OxDemoDataFolder data;
  ASSERT_TRUE(data.write("tamsel", "tamselOnRail.oxz",
                         documentBytes(OxDemoModelFixture::emptyModel(), "tamselOnRail.oxz")));
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo());
  // Covers the whole test: neither the two builders in the loop nor the rail demo may leave a file
  // when the robot is unusable.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
