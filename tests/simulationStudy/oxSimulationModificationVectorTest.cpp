// The pre-run vector: order of effects, failures that do not stop it, the
// hand-over that re-initialises, and desired placements that outlast it;
// the desired-placement kind on its own; documents of every kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxDesiredPlacementModification.h"
#include "simulationStudy/modifications/oxJointActuatorModification.h"
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"
#include "simulationStudy/modifications/oxMassPropertyModification.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "simulationStudy/modifications/oxSimulationModificationVector.h"
#include "simulationStudy/modifications/oxStateRandomModification.h"
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"
#include "simulationStudy/modifications/oxSystemRandomModification.h"
#include "simulationStudy/modifications/oxVelocityStateModification.h"

namespace {

// The indices are passed on unchecked, so a test can name a manipulator that does not exist, as
// the failing-element test does with 5.
OxPositionStateModification jointModification(unsigned int manipulator, unsigned int link, double value) {
  OxPositionStateModification modification;
  modification.setManipulatorIndex(manipulator);
  modification.setLinkIndex(link);
  modification.setJointPosition(value);
  return modification;
}

// The manipulator index stays at its default; mass() reads the result from manipulator 0.
OxMassPropertyModification massModification(unsigned int link, double mass) {
  OxMassPropertyModification modification;
  modification.setLinkIndex(link);
  modification.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(mass, 0.2));
  return modification;
}

// Only x varies, so desiredX() is enough to recognise the placement. Both indices keep their
// defaults, which lead to the first end effector of manipulator 0, the one desiredX() reads.
OxDesiredPlacementModification placementModification(double x) {
  OxDesiredPlacementModification modification;
  modification.setDesiredPlacement(OxCoordinateSystemTransformation(OxVector(x, 0.1, 0.2)));
  return modification;
}

// Googletest builds a new fixture for each test, so changes to m_simulation do not leak from one
// test to the next. The readers go through m_simulation on every call instead of keeping
// references, so they see the system and state that are current after a hand-over.
class OxSimulationModificationVectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_simulation = OxSystemSimulation::testObject();
    // A failed assertion in SetUp skips the test body, so the tests may index placements 0 and 1
    // and the first end effector without checks of their own.
    ASSERT_EQ(m_simulation.desiredPlacementVector().size(), 2u);
    ASSERT_GE(m_simulation.desiredPlacementVector()[0].numEndEffectors(), 1u);
  }
  double joint(unsigned int link) const {
    // The link number is used directly as the index into the joint positions, so it must be below
    // their count.
    return m_simulation.statedSystem().state().positionStates()[0].jointPositions()[link].value();
  }
  double mass(unsigned int link) const {
    return m_simulation.statedSystem()
        .system()
        .manipulators()[0]
        .linkByIndex(link)
        ->massProperties()
        .mass()
        .value();
  }
  double desiredX() const {
    return m_simulation.desiredPlacementVector()[0].offsetTransformations()[0].translation().x;
  }
  OxSystemSimulation m_simulation;
};

TEST_F(OxSimulationModificationVectorTest, AnEmptyVectorSucceedsAndReinitialises) {
  // Applied directly and not through a vector, so no re-initialisation follows and the 3.0 is
  // still there for the next check.
  ASSERT_TRUE(placementModification(3.0).modifySimulation(m_simulation));
  ASSERT_DOUBLE_EQ(desiredX(), 3.0);
  EXPECT_TRUE(OxSimulationModificationVector().modifySimulation(m_simulation));
  // The hand-over re-initialised position control, which took the actual placements.
  EXPECT_NE(desiredX(), 3.0);
}

TEST_F(OxSimulationModificationVectorTest, AFailingElementDoesNotStopTheOthers) {
  OxSimulationModificationVector modifications;
  modifications.pushBack(jointModification(0, 2, 1.2));
  // Manipulator 5 is refused. The elements on both sides of it are valid, so joint 2 must read 1.2
  // and not 0.4, and the mass after the failure must still change; only the returned value reports
  // the failure.
  modifications.pushBack(jointModification(5, 2, 0.4));
  modifications.pushBack(massModification(3, 10.0));
  EXPECT_FALSE(modifications.modifySimulation(m_simulation));
  EXPECT_DOUBLE_EQ(joint(2), 1.2);
  EXPECT_DOUBLE_EQ(mass(3), 10.0);
}

TEST_F(OxSimulationModificationVectorTest, SystemModificationsBuildOnEachOther) {
  OxLinkKinematicsModification offset = OxLinkKinematicsModification::testObject();
  // A lambda, so that the position is computed anew from the current system each time. The
  // transform is taken at joint value 0.0, which keeps the result independent of the joint state.
  auto origin = [this]() {
    return m_simulation.statedSystem()
        .system()
        .manipulators()[0]
        .linkByIndex(2)
        ->linkKinematicsContainer()
        .calculateTransform(0.0)
        .translation();
  };
  OxVector const before = origin();
  OxSimulationModificationVector modifications;
  modifications.pushBack(offset);
  modifications.pushBack(massModification(2, 6.0));
  // The same offset is applied twice with a mass change in between. Its sample moves the link by
  // 0.01, so the origin must end 0.01 + 0.01 = 0.02 away; if each element started again from the
  // original system, the distance would be 0.01.
  modifications.pushBack(offset);
  EXPECT_TRUE(modifications.modifySimulation(m_simulation));
  EXPECT_NEAR(origin().distanceTo(before), 0.02, 1e-12);
  EXPECT_DOUBLE_EQ(mass(2), 6.0);
}

TEST_F(OxSimulationModificationVectorTest, StateChangesSurviveTheSystemHandOver) {
  OxSimulationModificationVector modifications;
  // The state change comes before the system change, so the joint value -0.6 has to be carried
  // through the later hand-over of the modified system.
  modifications.pushBack(jointModification(0, 1, -0.6));
  modifications.pushBack(massModification(1, 4.0));
  EXPECT_TRUE(modifications.modifySimulation(m_simulation));
  EXPECT_DOUBLE_EQ(joint(1), -0.6);
  EXPECT_DOUBLE_EQ(mass(1), 4.0);
}

TEST_F(OxSimulationModificationVectorTest, DesiredPlacementsOutlastTheVector) {
  // Both orders are tried because the hand-over re-initialises position control: a placement
  // listed first would be overwritten if it were simply applied in its turn. The second pass
  // reuses the simulation of the first, but the re-initialisation inside the vector clears the 0.5
  // left there, so the check still depends on this pass.
  for (bool placementFirst : {true, false}) {
    SCOPED_TRACE(placementFirst);
    OxSimulationModificationVector modifications;
    if (placementFirst) modifications.pushBack(placementModification(0.5));
    modifications.pushBack(massModification(2, 3.0));
    modifications.pushBack(jointModification(0, 2, 0.3));
    if (!placementFirst) modifications.pushBack(placementModification(0.5));
    EXPECT_TRUE(modifications.modifySimulation(m_simulation));
    EXPECT_DOUBLE_EQ(desiredX(), 0.5);
    EXPECT_DOUBLE_EQ(joint(2), 0.3);
  }
}

TEST_F(OxSimulationModificationVectorTest, APlacementTheSimulationCannotTakeChangesNothing) {
  // Held by value, so the comparison at the end is with the placements as they were and not with
  // the live ones.
  OxSystemSimulation::Placements const before = m_simulation.desiredPlacementVector();
  OxDesiredPlacementModification badEndEffector = placementModification(1.0);
  badEndEffector.setManipulatorIndex(1u);
  // Manipulator 1 exists, and the index equals its number of end effectors, one past the last
  // valid one. The manipulator index 2 below is likewise one past the end of the two placements.
  badEndEffector.setEndEffectorIndex(m_simulation.desiredPlacementVector()[1].numEndEffectors());
  OxDesiredPlacementModification badManipulator = placementModification(1.0);
  badManipulator.setManipulatorIndex(2u);
  EXPECT_FALSE(badEndEffector.modifySimulation(m_simulation));
  EXPECT_FALSE(badManipulator.modifySimulation(m_simulation));
  EXPECT_EQ(m_simulation.desiredPlacementVector(), before);
}

TEST(OxSimulationModificationDocuments, EveryKindDescribesItsValuesInOrder) {
  // A link index with this value selects the base instead of a joint. The layout follows the
  // index: a position grows from one value to seven, a velocity from one to six.
  unsigned int const base = 0xFFFFFFFE;
  OxPositionStateModification basePosition;
  basePosition.setLinkIndex(base);
  OxVelocityStateModification baseVelocity;
  baseVelocity.setLinkIndex(base);
  // Shared by the base position and the desired placement, which use the same seven-value layout
  // with the quaternion's W ahead of X, Y and Z.
  std::vector<std::string> const placement = {"Translation X", "Translation Y", "Translation Z",
                                              "Quaternion W",  "Quaternion X",  "Quaternion Y",
                                              "Quaternion Z"};
  struct Case {
    char const* name;
    // A shared pointer, because the vector is filled from an initializer list, whose elements are
    // copied; a unique pointer would not compile here.
    std::shared_ptr<OxSimulationModification> modification;
    std::vector<std::string> descriptions;
  };
  std::vector<Case> const cases = {
      {"joint position", std::make_shared<OxPositionStateModification>(), {"Joint Position"}},
      {"base position", std::make_shared<OxPositionStateModification>(basePosition), placement},
      {"joint velocity", std::make_shared<OxVelocityStateModification>(), {"Joint Velocity"}},
      {"base velocity",
       std::make_shared<OxVelocityStateModification>(baseVelocity),
       {"Linear X", "Linear Y", "Linear Z", "Angular X", "Angular Y", "Angular Z"}},
      {"joint actuator",
       std::make_shared<OxJointActuatorModification>(),
       {"Min Torque", "Max Torque", "Viscous Friction Coefficient"}},
      {"link kinematics",
       std::make_shared<OxLinkKinematicsModification>(),
       {"Translation X", "Translation Y", "Translation Z", "Angle", "Axis X", "Axis Y", "Axis Z"}},
      {"mass property",
       std::make_shared<OxMassPropertyModification>(),
       {"Mass", "First Moment X", "First Moment Y", "First Moment Z", "Second Moment XX", "Second Moment YY",
        "Second Moment ZZ", "Second Moment XY", "Second Moment XZ", "Second Moment YZ"}},
      {"surface property",
       std::make_shared<OxSurfacePropertyModification>(),
       {"oxSurfaceTensionSpringConstant", "oxSurfaceTensionDamperConstant",
        "oxSurfaceTensionTorsionalSpringConstant", "oxSurfaceTensionTorsionalDamperConstant"}},
      {"system random", std::make_shared<OxSystemRandomModification>(), {}},
      {"desired placement", std::make_shared<OxDesiredPlacementModification>(), placement},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSimulationModification::Descriptions const& descriptions =
        c.modification->modificationValueDescriptions();
    // Stops before the loop could read past the end of the expected texts.
    ASSERT_EQ(descriptions.size(), c.descriptions.size());
    for (unsigned int k = 0; k < descriptions.size(); ++k)
      EXPECT_EQ(descriptions[k].value(), c.descriptions[k]) << k;
    // Values and descriptions are matched by position, so their counts must agree. The system
    // random kind has neither.
    EXPECT_EQ(c.modification->modificationValues().size(), c.descriptions.size());
  }
}

TEST(OxSimulationModificationDocuments, SampleObjectsHoldTheirDocumentedValues) {
  OxPositionStateModification const position = OxPositionStateModification::testObject();
  EXPECT_EQ(position.manipulatorIndex(), 0u);
  EXPECT_EQ(position.linkIndex(), 2u);
  // Exact comparison is fine, as the number is stored and read back without arithmetic.
  EXPECT_EQ(position.jointPosition(), 1.2);
  OxVelocityStateModification const velocity = OxVelocityStateModification::testObject();
  EXPECT_EQ(velocity.manipulatorIndex(), 0u);
  EXPECT_EQ(velocity.linkIndex(), 2u);
  EXPECT_EQ(velocity.jointVelocity(), 0.5);
  OxLinkKinematicsModification const kinematics = OxLinkKinematicsModification::testObject();
  EXPECT_EQ(kinematics.linkIndex(), 2u);
  EXPECT_TRUE(kinematics.offset() == OxCoordinateSystemTransformation(OxVector(0.01, 0.0, 0.0)));
  OxMassPropertyModification const mass = OxMassPropertyModification::testObject();
  EXPECT_EQ(mass.linkIndex(), 2u);
  EXPECT_TRUE(mass.massProperties() == OxRigidBodyMassProperties::uniformSolidSphere(10.0, 0.2));
  OxDesiredPlacementModification const placement = OxDesiredPlacementModification::testObject();
  EXPECT_EQ(placement.manipulatorIndex(), 0u);
  EXPECT_EQ(placement.endEffectorIndex(), 0u);
  // Only x differs from the transformation's own sample; the rotation and the other two
  // coordinates are taken from it.
  OxCoordinateSystemTransformation expected = OxCoordinateSystemTransformation::testObject();
  expected.setTranslationX(0.5);
  EXPECT_TRUE(placement.desiredPlacement() == expected);

  // The vector's sample: desired placement, joint actuator, mass property,
  // position state and velocity state, in that order.
  OxSimulationModificationVector const vector = OxSimulationModificationVector::testObject();
  ASSERT_EQ(vector.size(), 5u);
  // Elements are held as the base type, so equality takes a pointer and has to compare the kind as
  // well as the values.
  EXPECT_TRUE(vector[0].equality(&placement));
  OxJointActuatorModification const actuator = OxJointActuatorModification::testObject();
  EXPECT_TRUE(vector[1].equality(&actuator));
  EXPECT_TRUE(vector[2].equality(&mass));
  EXPECT_TRUE(vector[3].equality(&position));
  EXPECT_TRUE(vector[4].equality(&velocity));
}

TEST(OxSimulationModificationDocuments, EveryKindRoundTripsInsideTheVector) {
  OxSimulationModificationVector modifications = OxSimulationModificationVector::testObject();
  modifications.pushBack(OxLinkKinematicsModification::testObject());
  modifications.pushBack(OxStateRandomModification::testObject());
  modifications.pushBack(OxSurfacePropertyModification::testObject());
  modifications.pushBack(OxSystemRandomModification::testObject());
  // Five kinds come from the vector's sample and four are added here. A new kind has to be pushed
  // as well to be covered by this round trip.
  ASSERT_EQ(modifications.size(), 9u);
  std::string written;
  ASSERT_TRUE(modifications.writeToBuffer(written, modifications.token()));
  OxSimulationModificationVector back;
  // The reader starts from an empty list, so it must create the right class for each element from
  // the document alone.
  ASSERT_TRUE(back.readFromBuffer(written));
  EXPECT_EQ(back, modifications);
  OxSimulationModificationVector const copy(modifications);
  EXPECT_EQ(copy, modifications);
}

// A value list made shorter than its kind needs (set or read from a
// document) must not leave a typed setter writing past its end: the setter
// lays the values out again, so that members and values stay in step.
TEST(OxSimulationModificationValues, TypedSettersLayOutAShortListAgain) {
  using Values = OxSimulationModification::Values;
  auto values = [](std::vector<double> const& v) {
    Values list;
    for (double x : v) list.pushBack(OxXmlBasicType<double>(x));
    return list;
  };
  struct Case {
    char const* name;
    // A factory and not a ready object, so each sequence of calls runs inside the loop, under the
    // trace that names its case. The caller takes ownership of the returned pointer.
    std::function<OxSimulationModification*()> make;
    std::vector<double> expected;
  };
  Case const cases[] = {
      {"joint actuator",
       [&] {
         auto* m = new OxJointActuatorModification();
         m->setMinTorque(-1.0);
         m->setFrictionCoefficient(0.3);
         // Emptying the list leaves the typed members alone. The next setter finds too few values
         // and lays out all three, with -1.0 and 0.3 coming from the members: -1.0, 5.0, 0.3.
         m->setModificationValues(Values());
         m->setMaxTorque(5.0);
         return m;
       },
       {-1.0, 5.0, 0.3}},
      {"joint actuator read with one value",
       [&] {
         auto* m = new OxJointActuatorModification();
         // One value arrives where three are needed. The expected result begins with 0.0, so the
         // lone 7 is not taken as the minimum torque. EXPECT is used because ASSERT needs a
         // function returning void.
         EXPECT_TRUE(
             m->readFromBuffer("<?xml version=\"1.0\"?>\n"
                               "<jointActuatorModification xmlns=\"http://www.oxtoolkit.org/namespace/ss\">\n"
                               " <modificationValues size=\"1\"><group>7</group></modificationValues>\n"
                               "</jointActuatorModification>\n"));
         m->setFrictionCoefficient(0.2);
         return m;
       },
       {0.0, 0.0, 0.2}},
      {"surface property",
       [&] {
         auto* m = new OxSurfacePropertyModification();
         m->setSurfaceTensionSpringConstant(8.0);
         m->setSurfaceTensionTorsionalDamperConstant(4.0);
         // The 1.0 is dropped when the damper constant is set: 8.0 and 4.0 come back from the
         // members, 9.0 is the new value and the constant never set stays 0.0.
         m->setModificationValues(values({1.0}));
         m->setSurfaceTensionDamperConstant(9.0);
         return m;
       },
       {8.0, 9.0, 0.0, 4.0}},
      {"base position",
       [&] {
         auto* m = new OxPositionStateModification();
         // The index comes first because it decides the layout: seven values for a base, one for a
         // joint.
         m->setLinkIndex(OxSimulationModification::BaseIndex);
         m->setModificationValues(values({0.5}));
         // A translation alone leaves the rotation at identity, which gives 1, 0, 0, 0 after the
         // three coordinates.
         m->setBasePosition(OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
         return m;
       },
       {1.0, 2.0, 3.0, 1.0, 0.0, 0.0, 0.0}},
      {"joint position",
       [&] {
         auto* m = new OxPositionStateModification();
         m->setModificationValues(Values());
         m->setJointPosition(0.7);
         return m;
       },
       {0.7}},
      {"base velocity",
       [&] {
         auto* m = new OxVelocityStateModification();
         m->setLinkIndex(OxSimulationModification::BaseIndex);
         m->setModificationValues(Values());
         // The linear part fills the first three values and the angular part the last three.
         m->setBaseVelocity(OxGeneralMotion(OxVector(1.0, 2.0, 3.0), OxVector(4.0, 5.0, 6.0)));
         return m;
       },
       {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
      {"joint velocity",
       [&] {
         auto* m = new OxVelocityStateModification();
         m->setModificationValues(Values());
         m->setJointVelocity(-0.4);
         return m;
       },
       {-0.4}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxSimulationModification> const modification(c.make());
    Values const& written = modification->modificationValues();
    EXPECT_EQ(written.size(), c.expected.size());
    // Skips the comparison that would run past the shorter list, yet lets the remaining cases run,
    // which an ASSERT would not.
    if (written.size() != c.expected.size()) continue;
    for (unsigned int i = 0; i < written.size(); ++i) EXPECT_EQ(written[i].value(), c.expected[i]) << i;
    // What the document holds rebuilds the same members.
    std::string document;
    ASSERT_TRUE(modification->writeToBuffer(document, modification->token()));
    // Reading into a new object of the same class means that equality can only come from what the
    // document holds.
    std::unique_ptr<OxXmlObject> back(modification->newObject());
    ASSERT_TRUE(back->readFromBuffer(document));
    EXPECT_TRUE(back->equality(modification.get()));
  }
}

TEST(OxSimulationModificationDocuments, ReadingRebuildsTypedMembersAndKeepsTheFilesDescriptions) {
  // The document is uneven by design, with one description for seven values.
  std::string const document =
      "<?xml version=\"1.0\"?>\n"
      "<desiredPlacementModification xmlns=\"http://www.oxtoolkit.org/namespace/ss\">\n"
      " <endEffectorIndex>1</endEffectorIndex>\n"
      " <modificationValueDescriptions size=\"1\"><element>only "
      "one</element></modificationValueDescriptions>\n"
      " <modificationValues size=\"7\"><group>1 2 3 0 0 0 1</group></modificationValues>\n"
      "</desiredPlacementModification>\n";
  OxDesiredPlacementModification read;
  ASSERT_TRUE(read.readFromBuffer(document));
  EXPECT_EQ(read.endEffectorIndex(), 1u);
  // The file's single description stays; it is not replaced by the seven default ones.
  ASSERT_EQ(read.modificationValueDescriptions().size(), 1u);
  EXPECT_EQ(read.modificationValueDescriptions()[0].value(), "only one");
  EXPECT_EQ(read.desiredPlacement().translation(), OxVector(1, 2, 3));
  // The last four values, 0 0 0 1, are W, X, Y and Z, so the 1 belongs in q3. Reading W last would
  // turn the same numbers into the identity rotation.
  EXPECT_DOUBLE_EQ(read.desiredPlacement().orientation().q3(), 1.0);
}

}  // namespace

namespace {

TEST(OxSimulationModificationDocuments, AnEmptySimulationRefusesWhatItCannotHold) {
  OxSimulationModificationVector modifications = OxSimulationModificationVector::testObject();
  modifications.pushBack(OxSurfacePropertyModification::testObject());
  modifications.pushBack(OxSystemRandomModification::testObject());
  modifications.pushBack(OxStateRandomModification::testObject());
  // Has no manipulators, so indices that are valid for the sample simulation point at nothing
  // here. As a failing element does not stop the vector, each of the eight gets its turn and has
  // to cope with the empty lists.
  OxSystemSimulation empty;
  EXPECT_FALSE(modifications.modifySimulation(empty));
  EXPECT_EQ(empty.statedSystem().system().manipulators().size(), 0u);
}

}  // namespace
