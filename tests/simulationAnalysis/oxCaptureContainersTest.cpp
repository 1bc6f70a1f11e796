/*
 * Exercises the containers that hold data capture types for links, end-effectors, manipulators and
 * the whole system, and the single row of labels and values they give. A test adds kinds by token
 * or by object, calls captureFrom so that the types take values from a CaptureScene, and then
 * reads types or rows back. Column layout depends on which kinds are held and on their disable
 * flags, so two seeded random tests change these between rows and compare each row with columnsOf,
 * which rebuilds it from the public vectors. Failed captures matter as much as successful ones:
 * they keep their columns and must not stop their neighbours.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"
#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"
#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "tests/simulationAnalysis/oxCaptureScene.h"

namespace {

using OxCaptureTest::CaptureScene;
using namespace OxSim;

// A true entry switches off the column at the same index, and columns past the end of the list
// stay on. So {false, false, false, true} on a seven-column kind leaves out column 3 and keeps
// six.
OxDataCaptureType::Flags flagsOf(std::vector<bool> const& values) {
  OxDataCaptureType::Flags flags;
  for (bool v : values) flags.pushBack(OxXmlBasicType<bool>(v));
  return flags;
}

// Keeps the order of the vector, so comparing the result with a literal list checks order and
// duplicates as well as membership.
std::vector<std::string> localNames(OxDataCaptureTypeVector const& types) {
  std::vector<std::string> names;
  for (unsigned int i = 0; i < types.size(); ++i) names.push_back(types[i].token().localName());
  return names;
}

// The comparison is with complete lists in ascending name order, so a kind offered twice, missing,
// or listed at another level fails here. A new kind has to be entered in the list of its level.
TEST(OxCaptureLevels, EachCaptureOffersTheKindsOfItsLevelOnce) {
  EXPECT_EQ(localNames(OxManipulatorDataCapture::allAvailableDataCaptureTypes()),
            (std::vector<std::string>{"baseAccelerationDataCaptureType", "basePositionDataCaptureType",
                                      "baseVelocityDataCaptureType", "centerOfMassDataCaptureType"}));
  EXPECT_EQ(
      localNames(OxLinkDataCapture::allAvailableDataCaptureTypes()),
      (std::vector<std::string>{
          "controlInputDataCaptureType", "controlTorqueDataCaptureType", "externalForceDataCaptureType",
          "jointAccelerationDataCaptureType", "jointPositionDataCaptureType", "jointTorqueDataCaptureType",
          "jointVelocityDataCaptureType", "motorPowerDataCaptureType", "structuralForceDataCaptureType"}));
  EXPECT_EQ(localNames(OxEndEffectorDataCapture::allAvailableDataCaptureTypes()),
            (std::vector<std::string>{"endEffectorAccelerationDataCaptureType",
                                      "endEffectorPlacementDataCaptureType",
                                      "endEffectorVelocityDataCaptureType", "reachTargetDataCaptureType"}));
  // Compares addresses, not contents: two requests must give the same list object, which lets
  // callers keep a reference to it.
  EXPECT_EQ(&OxLinkDataCapture::allAvailableDataCaptureTypes(),
            &OxLinkDataCapture::allAvailableDataCaptureTypes());
  EXPECT_EQ(OxLinkDataCapture::allAvailableDataCaptureTypes().size(), 9u);
}

// Even-numbered threads ask for the end-effector list and odd ones for the manipulator list, so
// the first requests for two different lists can overlap as well as requests for the same one.
TEST(OxCaptureLevels, TheOfferedListsAreBuiltOnceWhenThreadsAskTogether) {
  std::vector<OxDataCaptureTypeVector const*> seen(8, nullptr);
  std::vector<unsigned int> sizes(8, 0u);
  std::vector<std::thread> threads;
  for (unsigned int i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop goes on changing it while threads run. Each
    // thread writes to its own element of vectors that already have their full size, so the writes
    // need no lock.
    threads.emplace_back([&seen, &sizes, i] {
      OxDataCaptureTypeVector const& offered = i % 2 == 0
                                                   ? OxEndEffectorDataCapture::allAvailableDataCaptureTypes()
                                                   : OxManipulatorDataCapture::allAvailableDataCaptureTypes();
      seen[i] = &offered;
      sizes[i] = offered.size();
    });
  }
  // Joining makes the threads' writes visible here, so nothing may read the two vectors before
  // this loop ends.
  for (std::thread& thread : threads) thread.join();
  for (unsigned int i = 0; i < seen.size(); ++i) {
    // Thread 0 or 1 serves as the reference for its parity: thread 6 must have seen the address of
    // thread 0, thread 7 that of thread 1. Both lists hold four kinds, hence one expected size.
    EXPECT_EQ(seen[i], seen[i % 2]);
    EXPECT_EQ(sizes[i], 4u);
  }
}

TEST(OxLinkDataCapture, CapturesItsLinkByIdentifier) {
  CaptureScene scene;
  OxLinkDataCapture capture;
  // The result is a conjunction over the held types, so with none it is true even for a
  // manipulator index and a link identifier that match nothing.
  EXPECT_TRUE(capture.captureFrom(scene.sources(true), 7));  // nothing to capture
  capture.setLinkIdentifier("b");
  // The first token names a real kind of the wrong level, the second no kind at all; both are
  // refused.
  EXPECT_FALSE(capture.addDataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken));
  EXPECT_FALSE(capture.addDataCaptureType(OxToken(OxSimNamespace + "noSuchDataCaptureType")));
  EXPECT_TRUE(capture.addDataCaptureType(OxJointPositionDataCaptureTypeToken));
  // Adding a kind that is already held reports success but makes no second entry, which is why the
  // count below is 2 after three accepted calls.
  EXPECT_TRUE(capture.addDataCaptureType(OxJointPositionDataCaptureTypeToken));
  EXPECT_TRUE(capture.addDataCaptureType(OxJointTorqueDataCaptureTypeToken));
  EXPECT_EQ(capture.numDataCaptureTypes(), 2u);

  // The torque kind has no kinematic source: the capture fails, the
  // position is recorded all the same.
  EXPECT_FALSE(capture.captureFrom(scene.sources(false), 0));
  EXPECT_DOUBLE_EQ(capture.dataCaptureType(OxJointPositionDataCaptureTypeToken)->data()[0].value(), 0.2);
  // The copy drops the torque kind while the original keeps it. That its capture then succeeds
  // from the same sources shows that torque alone caused the failure above.
  OxLinkDataCapture positionOnly = capture;
  EXPECT_TRUE(positionOnly.removeDataCaptureType(OxJointTorqueDataCaptureTypeToken));
  EXPECT_FALSE(positionOnly.removeDataCaptureType(OxJointTorqueDataCaptureTypeToken));
  EXPECT_TRUE(positionOnly.captureFrom(scene.sources(false), 0));
  // The scene has no manipulator 1, so a kind that has just succeeded for manipulator 0 must fail
  // here.
  EXPECT_FALSE(positionOnly.captureFrom(scene.sources(false), 1));

  // The capture has already found link "b" once. After the identifier changes, that result must
  // not be used again, since no link is called "renamed".
  positionOnly.setLinkIdentifier("renamed");
  EXPECT_FALSE(positionOnly.captureFrom(scene.sources(false), 0));
  // Flags can be set on a kind that is held, whether or not its link exists, and are refused for
  // the torque kind removed above. One true flag on this one-column kind leaves no active column.
  EXPECT_TRUE(positionOnly.setDisableFlags(OxJointPositionDataCaptureTypeToken, flagsOf({true})));
  EXPECT_FALSE(positionOnly.setDisableFlags(OxJointTorqueDataCaptureTypeToken, flagsOf({true})));
  EXPECT_EQ(positionOnly.dataCaptureType(OxJointPositionDataCaptureTypeToken)->activeDataSize(), 0u);
  // Clearing the types leaves the capture's identifier in place.
  positionOnly.removeAllDataCaptureTypes();
  EXPECT_EQ(positionOnly.linkIdentifier(), "renamed");
  EXPECT_EQ(positionOnly.numDataCaptureTypes(), 0u);
}

// The same capture object goes through a change of plant and two changes of identifier, so an
// index remembered from an earlier capture shows up as a wrong value.
TEST(OxLinkDataCapture, FindsItsLinkAgainWhenTheManipulatorChanges) {
  CaptureScene scene;
  OxLinkDataCapture capture;
  capture.setLinkIdentifier("b");
  capture.addDataCaptureType(OxJointPositionDataCaptureTypeToken);
  // Looks the type up again at each call, so it gives the value of the latest capture.
  auto position = [&capture] {
    return capture.dataCaptureType(OxJointPositionDataCaptureTypeToken)->data()[0].value();
  };
  ASSERT_TRUE(capture.captureFrom(scene.sources(true), 0));
  EXPECT_DOUBLE_EQ(position(), 0.2);

  // The plant rebuilt without "a": "b" is now link 0, and link 1 is "c".
  OxManipulatorLink c = CaptureScene::revolute("c");
  OxManipulatorLink b = CaptureScene::revolute("b");
  b.addChild(c);
  OxIndividualManipulator arm;
  arm.setLabel("arm");
  arm.addChild(b);
  scene.stated.setFromManipulator(arm);
  // This is a copy of the state, so the new positions reach the system through setState, and the
  // simulators take them over when initialized from it. Initializing before setState would leave
  // them at the old positions.
  OxManipulatorSystemState state = scene.stated.state();
  // Stops the test before the two element accesses below if the rebuilt arm does not have exactly
  // the joints of "b" and "c".
  ASSERT_EQ(state.positionStates()[0].jointPositions().size(), 2u);
  state.positionStates()[0].jointPositions()[0].value() = 0.5;
  state.positionStates()[0].jointPositions()[1].value() = 0.6;
  scene.stated.setState(state);
  scene.simulators.initialize(scene.stated);
  // Link "b" was at index 1 and is now at index 0. A capture still using index 1 would read 0.6,
  // the position of "c", instead of 0.5.
  ASSERT_TRUE(capture.captureFrom(scene.sources(true), 0));
  EXPECT_DOUBLE_EQ(position(), 0.5);

  // Link "a" was in the first plant but is not in the rebuilt one, so asking for it must fail and
  // not fall back on the link found last. Link "c" is then found at index 1.
  capture.setLinkIdentifier("a");
  EXPECT_FALSE(capture.captureFrom(scene.sources(true), 0));
  capture.setLinkIdentifier("c");
  ASSERT_TRUE(capture.captureFrom(scene.sources(true), 0));
  EXPECT_DOUBLE_EQ(position(), 0.6);
}

// The failing kind is added first on purpose: if the capture stopped at the first failure, the
// placement behind it would keep its initial zeros.
TEST(OxEndEffectorDataCapture, ResultIsTheConjunctionOfItsTypes) {
  CaptureScene scene;
  OxEndEffectorDataCapture capture;
  EXPECT_TRUE(capture.captureFrom(scene.sources(false), 0));
  EXPECT_FALSE(capture.addDataCaptureType(OxJointPositionDataCaptureTypeToken));
  // First fails (no acceleration in kinematic mode), last succeeds.
  ASSERT_TRUE(capture.addDataCaptureType(OxEndEffectorAccelerationDataCaptureTypeToken));
  ASSERT_TRUE(capture.addDataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken));
  EXPECT_FALSE(capture.captureFrom(scene.sources(false), 0));
  // Column 3 is the first quaternion component. A type starts with zeros, so a value other than
  // zero proves that the placement was captured although the overall result was false.
  EXPECT_NE(capture.dataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken)->data()[3].value(), 0.0);
  EXPECT_TRUE(capture.captureFrom(scene.sources(true), 0));
}

// Unlike a second add by token, adding an object throws out the held type of the same kind and
// appends the new one. The placement was first and ends up last.
TEST(OxEndEffectorDataCapture, AddingATypeObjectReplacesItsKindAtTheEnd) {
  OxEndEffectorDataCapture capture;
  capture.addDataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken);
  capture.addDataCaptureType(OxEndEffectorVelocityDataCaptureTypeToken);
  OxEndEffectorPlacementDataCaptureType flagged;
  flagged.setDisableFlags(flagsOf({true, true}));
  EXPECT_TRUE(capture.addDataCaptureType(flagged));
  // The level check holds for objects as it does for tokens: a link kind is refused and the vector
  // below is unchanged by the attempt.
  EXPECT_FALSE(capture.addDataCaptureType(OxJointPositionDataCaptureType()));
  EXPECT_EQ(localNames(capture.dataCaptureVector()),
            (std::vector<std::string>{"endEffectorVelocityDataCaptureType",
                                      "endEffectorPlacementDataCaptureType"}));
  // The object's own flags came along: seven placement columns less two disabled ones leave five.
  EXPECT_EQ(capture.dataCaptureVector()[1].activeDataSize(), 5u);
}

TEST(OxEndEffectorDataCapture, ATypeObjectTakenFromTheCaptureItselfCanBeAddedBack) {
  // Configure one end-effector's type, then hand that very object on: it
  // must be copied before the type of its kind (itself) is dropped.
  OxReachTargetDataCaptureType reach;
  // The tolerance and the flags are set to values a default object does not have, so the equality
  // checks below would notice if a new default type had been put in place of a copy.
  reach.setTranslationTolerance(0.25);
  reach.setDisableFlags(flagsOf({false, true}));
  OxReachTargetDataCaptureType const expected = reach;

  OxEndEffectorDataCapture single;
  single.addDataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken);
  ASSERT_TRUE(single.addDataCaptureType(reach));
  single.addDataCaptureType(OxEndEffectorVelocityDataCaptureTypeToken);
  // The argument refers to an element of the very vector being changed. Its kind sat between
  // placement and velocity and must move to index 2 with tolerance and flags intact.
  EXPECT_TRUE(single.addDataCaptureType(*single.dataCaptureType(OxReachTargetDataCaptureTypeToken)));
  ASSERT_EQ(single.numDataCaptureTypes(), 3u);
  EXPECT_TRUE(single.dataCaptureVector()[2].equality(&expected));

  OxManipulatorDataCapture manipulator;
  // The argument order selects the meaning: an index in front addresses one end-effector, while a
  // number after the type is a count that covers end-effectors 0 up to that count.
  ASSERT_TRUE(manipulator.addEndEffectorDataCaptureType(0u, reach));
  // This reference points into the first end-effector's capture. The next call both replaces that
  // object and lets the vector of captures grow from one to three, either of which can invalidate
  // the reference, so it is not read afterwards.
  OxDataCaptureType const& held =
      *manipulator.endEffectorDataCapture(0u)->dataCaptureType(OxReachTargetDataCaptureTypeToken);
  EXPECT_TRUE(manipulator.addEndEffectorDataCaptureType(held, 3u));
  ASSERT_EQ(manipulator.endEffectorDataCaptureVector().size(), 3u);
  // Each of the three captures must hold an equal copy. Later ones would differ if they were
  // filled from the held object after the first replacement had destroyed it.
  for (unsigned int e = 0; e < 3; ++e) {
    OxEndEffectorDataCapture const* end = manipulator.endEffectorDataCapture(e);
    ASSERT_NE(end, nullptr) << e;
    ASSERT_EQ(end->numDataCaptureTypes(), 1u) << e;
    EXPECT_TRUE(end->dataCaptureVector()[0].equality(&expected)) << e;
  }
}

// Walks one capture through adding and removing at manipulator, link and end-effector level; later
// counts build on the earlier steps, so their order matters.
TEST(OxManipulatorDataCapture, AddsAndRemovesByLevel) {
  CaptureScene scene;
  OxIndividualManipulator const& arm = scene.stated.system().manipulators()[0];
  OxManipulatorDataCapture capture;
  EXPECT_TRUE(capture.addDataCaptureType(OxBasePositionDataCaptureTypeToken));
  EXPECT_TRUE(capture.addDataCaptureType(OxBasePositionDataCaptureTypeToken));
  EXPECT_FALSE(capture.addDataCaptureType(OxJointPositionDataCaptureTypeToken));
  EXPECT_EQ(capture.numDataCaptureTypes(), 1u);

  EXPECT_FALSE(capture.addLinkDataCaptureType(OxBasePositionDataCaptureTypeToken, arm));
  // Passing a manipulator adds the kind to a capture for each of its links, in link order. The
  // second kind joins the captures already there, giving three captures of two types and not six
  // of one.
  EXPECT_TRUE(capture.addLinkDataCaptureType(OxJointPositionDataCaptureTypeToken, arm));
  EXPECT_TRUE(capture.addLinkDataCaptureType(OxJointVelocityDataCaptureTypeToken, arm));
  ASSERT_EQ(capture.linkDataCaptureVector().size(), 3u);
  std::vector<std::string> const links = {"a", "b", "c"};
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(capture.linkDataCaptureVector()[i].linkIdentifier(), links[i]);
    EXPECT_EQ(capture.numDataCaptureTypes(links[i]), 2u);
  }
  // A manipulator without links asks for nothing, so the call succeeds and adds no capture.
  EXPECT_TRUE(capture.addLinkDataCaptureType(OxJointPositionDataCaptureTypeToken, OxIndividualManipulator()));
  EXPECT_EQ(capture.linkDataCaptureVector().size(), 3u);

  // Counts of 3 and 2 put placement on end-effectors 0, 1 and 2 and velocity on 0 and 1, hence 2,
  // 2 and 1 types. A count of 0 with a valid kind succeeds without adding anything.
  EXPECT_TRUE(capture.addEndEffectorDataCaptureType(OxEndEffectorPlacementDataCaptureTypeToken, 3u));
  EXPECT_TRUE(capture.addEndEffectorDataCaptureType(OxEndEffectorVelocityDataCaptureTypeToken, 2u));
  EXPECT_FALSE(capture.addEndEffectorDataCaptureType(OxJointPositionDataCaptureTypeToken, 2u));
  EXPECT_TRUE(capture.addEndEffectorDataCaptureType(OxReachTargetDataCaptureTypeToken, 0u));
  ASSERT_EQ(capture.endEffectorDataCaptureVector().size(), 3u);
  EXPECT_EQ(capture.numDataCaptureTypes(0u), 2u);
  EXPECT_EQ(capture.numDataCaptureTypes(1u), 2u);
  EXPECT_EQ(capture.numDataCaptureTypes(2u), 1u);

  // Removing the last type of a capture removes the capture, only that one.
  EXPECT_TRUE(capture.removeEndEffectorDataCaptureType(2u, OxEndEffectorPlacementDataCaptureTypeToken));
  EXPECT_EQ(capture.endEffectorDataCapture(2u), nullptr);
  EXPECT_EQ(capture.endEffectorDataCaptureVector().size(), 2u);
  EXPECT_EQ(capture.linkDataCaptureVector().size(), 3u);
  // Without an identifier the removal applies to every link capture. It reports false when none of
  // them holds the kind.
  EXPECT_FALSE(capture.removeLinkDataCaptureType(OxMotorPowerDataCaptureTypeToken));
  EXPECT_EQ(capture.linkDataCaptureVector().size(), 3u);
  // Velocity goes from all three links, leaving each with position. Removing position from "b"
  // then empties that capture, so "c" moves up to index 1.
  EXPECT_TRUE(capture.removeLinkDataCaptureType(OxJointVelocityDataCaptureTypeToken));
  EXPECT_TRUE(capture.removeLinkDataCaptureType("b", OxJointPositionDataCaptureTypeToken));
  ASSERT_EQ(capture.linkDataCaptureVector().size(), 2u);
  EXPECT_EQ(capture.linkDataCaptureVector()[1].linkIdentifier(), "c");
  EXPECT_FALSE(capture.removeLinkDataCaptureType("b", OxJointPositionDataCaptureTypeToken));
  EXPECT_TRUE(capture.isDataCaptureTypeIncluded(1u, OxEndEffectorVelocityDataCaptureTypeToken));
  EXPECT_FALSE(capture.isDataCaptureTypeIncluded("b", OxJointPositionDataCaptureTypeToken));

  capture.removeAllDataCaptureTypes();
  EXPECT_TRUE(capture.isEmpty());
}

// The link identifier matches no link, so the overall result must be false while the base kind and
// the end-effector kind still receive their values.
TEST(OxManipulatorDataCapture, AFailingLinkCaptureStillLetsTheEndEffectorsCapture) {
  CaptureScene scene;
  OxManipulatorDataCapture capture;
  capture.addDataCaptureType(OxBasePositionDataCaptureTypeToken);
  capture.addLinkDataCaptureType("missing", OxJointPositionDataCaptureTypeToken);
  capture.addEndEffectorDataCaptureType(0u, OxEndEffectorPlacementDataCaptureTypeToken);
  // Set up before the capture so that it covers it: the failure is reported through the return
  // value and nothing may be printed.
  Ox::PrintCapture messages;
  EXPECT_FALSE(capture.captureFrom(scene.sources(true)));
  EXPECT_NE(capture.endEffectorDataCapture(0u)->dataCaptureVector()[0].data()[3].value(), 0.0);
  EXPECT_EQ(capture.dataCaptureVector()[0].data()[3].value(), 1.0);
  EXPECT_EQ(messages.count(), 0);
}

/// The worked example with the real kinds.
OxSystemDataCapture exampleCapture() {
  OxSystemDataCapture capture;
  capture.addManipulatorDataCaptureType(0u, OxBasePositionDataCaptureTypeToken);
  // Flags are stored in the type, so the type has to be added first.
  capture.setDisableFlags(0u, OxBasePositionDataCaptureTypeToken, flagsOf({false, false, false, true}));
  capture.addLinkDataCaptureType(0u, "link-3", OxJointPositionDataCaptureTypeToken);
  capture.addEndEffectorDataCaptureType(0u, 1u, OxEndEffectorPlacementDataCaptureTypeToken);
  return capture;
}

TEST(OxSystemDataCapture, WorkedExampleLabelsWithTheKinds) {
  std::vector<std::string> labels;
  exampleCapture().getStringElements(labels);
  // Sixteen is 2 leading labels, 6 base columns (7 less the disabled one), 1 joint column and 7
  // placement columns. The base therefore takes indices 2 to 7, the link 8 and the end-effector 9
  // to 15. Index 5 is Quaternion 1 because Quaternion 0 is switched off.
  ASSERT_EQ(labels.size(), 16u);
  EXPECT_EQ(labels[2], "Manip[0]:Base Positions:Translation X");
  EXPECT_EQ(labels[5], "Manip[0]:Base Positions:Quaternion 1");
  EXPECT_EQ(labels[8], "Manip[0]:link-3:Joint Positions");
  EXPECT_EQ(labels[15], "Manip[0]:EE[1]:End Effector Placements:Quaternion 3");

  // Read back from XML it labels the same row.
  std::string text;
  // Equal labels after the round trip need the manipulator and end-effector indices, the link
  // identifier, the kinds and their flags all to have been written and read.
  ASSERT_TRUE(exampleCapture().writeToBuffer(text, OxSystemDataCaptureToken));
  OxSystemDataCapture back;
  ASSERT_TRUE(back.readFromBuffer(text));
  std::vector<std::string> backLabels;
  back.getStringElements(backLabels);
  EXPECT_EQ(backLabels, labels);
}

TEST(OxSystemDataCapture, EmptyCapture) {
  CaptureScene scene;
  OxSystemDataCapture capture;
  std::vector<std::string> labels;
  capture.getStringElements(labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"Time", "Point Path Index"}));
  EXPECT_TRUE(capture.captureFrom(scene.sources(true)));
  OxDataCaptureType::Values values;
  // The vector starts with four elements so that the check also proves getDataElements shrinks it.
  // The two leading labels have no counterpart among these values.
  values.resize(4);
  capture.getDataElements(values);
  EXPECT_EQ(values.size(), 0u);
}

TEST(OxSystemDataCapture, AddAndRemovePatterns) {
  OxSystemDataCapture capture;
  // A refused kind must not leave an empty manipulator capture behind, although it was to be the
  // first one for this index.
  EXPECT_FALSE(capture.addManipulatorDataCaptureType(2u, OxJointPositionDataCaptureTypeToken));
  EXPECT_EQ(capture.manipulatorDataCaptureVector().size(), 0u);
  EXPECT_TRUE(capture.addManipulatorDataCaptureType(2u, OxBasePositionDataCaptureTypeToken));
  EXPECT_TRUE(capture.addLinkDataCaptureType(2u, "link-1", OxJointPositionDataCaptureTypeToken));
  EXPECT_TRUE(capture.isDataCaptureTypeIncluded(2u, "link-1", OxJointPositionDataCaptureTypeToken));
  // Counts the manipulator's own kinds, not those of its links, so the joint position added above
  // is left out. An index without a capture gives 0 or false below.
  EXPECT_EQ(capture.numDataCaptureTypes(2u), 1u);
  EXPECT_EQ(capture.numDataCaptureTypes(5u), 0u);
  EXPECT_FALSE(capture.isDataCaptureTypeIncluded(5u, OxBasePositionDataCaptureTypeToken));

  std::vector<std::string> labels;
  capture.getStringElements(labels);
  // The same label vector is passed each time and its contents are replaced, not extended: 10
  // labels here, then 9 once the joint column is disabled.
  EXPECT_EQ(labels.size(), 2u + 7u + 1u);
  EXPECT_TRUE(capture.setDisableFlags(2u, "link-1", OxJointPositionDataCaptureTypeToken, flagsOf({true})));
  capture.getStringElements(labels);
  EXPECT_EQ(labels.size(), 2u + 7u);
  EXPECT_FALSE(capture.setDisableFlags(3u, OxBasePositionDataCaptureTypeToken, flagsOf({true})));

  // Removing the base kind keeps the capture that still has a link capture;
  // removing the link's last type then removes it.
  EXPECT_TRUE(capture.removeManipulatorDataCaptureType(2u, OxBasePositionDataCaptureTypeToken));
  EXPECT_FALSE(capture.removeManipulatorDataCaptureType(2u, OxBasePositionDataCaptureTypeToken));
  EXPECT_EQ(capture.manipulatorDataCaptureVector().size(), 1u);
  EXPECT_TRUE(capture.removeLinkDataCaptureType(2u, "link-1", OxJointPositionDataCaptureTypeToken));
  EXPECT_EQ(capture.manipulatorDataCaptureVector().size(), 0u);
  EXPECT_FALSE(capture.removeLinkDataCaptureType(2u, OxJointPositionDataCaptureTypeToken));

  OxReachTargetDataCaptureType reach;
  reach.setTranslationTolerance(0.01);
  // Reach target has 20 columns, so two end-effectors give the 40 expected below. The refused link
  // kind for manipulator 1 must again leave no capture.
  EXPECT_TRUE(capture.addEndEffectorDataCaptureType(0u, reach, 2u));
  EXPECT_FALSE(capture.addEndEffectorDataCaptureType(1u, OxJointPositionDataCaptureType(), 2u));
  EXPECT_EQ(capture.manipulatorDataCaptureVector().size(), 1u);
  capture.getStringElements(labels);
  EXPECT_EQ(labels.size(), 2u + 40u);
  capture.removeAllDataCaptureTypes();
  capture.getStringElements(labels);
  EXPECT_EQ(labels.size(), 2u);
}

TEST(OxSystemDataCapture, DataElementsFollowTheColumns) {
  CaptureScene scene;
  OxSystemDataCapture capture;
  capture.addManipulatorDataCaptureType(0u, OxBasePositionDataCaptureTypeToken);
  // Disabling the three translation columns leaves the four quaternion ones, so the row starts
  // with the base's column 3, and the joint positions of "a", "b" and "c" follow at 4, 5 and 6.
  capture.setDisableFlags(0u, OxBasePositionDataCaptureTypeToken, flagsOf({true, true, true}));
  capture.addLinkDataCaptureType(0u, OxJointPositionDataCaptureTypeToken,
                                 scene.stated.system().manipulators()[0]);
  ASSERT_TRUE(capture.captureFrom(scene.sources(true)));
  OxDataCaptureType::Values values;
  capture.getDataElements(values);
  std::vector<double> row;
  for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());
  ASSERT_EQ(row.size(), 4u + 3u);
  EXPECT_EQ(row[0], 1.0);  // q0 of the identity base
  EXPECT_DOUBLE_EQ(row[4], 0.1);
  EXPECT_DOUBLE_EQ(row[5], 0.2);
  EXPECT_DOUBLE_EQ(row[6], 0.3);
}

/// The row as the columns define it: every manipulator's own kinds, then its
/// links' kinds, then its end-effectors' kinds, the disabled columns left out.
std::vector<double> columnsOf(OxSystemDataCapture const& capture) {
  std::vector<double> row;
  // Depends on nothing but the public data and flags, so it can serve as the reference for the row
  // the capture builds. An index past the end of the flags counts as enabled, and flags past the
  // end of the data are not looked at: one value with flags {false, true} gives one column.
  auto add = [&row](OxDataCaptureTypeVector const& types) {
    for (unsigned int t = 0; t < types.size(); ++t) {
      OxDataCaptureType const& type = types[t];
      for (unsigned int k = 0; k < type.data().size(); ++k)
        if (!(k < type.disableFlags().size() && type.disableFlags()[k].value()))
          row.push_back(type.data()[k].value());
    }
  };
  OxSystemDataCapture::ManipulatorCaptures const& manipulators = capture.manipulatorDataCaptureVector();
  for (unsigned int m = 0; m < manipulators.size(); ++m) {
    add(manipulators[m].dataCaptureVector());
    for (unsigned int l = 0; l < manipulators[m].linkDataCaptureVector().size(); ++l)
      add(manipulators[m].linkDataCaptureVector()[l].dataCaptureVector());
    for (unsigned int e = 0; e < manipulators[m].endEffectorDataCaptureVector().size(); ++e)
      add(manipulators[m].endEffectorDataCaptureVector()[e].dataCaptureVector());
  }
  return row;
}

TEST(OxSystemDataCapture, DataElementsMatchTheColumnsUnderRandomFlags) {
  CaptureScene scene;
  OxSystemDataCapture capture;
  OxIndividualManipulator const& arm = scene.stated.system().manipulators()[0];
  for (OxToken const& kind : {OxBasePositionDataCaptureTypeToken, OxBaseVelocityDataCaptureTypeToken})
    capture.addManipulatorDataCaptureType(0u, kind);
  for (OxToken const& kind : {OxJointPositionDataCaptureTypeToken, OxJointVelocityDataCaptureTypeToken})
    capture.addLinkDataCaptureType(0u, kind, arm);
  // Captured once, before the loop: the values stay put for all 300 rounds, and differences
  // between rows come from the flags alone.
  ASSERT_TRUE(capture.captureFrom(scene.sources(true)));
  OxManipulatorDataCapture const& manipulator = capture.manipulatorDataCaptureVector()[0];
  std::mt19937 random(91);
  OxDataCaptureType::Values values;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Flag lists shorter and longer than the data, some all clear.
    auto randomFlags = [&random] {
      // Lengths run from 0 to 8, which covers no flags, fewer than the six or seven base columns,
      // and more than a joint kind's single column.
      std::vector<bool> flags(random() % 9);
      for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = random() % 3 == 0;
      return flagsOf(flags);
    };
    capture.setDisableFlags(
        0u, random() % 2 ? OxBasePositionDataCaptureTypeToken : OxBaseVelocityDataCaptureTypeToken,
        randomFlags());
    unsigned int const l = random() % manipulator.linkDataCaptureVector().size();
    OxToken const& kind =
        random() % 2 ? OxJointPositionDataCaptureTypeToken : OxJointVelocityDataCaptureTypeToken;
    capture.setDisableFlags(0u, manipulator.linkDataCaptureVector()[l].linkIdentifier(), kind, randomFlags());
    // The vector is reused from round to round, so a row shorter than the previous one must also
    // cut it back.
    capture.getDataElements(values);
    std::vector<double> row;
    for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());
    EXPECT_EQ(row, columnsOf(capture));
  }
}

/// The row of a copy, which lays its columns out afresh.
std::vector<double> rowOfFreshCopy(OxSystemDataCapture const& capture) {
  OxSystemDataCapture const copy(capture);
  OxDataCaptureType::Values values;
  copy.getDataElements(values);
  std::vector<double> row;
  for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());
  return row;
}

// Changes the set of columns in a random way before each row. A layout kept from an earlier round,
// or one still pointing at types that were replaced, gives a row that differs from the reference.
TEST(OxSystemDataCapture, RowsFollowEveryChangeOfTheColumnsBetweenRows) {
  CaptureScene scene;
  OxIndividualManipulator const& arm = scene.stated.system().manipulators()[0];
  OxDataCaptureTypeVector const& ownKinds = OxManipulatorDataCapture::allAvailableDataCaptureTypes();
  OxDataCaptureTypeVector const& linkKinds = OxLinkDataCapture::allAvailableDataCaptureTypes();
  OxDataCaptureTypeVector const& endKinds = OxEndEffectorDataCapture::allAvailableDataCaptureTypes();
  std::mt19937 random(191);
  auto pick = [&random](OxDataCaptureTypeVector const& kinds) {
    return kinds[random() % kinds.size()].token();
  };
  OxSystemDataCapture capture;
  // Starts empty, so restoring it before the first save clears the capture. Later it brings back
  // an older set of types in one assignment.
  OxSystemDataCapture earlier;
  OxDataCaptureType::Values values;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    // Manipulator 1 does not exist: its types keep their columns and fail.
    unsigned int const m = random() % 4 == 0 ? 1u : 0u;
    switch (random() % 11) {
      case 0:
        capture.addManipulatorDataCaptureType(m, pick(ownKinds));
        break;
      case 1:
        capture.addLinkDataCaptureType(m, pick(linkKinds), arm);
        break;
      case 2:
        capture.addLinkDataCaptureType(m, std::string("b"), pick(linkKinds));
        break;
      case 3:
        capture.addEndEffectorDataCaptureType(m, pick(endKinds), 1u + random() % 2);
        break;
      case 4:
        capture.removeManipulatorDataCaptureType(m, pick(ownKinds));
        break;
      case 5:
        capture.removeLinkDataCaptureType(m, pick(linkKinds));
        break;
      case 6:
        // Adding covers one or two end-effectors but removal aims at index 0, so a capture for
        // index 1 can remain when that for index 0 is gone.
        capture.removeEndEffectorDataCaptureType(m, 0u, pick(endKinds));
        break;
      case 7:
        // The single flag is true or false, so this case also switches a disabled column back on.
        // It does nothing when link "a" does not hold the picked kind.
        capture.setDisableFlags(m, std::string("a"), pick(linkKinds), flagsOf({random() % 2 == 0}));
        break;
      case 8:
        capture.removeManipulatorDataCapture(m);
        break;
      case 9:
        // Replaces all types at once, so any layout made for the previous ones is out of date
        // after this line.
        capture = earlier;
        break;
      default:
        earlier = capture;
        break;
    }
    // Happens after rounds 96, 193, 290 and 387, so the row also shrinks to nothing and is built
    // up again.
    if (round % 97 == 96) capture.removeAllDataCaptureTypes();
    // The result is ignored on purpose: kinds of manipulator 1, and those without a source in
    // kinematic mode, fail here, yet their columns remain part of the row.
    capture.captureFrom(scene.sources(random() % 2 == 0));
    capture.getDataElements(values);
    std::vector<double> row;
    for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());
    EXPECT_EQ(row, columnsOf(capture));
    EXPECT_EQ(row, rowOfFreshCopy(capture));
  }
}

}  // namespace
