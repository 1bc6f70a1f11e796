/*
 * Exercises the two force sensor processors along the path a controller would use:
 * simulateSensorOutput fills the readings from an active state, then computeForceDelta turns them
 * and a desired force into an error and uses them up. ContactScene supplies the stated system,
 * active state and contacts, and the tests compare results with hand-worked numbers or with the
 * link's own wrench. Failure cases capture printed messages and compare their text. The container
 * tests cover back pointers after copying, documents written and read back, and nested or unknown
 * elements. The self tests run at the end on a scratch fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/force/oxDesiredForce.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxSixAxisSensorProcessor.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "tests/support/oxSelfTestScratch.h"

// Touch and six-axis sensor processors and their container: readings from a
// hand-built contact, the force errors, the messages and the documents.

namespace {

// The 5 along z exceeds the scene's contact force of 3, so a touch error against it comes out
// positive, 5 - 3 = 2, and a sign mistake would show.
OxGeneralForce along5() { return OxGeneralForce(OxVector(0, 0, 5), OxVector()); }

OxDesiredForce desired(OxGeneralForce const& f) {
  OxDesiredForce force;
  force.setForce(f);
  return force;
}

/// The sample stated system with contacts recorded on the first shape of
/// manipulator 0's last link, as the link interactions leave it: a contact
/// force of size 3 (or none at all).
struct ContactScene {
  // stated is declared first, so it exists before the constructor body looks up link and shape
  // through it. Both pointers are borrowed, never deleted here, and must not be used after the
  // scene is gone.
  OxStatedSystem stated = OxStatedSystem::testObject();
  OxSystemActiveState active;
  OxManipulatorLink const* link = nullptr;
  OxShape const* shape = nullptr;

  explicit ContactScene(bool touching = true) {
    OxIndividualManipulator const& arm = stated.system().manipulators()[0];
    // Link indices start at zero, so the last link is jointDof() - 1. This needs an arm with at
    // least one joint.
    link = arm.linkByIndex(arm.jointDof() - 1);
    // The shape as the link finds it by name, with its database index.
    OxShape const* top = link->shapeContainer().topElement();
    // When the link has no shape, shape stays null, no contact is recorded, and touch() must not
    // be called because it dereferences the pointer.
    if (top) shape = link->shapeByIdentifier(top->identifier());
    active.setNonredundantState(stated.state());
    // The collision state must be sized to the system before insertCollision below addresses it by
    // manipulator and link index.
    active.collisionState().resizeToSystem(stated.system());
    if (touching && shape) {
      OxShapeCollisionEvent shallow, deep;
      // Penetration depths are negative, so the deeper contact is the smaller number: -0.01 is
      // deeper than -0.001.
      shallow.setPenetrationDepth(-0.001);
      shallow.setLinkCollisionForce(OxGeneralForce(OxVector(0, 1, 0), OxVector()));
      deep.setPenetrationDepth(-0.01);
      deep.setLinkCollisionForce(OxGeneralForce(OxVector(0, 3, 0), OxVector(1, 1, 1)));
      // The shallow contact goes in first, with force 1 against 3 for the deep one. A reading of 1
      // would mean that the first contact was taken, and 4 that the two were summed; only 3 shows
      // that depth decides.
      for (OxShapeCollisionEvent const& e : {shallow, deep})
        active.collisionState().insertCollision(0, link->linkIndex(), shape->proximityDatabaseIndex(), e);
    }
    // The link interactions have run for this state.
    active.setGeneralForceValid(true);
  }

  // Names the link and shape that carry the recorded contacts and leaves the other settings at
  // their defaults, including the manipulator index, which the tests rely on being 0. Requires
  // shape to be non-null.
  OxTouchSensorProcessor touch() const {
    OxTouchSensorProcessor processor;
    processor.setLinkName(link->label());
    processor.setSensorShapeName(shape->identifier());
    return processor;
  }
};

TEST(OxTouchSensorProcessorTest, ReadsTheDeepestContactAndGivesTheShortfallAlongZ) {
  ContactScene scene;
  ASSERT_NE(scene.shape, nullptr);
  // The processor is const, yet simulating fills its readings and computing the error clears its
  // ready flag. Constness therefore does not mean that two calls in a row give the same answer.
  OxTouchSensorProcessor const touch = scene.touch();
  ASSERT_TRUE(touch.simulateSensorOutput(scene.active, scene.stated));
  ASSERT_EQ(touch.sensorReadings().size(), 1u);
  EXPECT_DOUBLE_EQ(touch.sensorReadings()[0], 3.0);
  EXPECT_TRUE(touch.sensorReadingsReady());

  // The filler values show which parts get written. The linear part is replaced, giving 2 along z
  // rather than 7 + 2, while the angular part keeps its 8s.
  OxGeneralForce delta(OxVector(7, 7, 7), OxVector(8, 8, 8));
  ASSERT_TRUE(touch.computeForceDelta(scene.stated, desired(along5()), delta));
  EXPECT_TRUE(delta.linear().approxEq(OxVector(0, 0, 2), 1e-12));
  EXPECT_EQ(delta.angular(), OxVector(8, 8, 8));  // the moment part is left alone
  // One reading serves one error.
  EXPECT_FALSE(touch.sensorReadingsReady());
  // The reading was used up by the call above, so a new simulateSensorOutput is needed before
  // another error can be computed.
  EXPECT_FALSE(touch.computeForceDelta(scene.stated, desired(along5()), delta));
}

TEST(OxTouchSensorProcessorTest, ConstantsScaleAndTheSensorFrameDirects) {
  ContactScene scene;
  OxTouchSensorProcessor touch = scene.touch();
  // The first constant scales the contact force into a reading, 3 * 2 = 6. The second scales the
  // reading back into a force, 6 * 0.25 = 1.5, which is what gets subtracted from the desired 5.
  touch.setCollisionForceToSensorReadingConstant(2.0);
  touch.setSensorReadingToForceConstant(0.25);
  // z of the sensor along system x: a quarter turn about y.
  touch.setSensorFrame(OxCoordinateSystemTransformation(OxVector(0.1, 0, 0),
                                                        OxOrientation(std::sqrt(0.5), 0, std::sqrt(0.5), 0)));
  ASSERT_TRUE(touch.simulateSensorOutput(scene.active, scene.stated));
  EXPECT_DOUBLE_EQ(touch.sensorReadings()[0], 6.0);
  OxGeneralForce delta;
  ASSERT_TRUE(touch.computeForceDelta(scene.stated, desired(along5()), delta));
  // The shortfall of 3.5 lies along the sensor's z, which the quarter turn carries onto x. The
  // frame's offset of 0.1 changes nothing in the result.
  EXPECT_TRUE(delta.linear().approxEq(OxVector(3.5, 0, 0), 1e-12));  // 5 - 6 * 0.25
}

TEST(OxTouchSensorProcessorTest, NoContactReadsNoForce) {
  ContactScene scene(false);
  OxTouchSensorProcessor touch = scene.touch();
  // A stale reading is planted to show that simulating without a contact overwrites it with 0. Had
  // the 4 survived, the error would be 5 - 4 = 1 instead of 5.
  touch.setSensorReadings({4.0});
  ASSERT_TRUE(touch.simulateSensorOutput(scene.active, scene.stated));
  ASSERT_EQ(touch.sensorReadings().size(), 1u);
  EXPECT_EQ(touch.sensorReadings()[0], 0.0);
  EXPECT_TRUE(touch.sensorReadingsReady());
  // The whole desired force is missing.
  OxGeneralForce delta;
  ASSERT_TRUE(touch.computeForceDelta(scene.stated, desired(along5()), delta));
  EXPECT_TRUE(delta.linear().approxEq(OxVector(0, 0, 5), 1e-12));
}

TEST(OxTouchSensorProcessorTest, BadPlacesFail) {
  ContactScene scene;
  OxTouchSensorProcessor touch = scene.touch();
  {
    Ox::PrintCapture capture;
    // The count itself is the first index out of range: with two manipulators, 0 and 1 are valid
    // and 2 is refused with a message.
    touch.setManipulatorIndex(scene.stated.system().manipulators().size());
    EXPECT_FALSE(touch.simulateSensorOutput(scene.active, scene.stated));
    EXPECT_EQ(capture.text(), "OxTouchSensorProcessor::simulateSensorOutput(): bad manipulator index, 2.\n");
  }
  Ox::PrintCapture capture;
  // The index is put back to 0 so that the link name alone causes the next failure; the link name
  // is restored below for the same reason. Unlike a bad index, an unknown link or shape name fails
  // without printing, as the zero count checks.
  touch.setManipulatorIndex(0);
  touch.setLinkName("no such link");
  EXPECT_FALSE(touch.simulateSensorOutput(scene.active, scene.stated));
  touch.setLinkName(scene.link->label());
  touch.setSensorShapeName("no such shape");
  EXPECT_FALSE(touch.simulateSensorOutput(scene.active, scene.stated));
  EXPECT_EQ(capture.count(), 0);
}

TEST(OxTouchSensorProcessorTest, EmptyReadingsAreRefused) {
  Ox::PrintCapture capture;
  OxGeneralForce delta;
  // Readings are passed in directly, so neither a contact nor a simulated output is needed to
  // reach the check for an empty vector.
  EXPECT_FALSE(OxTouchSensorProcessor().computeForceDeltaFromSensorReadings(OxStatedSystem(),
                                                                            desired(along5()), {}, delta));
  EXPECT_EQ(
      capture.text(),
      "OxTouchSensorProcessor::computeForceDeltaFromSensorReadings(): sensor readings vector is empty.\n");
}

TEST(OxSixAxisSensorProcessorTest, ReadsSixValuesOnceAndErrsMeasuredMinusDesired) {
  ContactScene scene;
  // Forces are stored per manipulator and then per link, so both levels are sized from the system
  // before one link's entry is written.
  scene.active.generalForceVector().resize(scene.stated.system().manipulators().size());
  for (unsigned int i = 0; i < scene.active.generalForceVector().size(); ++i)
    scene.active.generalForceVector()[i].resize(scene.stated.system().manipulators()[i].jointDof());
  // A push on the sensor's link, so that the wrench it transmits is not zero.
  scene.active.generalForceVector()[0][scene.link->linkIndex()] =
      OxGeneralForce(OxVector(1, -2, 3), OxVector(0.5, 0, -1));
  OxSixAxisSensorProcessor sensor;
  sensor.setLinkName(scene.link->label());
  ASSERT_TRUE(sensor.simulateSensorOutput(scene.active, scene.stated));
  ASSERT_EQ(sensor.sensorReadings().size(), 6u);
  // The expected value comes from the link's own calculation on the same forces and state, and the
  // readings are its negative.
  OxGeneralForce const wrench = scene.link->dhFrameForceInLocal(
      scene.active.generalForceVector()[0], scene.active.manipulatorActiveStateVector()[0]);
  // Guards against an empty comparison: with a zero wrench, the sign checks below would pass even
  // if the negation were missing.
  EXPECT_GT(wrench.linear().mag(), 1.0);
  for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ(sensor.sensorReadings()[i], -wrench[i]);

  OxGeneralForce const want(OxVector(1, 2, 3), OxVector(4, 5, 6));
  OxGeneralForce delta;
  ASSERT_TRUE(sensor.computeForceDelta(scene.stated, desired(want), delta));
  // The error here is measured minus desired, the reverse of the touch processor's desired minus
  // measured. Swapping one kind for the other flips the sign a caller sees.
  for (unsigned int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(delta[i], -wrench[i] - want[i]);
  EXPECT_FALSE(sensor.computeForceDelta(scene.stated, desired(want), delta));
}

TEST(OxSixAxisSensorProcessorTest, MessagesForBadInput) {
  ContactScene scene;
  OxSixAxisSensorProcessor sensor;
  OxGeneralForce delta;
  struct Case {
    char const* name;
    unsigned int manipulator;
    std::string link;
    char const* message;
  } const cases[] = {
      {"manipulator index at the count", 2, scene.link->label(),
       "OxSixAxisSensorProcessor::simulateSensorOutput(): bad manipulator index, 2.\n"},
      {"unknown link", 0, "nowhere",
       "OxSixAxisSensorProcessor::simulateSensorOutput(): bad link name, nowhere.\n"},
      {"no forces in the active state", 0, scene.link->label(),
       "OxSixAxisSensorProcessor::simulateSensorOutput(): the active state has no forces of manipulator "
       "0.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    sensor.setManipulatorIndex(c.manipulator);
    sensor.setLinkName(c.link);
    // The forces are missing in all three cases, yet the first two report the index or the link
    // name. This fixes the order of checks: index, then link, then forces.
    scene.active.generalForceVector().resize(0);
    EXPECT_FALSE(sensor.simulateSensorOutput(scene.active, scene.stated));
    EXPECT_EQ(capture.text(), c.message);
  }
  // Sizes 5 and 7 sit on either side of the required 6, and 0 covers the empty vector, which gets
  // the same message here rather than one of its own.
  for (unsigned int size : {0u, 5u, 7u}) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(sensor.computeForceDeltaFromSensorReadings(scene.stated, desired(along5()),
                                                            std::vector<double>(size, 1.0), delta));
    EXPECT_EQ(capture.text(),
              "OxSixAxisSensorProcessor::computeForceDeltaFromSensorReadings(): sensor readings "
              "vector is the wrong size (" +
                  std::to_string(size) + " instead of 6).\n");
  }
}

TEST(OxSensorProcessorContainerTest, TheHeldProcessorKnowsItsContainer) {
  OxSensorProcessorContainer container = OxSensorProcessorContainer::testObject();
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_EQ(container.topElement()->container(), &container);
  // Copying must point the held processor at the new container, not at the source. The two still
  // compare equal although their back pointers differ, so equality does not depend on that
  // pointer.
  OxSensorProcessorContainer const copy(container);
  EXPECT_EQ(copy.topElement()->container(), &copy);
  EXPECT_EQ(copy, container);
  OxSensorProcessorContainer assigned;
  assigned = container;
  EXPECT_EQ(assigned.topElement()->container(), &assigned);
}

TEST(OxSensorProcessorContainerTest, BothKindsComeBackFromADocument) {
  OxSixAxisSensorProcessor six = OxSixAxisSensorProcessor::testObject();
  // Index 3 lies beyond the two manipulators of the sample system, but a document round trip
  // involves no system, so it only has to come back unchanged.
  six.setManipulatorIndex(3);
  six.setSensorFrame(OxCoordinateSystemTransformation(OxVector(1, 2, 3)));
  OxTouchSensorProcessor touch = OxTouchSensorProcessor::testObject();
  touch.setSensorReadingToForceConstant(0.5);
  touch.setSensorReadingsReady(true);
  // The casts give both pointers one type, without which the braced list could not be deduced for
  // the loop.
  for (OxBaseSensorProcessor const* processor :
       {static_cast<OxBaseSensorProcessor const*>(&six), static_cast<OxBaseSensorProcessor const*>(&touch)}) {
    SCOPED_TRACE(processor->token().localName());
    OxSensorProcessorContainer container;
    container.setTopElement(*processor);
    std::string buffer;
    ASSERT_TRUE(container.writeToBuffer(buffer, OxSensorProcessorContainer::classToken()));
    OxSensorProcessorContainer back;
    ASSERT_TRUE(back.readFromBuffer(buffer));
    ASSERT_NE(back.topElement(), nullptr) << buffer;
    // Comparing whole containers through the base pointer also covers the concrete kind written to
    // the document. The buffer is printed on failure to show what was read.
    EXPECT_EQ(back, container) << buffer;
  }
}

TEST(OxSensorProcessorContainerTest, UnknownChildrenOfAProcessorAreReportedAsIgnored) {
  std::string const ns = OxControl::OxControlNamespace;
  std::string const document =
      "<?xml version=\"1.0\"?>\n<sensorProcessorContainer xmlns=\"" + ns +
      "\">\n<touchSensorProcessor>\n<sixAxisSensorProcessor><linkName>inner</linkName></"
      "sixAxisSensorProcessor>\n"
      "<linkName>outer</linkName>\n</touchSensorProcessor>\n</sensorProcessorContainer>\n";
  Ox::PrintCapture capture;
  OxSensorProcessorContainer container;
  container.readFromBuffer(document);
  ASSERT_NE(container.topElement(), nullptr);
  // Reading goes on past the ignored nested processor, so the linkName that follows it still
  // reaches the outer one.
  EXPECT_EQ(container.topElement()->linkName(), "outer");
  EXPECT_NE(capture.text().find("OxBaseSensorProcessor::readValueFromSpecialToken(): ignored"),
            std::string::npos)
      << capture.text();
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxSensorProcessorContainerTest, AProcessorWithoutContainerRefusesUnknownChildren) {
  Ox::PrintCapture capture;
  // This processor stands alone, so the unknown element is reported as a bad token instead of as
  // ignored. Reading still continues to the sensorShapeName after it.
  OxTouchSensorProcessor touch;
  std::string const document = "<?xml version=\"1.0\"?>\n<touchSensorProcessor xmlns=\"" +
                               OxControl::OxControlNamespace +
                               "\"><bogus/><sensorShapeName>s</sensorShapeName>"
                               "</touchSensorProcessor>\n";
  touch.readFromBuffer(document);
  EXPECT_EQ(touch.sensorShapeName(), "s");
  EXPECT_NE(capture.text().find("Bad token: "), std::string::npos) << capture.text();
}

TEST(OxSensorProcessorContainerTest, DeeplyNestedProcessorsDoNotExhaustTheStack) {
  std::string inner;
  // Opening and closing tags match in number, so the document is well formed and only its depth of
  // 2000 is unusual. The test asks just that reading returns with an outermost processor in place.
  for (int i = 0; i < 2000; ++i) inner += "<touchSensorProcessor>";
  for (int i = 0; i < 2000; ++i) inner += "</touchSensorProcessor>";
  std::string const document = "<?xml version=\"1.0\"?>\n<sensorProcessorContainer xmlns=\"" +
                               OxControl::OxControlNamespace + "\">" + inner +
                               "</sensorProcessorContainer>\n";
  Ox::PrintCapture capture;
  OxSensorProcessorContainer container;
  container.readFromBuffer(document);
  EXPECT_NE(container.topElement(), nullptr);
}

using OxSensorProcessorSelfTest = OxSelfTestScratch;

// TEST_F takes its first argument both as the fixture class and as the suite name, so the alias
// above gives the shared scratch fixture a name of its own here.
TEST_F(OxSensorProcessorSelfTest, TouchSensorProcessor) { EXPECT_TRUE(OxTouchSensorProcessor().selfTest()); }
TEST_F(OxSensorProcessorSelfTest, SixAxisSensorProcessor) {
  EXPECT_TRUE(OxSixAxisSensorProcessor().selfTest());
}
TEST_F(OxSensorProcessorSelfTest, SensorProcessorContainer) {
  EXPECT_TRUE(OxSensorProcessorContainer().selfTest());
}

}  // namespace
