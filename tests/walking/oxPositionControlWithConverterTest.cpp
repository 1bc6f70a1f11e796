/*
 * Runs whole control cycles to check how position control works with its converters. User requests
 * are held at the level of the converter's input; in a cycle the converters turn them into
 * placements for the base class, which tracks those. Tests therefore read both levels, using calls
 * qualified with OxPositionControlSystem for the tracked one. Recording converters expose the
 * order of the calls, and the linear hexapod converter shows real motion. Every set-up call resets
 * the requests, so requests have to be made after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "control/position/oxPosContContainer.h"
#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/walking/oxHexapodTestSystem.h"
#include "tests/walking/oxRecordingConverter.h"

// Position control through converters: the user-level requests, the order
// and outcome of the conversions, the lookups by manipulator and the
// creation by the position control container.

namespace {

using namespace OxHexapodTest;

typedef OxRecordingConverter::Log Log;

// The converter given to walkingControl() is replaced at once; what remains is its control,
// standing pose and step limits.
OxPositionControlSystemWithConverter withConverters(OxEndEffectorPlacementConverterVector const& converters) {
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  system.setPlacementConverterVector(converters);
  return system;
}

/// One control step of the time step (maxIterations is 1).
bool step(OxPositionControlSystem& system, OxManipulatorSystemState& state) {
  // The target lies two time steps ahead, 0.02 away for a step of 0.01, so the limit of one
  // iteration ends the call.
  return system.calculateState(system.time() + 2 * system.timeStep(), state);
}

// Each set-up call must replace the requests by the actual placements and zero the desired
// velocities; otherwise the robot would set off towards a request made for the earlier set-up. The
// distant request (1, 2, 3) is planted before each later call to show that it is wiped.
TEST(OxPositionControlSystemWithConverter, HoldsStillAfterEverySetUp) {
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  // A failed ASSERT leaves this lambda and not the test, so the later set-up calls are still
  // checked.
  auto holdsStill = [&system](char const* after) {
    SCOPED_TRACE(after);
    ASSERT_EQ(system.desiredPlacementVector().size(), 1u);
    EXPECT_EQ(system.desiredPlacementVector(), system.actualPlacementVector());
    ASSERT_EQ(system.desiredPlacementVector()[0].size(), 1u);  // the converter's input point
    auto const& velocities = system.desiredVelocityVector()[0].generalEndEffectorVelocities();
    ASSERT_EQ(velocities.size(), 1u);
    for (unsigned int k = 0; k < velocities[0].size(); ++k) EXPECT_EQ(velocities[0][k].value(), 0.0);
  };
  // Setting the converters is the last step in walkingControl(), so this checks the state which
  // that call leaves.
  holdsStill("the converter vector");
  // Taken by value, so the same converters can be put back at the end.
  OxEndEffectorPlacementConverterVector converters = system.placementConverterVector();
  system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
  OxStatedSystem const stated = standingHexapod(0.2, 0.1);
  system.setStatedSystem(&stated);
  holdsStill("the stated system");
  // The input point is the origin of the body, which now stands at x = 0.2.
  EXPECT_NEAR(system.actualPlacement(0, 0).translation().x, 0.2, 1e-12);
  system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
  OxEndEffectorSet input = converters[0].endEffectorSet();
  // The set is the one already in use, yet setting it again still resets the request.
  system.setEndEffectorSet(input, 0);
  holdsStill("the end-effector set");
  system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
  system.setPlacementConverterVector(converters);
  holdsStill("the converter vector again");
}

TEST(OxPositionControlSystemWithConverter, AnswersLookupsFromTheFirstConverterOfAManipulator) {
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  EXPECT_EQ(system.endEffectorSet(0).size(), 1u);  // the input set, not the seven feet and body
  OxEndEffectorPlacementConverterVector converters = system.placementConverterVector();
  OxHexapodEndEffectorPlacementConverter second = linearConverterFor();
  // The second converter serves the same manipulator with seven end effectors instead of one, so
  // the size tells which converter answered.
  second.setEndEffectorSet(legSet());
  converters.pushBack(second);
  system.setPlacementConverterVector(converters);
  EXPECT_EQ(system.endEffectorSet(0).size(), 1u);
  EXPECT_EQ(system.endEffectorPlacementConverter(0), &system.placementConverterVector()[0]);
  // There is no converter for manipulator 1, and null says so.
  EXPECT_EQ(system.endEffectorPlacementConverter(1), nullptr);
  OxEndEffectorRelativeLinkData relative;
  relative.setRelativeLinkID("hip0");
  relative.setIsRelativeLink(true);
  // The data goes to the first converter; the second one keeps its own, as the last comparison
  // shows.
  EXPECT_TRUE(system.setEndEffectorRelativeLinkData(0, 0, relative));
  EXPECT_EQ(system.placementConverterVector()[0].relativeLinkData(0), relative);
  EXPECT_EQ(system.endEffectorRelativeLinkData(0, 0), relative);
  EXPECT_NE(system.placementConverterVector()[1].relativeLinkData(0), relative);

  // Merging takes nothing of the other's converters.
  OxPositionControlSystemWithConverter other = system;
  // Emptied first, so a converter taken over by the merge would show in the size.
  other.setPlacementConverterVector(OxEndEffectorPlacementConverterVector());
  EXPECT_TRUE(other.mergeWith(system));
  EXPECT_EQ(other.placementConverterVector().size(), 0u);
}

TEST(OxPositionControlSystemWithConverter, RunsTheConvertersInOrderAndSkipsMissingManipulators) {
  // The log is held by shared pointer, so copies of the converters inside the system still write
  // to this one.
  auto log = std::make_shared<Log>();
  OxEndEffectorPlacementConverterVector converters;
  converters.pushBack(OxRecordingConverter(log, "A", 0, OxVector(1, 0, 0)));
  // The system has one manipulator, so index 5 does not exist and X must leave no entry in the
  // log.
  converters.pushBack(OxRecordingConverter(log, "X", 5));
  converters.pushBack(OxRecordingConverter(log, "B", 0, OxVector(2, 0, 0)));
  OxPositionControlSystemWithConverter system = withConverters(converters);
  OxManipulatorSystemState state;
  EXPECT_TRUE(step(system, state));
  // All placements are converted before the first velocity.
  EXPECT_EQ(*log, (Log{"pA", "pB", "vA", "vB"}));
  // The later converter's output is the one tracked.
  EXPECT_EQ(system.OxPositionControlSystem::desiredPlacement(0, 0).translation(), OxVector(2, 0, 0));
  // Lookups and zero velocities use the first; the missing manipulator's is
  // never bound.
  EXPECT_EQ(system.endEffectorPlacementConverter(0), &system.placementConverterVector()[0]);

  // Only converters of missing manipulators: the base cycle runs alone.
  log->clear();
  OxEndEffectorPlacementConverterVector missing;
  missing.pushBack(OxRecordingConverter(log, "X", 5));
  OxPositionControlSystemWithConverter alone = withConverters(missing);
  OxManipulatorSystemState moved;
  // With no usable converter the entries are those of the control description, where 6 is the body
  // frame. The request comes after the converters are set, since setting them would reset it.
  alone.setDesiredPlacement(0, 6, OxCoordinateSystemTransformation(OxVector(0.01, 0.0, theBodyHeight)));
  EXPECT_TRUE(step(alone, moved));
  EXPECT_TRUE(log->empty());
  EXPECT_GT(moved.positionStates()[0].coordSysXForm().translation().x, 0.005);
}

TEST(OxPositionControlSystemWithConverter, AFailedPlacementEndsTheCycleWithoutAState) {
  auto log = std::make_shared<Log>();
  OxEndEffectorPlacementConverterVector converters;
  // The last argument makes A report failure from its placement conversion.
  converters.pushBack(OxRecordingConverter(log, "A", 0, OxVector(), false));
  converters.pushBack(OxRecordingConverter(log, "B", 0));
  OxPositionControlSystemWithConverter system = withConverters(converters);
  OxManipulatorSystemState state;
  // A marker time: if the failed cycle wrote to the state, it would not survive.
  state.setTime(-5.0);
  double const before = system.time();
  EXPECT_FALSE(step(system, state));
  // Neither B's placement nor any velocity conversion runs after the failure.
  EXPECT_EQ(*log, (Log{"pA"}));
  EXPECT_EQ(state.time(), -5.0);
  EXPECT_EQ(system.time(), before);
}

TEST(OxPositionControlSystemWithConverter, FollowsTheRequestsOfManipulatorsWithoutConverter) {
  // No converter at all: what users set is what the base cycle tracks.
  OxPositionControlSystemWithConverter system = withConverters(OxEndEffectorPlacementConverterVector());
  // Without a converter the requests follow the six feet and the body frame.
  ASSERT_EQ(system.desiredPlacementVector()[0].size(), 7u);
  OxCoordinateSystemTransformation const body(OxVector(0.01, 0.0, theBodyHeight));
  ASSERT_TRUE(system.setDesiredPlacement(0, 6, body));
  EXPECT_NE(system.OxPositionControlSystem::desiredPlacement(0, 6), body);  // not before the cycle
  OxManipulatorSystemState state;
  ASSERT_TRUE(step(system, state));
  EXPECT_EQ(system.OxPositionControlSystem::desiredPlacement(0, 6), body);
  // The high gains in bodyFrame() bring the body to the requested 0.01 in a single step.
  EXPECT_NEAR(state.positionStates()[0].coordSysXForm().translation().x, 0.01, 1e-4);
}

TEST(OxPositionControlSystemWithConverter, KeepsTheRequestThroughTheConvertersDescriptionSwitch) {
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  ASSERT_EQ(system.activeControlDescriptionIndex(0), 0u);
  // Entry 0 is the converter's input point at the body origin, so the request moves the body by
  // 0.02 along x at its standing height.
  OxCoordinateSystemTransformation const request(OxVector(0.02, 0.0, theBodyHeight));
  ASSERT_TRUE(system.setDesiredPlacement(0, 0, request));
  OxManipulatorSystemState state;
  ASSERT_TRUE(step(system, state));
  EXPECT_EQ(system.activeControlDescriptionIndex(0), 1u);  // it stood
  // The switch to description 1 happens within the cycle and must not reset the request as a
  // set-up call would.
  EXPECT_EQ(system.desiredPlacement(0, 0), request);
  // The converter passed the request on to the body frame, which is entry 6 at the base level.
  EXPECT_NEAR(system.OxPositionControlSystem::desiredPlacement(0, 6).translation().x, 0.02, 1e-12);
  EXPECT_GT(state.positionStates()[0].coordSysXForm().translation().x, 0.015);
}

TEST(OxPositionControlSystemWithConverter, ChecksItsIndices) {
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  OxCoordinateSystemTransformation const frame(OxVector(1.0, 0.0, 0.0));
  // Each case pairs a call with the exact text it must print. Getters with a bad index answer
  // identity, and setters that return a result answer false.
  struct Case {
    char const* name;
    std::function<void()> call;
    std::string message;
  } const cases[] = {
      {"desiredPlacement end-effector",
       [&] { EXPECT_EQ(system.desiredPlacement(0, 99), OxCoordinateSystemTransformation::identity()); },
       "OxPositionControlSystemWithConverter::desiredPlacement(), bad end-effector index (99)."},
      {"desiredPlacement manipulator",
       [&] { EXPECT_EQ(system.desiredPlacement(3, 0), OxCoordinateSystemTransformation::identity()); },
       "OxPositionControlSystemWithConverter::desiredPlacement(), bad manipulator index (3).\n"},
      {"setDesiredPlacement frame", [&] { EXPECT_FALSE(system.setDesiredPlacement(2, 0, frame)); },
       "OxPositionControlSystemWithConverter::setDesiredPlacement(): bad manipulator (2).\n"},
      {"setDesiredPlacement entry",
       [&] { system.setDesiredPlacement(OxManipulatorEndEffectorPlacement(), 1); },
       "OxPositionControlSystemWithConverter::setDesiredPlacement(): index 1 is to big for the placement "
       "size (1).\n"},
      {"addDesiredPlacement", [&] { system.addDesiredPlacement(4, OxManipulatorEndEffectorPlacement()); },
       "OxPositionControlSystemWithConverter::addDesiredPlacement(): index 4 is to big for the placement "
       "size (1).\n"},
      {"setDesiredVelocity values",
       [&] { EXPECT_FALSE(system.setDesiredVelocity(1, 0, OxPositionControlSystem::Values())); },
       "OxPositionControlSystemWithConverter::setDesiredVelocity(): bad manipulator (1).\n"},
      {"setDesiredVelocity entry", [&] { system.setDesiredVelocity(OxManipulatorEndEffectorVelocity(), 2); },
       "OxPositionControlSystemWithConverter::setDesiredVelocity(): index 2 is to big for the placement size "
       "(1).\n"},
      {"actualPlacement",
       [&] { EXPECT_EQ(system.actualPlacement(0, 1), OxCoordinateSystemTransformation::identity()); },
       "OxPositionControlSystemWithConverter::actualPlacement(): bad manipulator and end effector (0, 1).\n"},
  };
  // Compared again after the last case, so a refused call that still changed something is caught.
  OxPositionControlSystemWithConverter const before = system;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, before the call, so the text holds that case's message alone.
    Ox::PrintCapture capture;
    c.call();
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_EQ(system, before);
}

TEST(OxPositionControlSystemWithConverter, DescriptionsThatDoNotMatchTheManipulatorsAreReportedByName) {
  OxStatedSystem const stated = standingHexapod();
  OxPositionControlSystemWithConverter system;
  Ox::PrintCapture capture;
  // The system has no control descriptions yet, and setting the stated system starts the check: 0
  // lists against 1 manipulator.
  system.setStatedSystem(&stated);
  EXPECT_EQ(capture.text(),
            "OxPositionControlSystemWithConverter::initializeStates(): the number of control descriptions, 0, "
            "does not equal the number of manipulators,1.\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxPositionControlSystemWithConverter, IsTheContainersWalkingKind) {
  OxPositionControlContainer container;
  container.setElement(OxPositionControlSystemWithConverter::testObject());
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxPositionControlContainer::classToken()));
  // The tag is left open in the search, so attributes may follow the name.
  EXPECT_NE(text.find("<positionControlSystemWithConverter"), std::string::npos);
  OxPositionControlContainer read;
  read.readFromBuffer(text);
  ASSERT_NE(read.element(), nullptr);
  auto const& held = *read.element();
  // Has to stop the test on a mismatch, because the cast below is valid for this exact type alone.
  ASSERT_EQ(typeid(held), typeid(OxPositionControlSystemWithConverter));
  EXPECT_EQ(static_cast<OxPositionControlSystemWithConverter const&>(held).placementConverterVector(),
            OxEndEffectorPlacementConverterVector::testObject());
  OxPositionControlContainer assigned;
  assigned = read;
  // Assignment must give the container an element of its own: another address, but equal content.
  EXPECT_NE(assigned.element(), read.element());
  EXPECT_EQ(assigned, read);
}

TEST(OxPositionControlSystemWithConverter, SelfTestsRoundTrip) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxPositionControlSystemWithConverter()));
  // A copy carries on with its own converters and requests.
  OxPositionControlSystemWithConverter system = walkingControl(linearConverterFor());
  system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(OxVector(0.02, 0.0, theBodyHeight)));
  // Copied after the request and before either system steps, so both start from the same state and
  // must reach equal results.
  OxPositionControlSystemWithConverter copy(system);
  EXPECT_EQ(copy, system);
  OxManipulatorSystemState a, b;
  ASSERT_TRUE(step(system, a));
  ASSERT_TRUE(step(copy, b));
  EXPECT_EQ(a, b);
}

}  // namespace
