// Link property, surface and system random modifications on the test
// simulation's system: what each changes, where, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxJointActuatorModification.h"
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"
#include "simulationStudy/modifications/oxMassPropertyModification.h"
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"
#include "simulationStudy/modifications/oxSystemRandomModification.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

// Addresses the manipulator itself instead of one of its joint links, as the base index test below
// shows.
unsigned int const Base = OxSimulationModification::BaseIndex;

// Requires that the manipulator and the link exist. The result refers into the given system, so it
// is valid only while that system lives, and it shows later changes to it.
OxManipulatorLink const& linkOf(OxStatedSystem const& statedSystem, unsigned int manipulator,
                                unsigned int link) {
  OxManipulatorLink const* found = statedSystem.system().manipulators()[manipulator].linkByIndex(link);
  EXPECT_NE(found, nullptr);
  return *found;
}

// The transform is taken at joint value 0, so the result depends on the link's geometry alone and
// not on where the joint stands in the current state.
OxVector jointOrigin(OxStatedSystem const& statedSystem, unsigned int link) {
  return linkOf(statedSystem, 0, link).linkKinematicsContainer().calculateTransform(0.0).translation();
}

// Looks up the material's map first and the key within it second. A result of -1 means that the
// link has no map for the material; the values the tests expect are all positive, so the two
// cannot be confused.
double surfaceValue(OxManipulatorLink const& link, std::string const& material, char const* key) {
  OxDataMap const* map = nullptr;
  double value = -1.0;
  if (link.lookup(material, map) && map != nullptr) map->lookup(key, value);
  return value;
}

// Leaves the manipulator index at its default of 0, so a caller that means another manipulator has
// to set it afterwards.
OxMassPropertyModification massModification(unsigned int link, double mass) {
  OxMassPropertyModification modification;
  modification.setLinkIndex(link);
  modification.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(mass, 0.2));
  return modification;
}

class OxSystemModificationTest : public ::testing::Test {
protected:
  // The tests rely on these sizes: they address links 2 and 3 of manipulator 0, which takes more
  // than three joints, and use manipulator 2 as the first one that does not exist.
  void SetUp() override {
    m_simulation = OxSystemSimulation::testObject();
    ASSERT_EQ(m_simulation.statedSystem().system().manipulators().size(), 2u);
    m_joints = m_simulation.statedSystem().system().manipulators()[0].jointDof();
    ASSERT_GT(m_joints, 3u);
  }
  OxStatedSystem const& plant() const { return m_simulation.statedSystem(); }

  OxSystemSimulation m_simulation;
  unsigned int m_joints = 0u;
};

TEST_F(OxSystemModificationTest, OutOfRangeLinksAndManipulatorsLeaveTheSystemAlone) {
  // A copy, since plant() refers to the live system and would follow any change made to it.
  OxManipulatorSystem const before = plant().system();
  for (unsigned int manipulator : {0u, 2u}) {
    SCOPED_TRACE(manipulator);
    // Only one index is out of range in each round: link m_joints on manipulator 0, one past its
    // last, then link 0 on manipulator 2, which does not exist.
    unsigned int const link = manipulator == 0u ? m_joints : 0u;
    OxJointActuatorModification actuator = OxJointActuatorModification::testObject();
    actuator.setManipulatorIndex(manipulator);
    actuator.setLinkIndex(link);
    OxLinkKinematicsModification kinematics = OxLinkKinematicsModification::testObject();
    kinematics.setManipulatorIndex(manipulator);
    kinematics.setLinkIndex(link);
    OxMassPropertyModification mass = massModification(link, 10.0);
    mass.setManipulatorIndex(manipulator);
    OxSurfacePropertyModification surface = OxSurfacePropertyModification::testObject();
    surface.setManipulatorIndex(manipulator);
    surface.setLinkIndex(link);
    EXPECT_FALSE(actuator.modifySimulation(m_simulation));
    EXPECT_FALSE(kinematics.modifySimulation(m_simulation));
    EXPECT_FALSE(mass.modifySimulation(m_simulation));
    EXPECT_FALSE(surface.modifySimulation(m_simulation));
  }
  // One comparison after both rounds is enough: had any of the eight refused modifications left a
  // trace, the system would differ here.
  EXPECT_EQ(plant().system(), before);
}

TEST_F(OxSystemModificationTest, JointActuatorValuesMatchTheSetters) {
  OxJointActuatorModification fromValues;
  fromValues.setLinkIndex(2u);
  OxSimulationModification::Values values;
  for (double v : {-10.0, 10.0, 0.1}) values.pushBack(OxXmlBasicType<double>(v));
  fromValues.setModificationValues(values);
  // Equality takes in the address as well as the values, so link 2 was set above to match the
  // sample; the three values must also come in this order.
  EXPECT_EQ(fromValues, OxJointActuatorModification::testObject());

  // The output torque follows the converter's maximum: 10 gives what the
  // sample gives, 4 gives 0.4 of it.
  OxSystemSimulation sampled = OxSystemSimulation::testObject();
  ASSERT_TRUE(OxJointActuatorModification::testObject().modifySimulation(sampled));
  double const sampleOutput = linkOf(sampled.statedSystem(), 0, 2).jointActuator().maxOutputTorque();
  OxJointActuatorModification small = OxJointActuatorModification::testObject();
  small.setMaxTorque(4.0);
  ASSERT_TRUE(small.modifySimulation(m_simulation));
  EXPECT_DOUBLE_EQ(linkOf(plant(), 0, 2).jointActuator().maxTorque(), 4.0);
  EXPECT_NEAR(linkOf(plant(), 0, 2).jointActuator().maxOutputTorque(), 0.4 * sampleOutput, 1e-9);
  // The neighbouring link must match an untouched simulation. That one is a temporary, which lives
  // until the end of this statement, long enough for the torque to be read from it.
  EXPECT_DOUBLE_EQ(
      linkOf(plant(), 0, 3).jointActuator().maxOutputTorque(),
      linkOf(OxSystemSimulation::testObject().statedSystem(), 0, 3).jointActuator().maxOutputTorque());
}

TEST_F(OxSystemModificationTest, KinematicsOffsetsAccumulate) {
  OxVector const origin = jointOrigin(plant(), 3);
  OxLinkKinematicsModification const offset = OxLinkKinematicsModification::testObject();
  OxLinkKinematicsModification third = offset;
  third.setLinkIndex(3u);
  // Works on a copy, so that plant() keeps the original geometry for the last check.
  OxStatedSystem statedSystem(plant());
  ASSERT_TRUE(third.modifyStatedSystem(statedSystem));
  EXPECT_NEAR(jointOrigin(statedSystem, 3).distanceTo(origin), 0.01, 1e-12);
  // An offset is added to the geometry as it stands, not to the nominal one, so applying the same
  // modification twice moves the joint by 0.01 + 0.01 = 0.02.
  ASSERT_TRUE(third.modifyStatedSystem(statedSystem));
  EXPECT_NEAR(jointOrigin(statedSystem, 3).distanceTo(origin), 0.02, 1e-12);
  // The simulation's own system is not touched by work on a copy.
  EXPECT_EQ(jointOrigin(plant(), 3), origin);
}

TEST_F(OxSystemModificationTest, BaseIndexAddressesTheManipulatorsOwnLink) {
  ASSERT_TRUE(massModification(Base, 7.0).modifySimulation(m_simulation));
  EXPECT_DOUBLE_EQ(plant().system().manipulators()[0].massProperties().mass().value(), 7.0);
  // Link 0 keeps its mass of 1, which shows that the base index is not taken for the first joint
  // link.
  EXPECT_DOUBLE_EQ(linkOf(plant(), 0, 0).massProperties().mass().value(), 1.0);
}

TEST(OxMassPropertyModificationValues, ReadRepairsButTheSetterStoresAsGiven) {
  std::string const document =
      "<?xml version=\"1.0\"?>\n"
      "<massPropertyModification xmlns=\"http://www.oxtoolkit.org/namespace/ss\">\n"
      " <modificationValues size=\"10\"><group>2 0 0 0 -1 -1 -1 0 0 0</group></modificationValues>\n"
      "</massPropertyModification>\n";
  OxMassPropertyModification read;
  ASSERT_TRUE(read.readFromBuffer(document));
  EXPECT_DOUBLE_EQ(read.massProperties().mass().value(), 2.0);
  EXPECT_TRUE(read.massProperties().isValid());
  // Descriptions read from a document would replace these; this one has none.
  EXPECT_EQ(read.modificationValueDescriptions().size(), 10u);

  // These are the document's numbers again: mass 2, a zero vector, and -1 for the three diagonal
  // moments, which no real body can have. Reading turned them into valid properties and kept the
  // mass; the setter passes them on unchanged.
  OxRigidBodyMassProperties invalid;
  invalid.set(OxNonNegReal(2.0), OxVector(), OxSecondMoment(-1, -1, -1, 0, 0, 0), false);
  OxMassPropertyModification set;
  set.setMassProperties(invalid);
  EXPECT_FALSE(set.massProperties().isValid());
}

TEST_F(OxSystemModificationTest, SurfaceConstantsReachEveryKey) {
  ASSERT_TRUE(OxSurfacePropertyModification::testObject().modifySimulation(m_simulation));
  OxManipulatorLink const& link = linkOf(plant(), 0, 2);
  // Listed in the order of the Keys array, so reordering the keys means reordering these numbers
  // as well.
  double const expected[4] = {800.0, 100.0, 500.0, 50.0};
  for (unsigned int i = 0; i < 4u; ++i)
    EXPECT_DOUBLE_EQ(surfaceValue(link, "metal", OxSurfacePropertyModification::Keys[i]), expected[i]) << i;
  // The link next to the addressed one must not have picked up the new value.
  EXPECT_NE(surfaceValue(linkOf(plant(), 0, 1), "metal", OxSurfacePropertyModification::Keys[0]), 800.0);
}

TEST_F(OxSystemModificationTest, AMaterialTheLinkDoesNotFindChangesNothingAndSucceeds) {
  OxManipulatorSystem const before = plant().system();
  // Two ways of not finding a material: a name the link lacks, and a base that does not have the
  // sample's material. Both count as success with nothing to do, unlike an address out of range,
  // which returns false.
  OxSurfacePropertyModification rubber = OxSurfacePropertyModification::testObject();
  rubber.setMaterial("rubber");
  OxSurfacePropertyModification onTheBase = OxSurfacePropertyModification::testObject();
  onTheBase.setLinkIndex(Base);
  EXPECT_TRUE(rubber.modifySimulation(m_simulation));
  EXPECT_TRUE(onTheBase.modifySimulation(m_simulation));
  EXPECT_EQ(plant().system(), before);
}

TEST_F(OxSystemModificationTest, SeededSystemRandomModificationsOfEqualSystemsAreEqual) {
  OxSystemRandomModification const random = OxSystemRandomModification::testObject();
  OxStatedSystem a(plant());
  OxStatedSystem b(plant());
  OxRandom::seed(17u);
  ASSERT_TRUE(random.modifyStatedSystem(a));
  // The second run must start from the same point of the generator's sequence to draw the same
  // numbers.
  OxRandom::seed(17u);
  ASSERT_TRUE(random.modifyStatedSystem(b));
  EXPECT_EQ(a.system(), b.system());
  // Without this check, a modification that did nothing would pass the comparison above.
  EXPECT_FALSE(a.system() == plant().system());
}

TEST_F(OxSystemModificationTest, SystemRandomUsesTheLinksOwnEntryElseTheDefault) {
  OxSystemRandomVariation variation;
  // A still default: nothing but link-0 of manipulator 0 moves.
  variation.setDefaultLinkPropertyRandomVariation(OxLinkPropertyRandomVariation());
  // An entry is found by manipulator index and link label together, so a link labelled "link-0" in
  // manipulator 1 falls back to the still default.
  variation.addLinkPropertyRandomVariation(0u, "link-0", OxLinkPropertyRandomVariation::testObject());
  OxSystemRandomModification random;
  random.setSystemRandomVariation(variation);
  OxStatedSystem statedSystem(plant());
  // A fixed seed makes the draw, and with it the outcome of this test, the same on each run.
  OxRandom::seed(3u);
  ASSERT_TRUE(random.modifyStatedSystem(statedSystem));
  for (unsigned int m = 0; m < 2u; ++m)
    for (unsigned int j = 0; j < m_joints; ++j) {
      SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(j));
      OxManipulatorLink const& varied = linkOf(statedSystem, m, j);
      OxManipulatorLink const& original = linkOf(plant(), m, j);
      EXPECT_EQ(varied.label(), original.label());
      bool const moved = !(varied.massProperties() == original.massProperties());
      // Checked in both directions: the link with its own entry must have moved, and every other
      // link of both manipulators must have kept its mass properties exactly.
      EXPECT_EQ(moved, m == 0u && original.label() == "link-0");
    }
}

/// One chain whose first and third links share the label "twin"; the
/// middle one is "middle".
OxStatedSystem twinLabels() {
  // The chain is put together from its tip inwards. Each link is complete, with its label and
  // child, before it is added to its parent, so nothing depends on a later change to a child
  // reaching the parent.
  OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
  OxManipulatorLink third = OxSimTest::rodLink(0.5, 1.0, 0.01);
  third.setLabel("twin");
  OxManipulatorLink second = OxSimTest::rodLink(0.5, 1.0, 0.01);
  second.setLabel("middle");
  second.addChild(third);
  OxManipulatorLink first = OxSimTest::rodLink(0.5, 1.0, 0.01);
  first.setLabel("twin");
  first.addChild(second);
  OxIndividualManipulator chain;
  chain.setLabel("arm");
  chain.addChild(first);
  // One zero for each of the chain's three joints, used for both positions and velocities.
  OxSimTest::Reals const zeros(3, OxXmlBasicType<double>(0.0));
  stated.addManipulator(chain, OxSimTest::positions(zeros), OxSimTest::velocities(zeros));
  return stated;
}

TEST(OxSystemModificationLabels, ASharedLabelIsRefusedWithNothingChanged) {
  OxStatedSystem const before = twinLabels();
  // These two assertions secure the premise: if the links did not share a label, the refusals
  // below would have no cause.
  ASSERT_EQ(linkOf(before, 0, 0).label(), "twin");
  ASSERT_EQ(linkOf(before, 0, 2).label(), "twin");
  OxJointActuatorModification actuator = OxJointActuatorModification::testObject();
  OxLinkKinematicsModification kinematics = OxLinkKinematicsModification::testObject();
  OxSurfacePropertyModification surface = OxSurfacePropertyModification::testObject();
  // Index 2 is the second "twin". A change that found its link by label would land on link 0
  // instead, which is why even a valid index is refused.
  OxMassPropertyModification const mass = massModification(2u, 10.0);
  OxSystemRandomModification const random = OxSystemRandomModification::testObject();
  struct Case {
    char const* name;
    OxSystemModification const* modification;
  } const cases[] = {{"joint actuator", &actuator},
                     {"kinematics", &kinematics},
                     {"surface", &surface},
                     {"mass", &mass},
                     {"random", &random}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own copy, so a change made by one modification cannot affect the
    // next.
    OxStatedSystem stated(before);
    OxRandom::seed(5u);
    Ox::PrintCapture messages;
    EXPECT_FALSE(c.modification->modifyStatedSystem(stated));
    EXPECT_EQ(
        messages.text(),
        "OxSystemModification: manipulator 0 has 2 links labelled \"twin\"; the modification is refused, "
        "since it would change the first of them\n");
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_TRUE(stated.system() == before.system());
    // The generator was seeded just before the modification. If the refusal drew nothing, this is
    // the first number of the sequence, the same one that seeding again yields; a single draw
    // would shift it.
    double const next = OxRandom::uniformRandom();
    OxRandom::seed(5u);
    EXPECT_EQ(next, OxRandom::uniformRandom()) << "the refusal drew from the generator";
  }

  // A label of its own still addresses its link, also in this system.
  OxStatedSystem stated(before);
  // Link 1 is labelled "middle", which occurs once, so duplicates elsewhere in the chain do not
  // stop it from being modified.
  EXPECT_TRUE(massModification(1u, 10.0).modifyStatedSystem(stated));
  EXPECT_NEAR(linkOf(stated, 0, 1).massProperties().mass().value(), 10.0, 1e-12);
  EXPECT_TRUE(linkOf(stated, 0, 0).massProperties() == linkOf(before, 0, 0).massProperties());
}

TEST(OxSystemRandomModificationCases, SystemsWithoutLinksToVarySucceedUnchanged) {
  // With no manipulators there is no link to vary and no label to clash, so the result is success
  // and not a refusal.
  OxStatedSystem empty;
  OxStatedSystem const before(empty);
  EXPECT_TRUE(OxSystemRandomModification::testObject().modifyStatedSystem(empty));
  EXPECT_EQ(empty, before);
}

}  // namespace
