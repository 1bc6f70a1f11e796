/*
 * Checks the capture kinds one by one: their identity and columns, the values they take from a
 * scene, and their behaviour when a source is missing. Kinds come from the registry by token or
 * are built directly; captureFrom then gets the sources, a manipulator index and a sub-index for
 * the link or end-effector, and the results are read from the type's columns. A scene supplies
 * either dynamic sources, with simulators, or kinematic ones, with position control. The common
 * rule is that a capture without its source returns false, leaves zeros and prints nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"
#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"
#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "tests/simulationAnalysis/oxCaptureScene.h"

namespace {

using OxCaptureTest::CaptureScene;
// Passed as the sub-index for manipulator-level kinds, which have no link of their own. Link-level
// kinds must refuse it.
unsigned int const theBaseLink = 0xFFFFFFFEu;

// The caller owns the object the registry creates, so the unique_ptr frees it. The kind outlives
// the temporary vector that made it.
std::unique_ptr<OxDataCaptureType> make(OxToken const& kind) {
  return std::unique_ptr<OxDataCaptureType>(OxDataCaptureTypeVector().newDataCaptureByToken(kind));
}

OxDataCaptureType::Flags flagsOf(std::vector<bool> const& values) {
  OxDataCaptureType::Flags flags;
  for (bool v : values) flags.pushBack(OxXmlBasicType<bool>(v));
  return flags;
}

double column(OxDataCaptureType const& type, unsigned int i) { return type.data()[i].value(); }

// Also demands the full number of values, because a failed capture must keep its columns and an
// empty list would otherwise pass. A NaN compares unequal to zero and so counts as not zero.
bool allZero(OxDataCaptureType const& type) {
  for (unsigned int i = 0; i < type.data().size(); ++i)
    if (column(type, i) != 0.0) return false;
  return type.data().size() == type.dataSize();
}

// The level is 0 for manipulator, 1 for link and 2 for end-effector kinds, and is compared with
// what type() returns.
struct KindRow {
  char const* name;
  unsigned int level;
  char const* description;
  std::vector<std::string> labels;  // column 0 first; the size is their count
};

// These shared lists are copied into theKinds when it is initialized. Objects in one source file
// are initialized in the order of their definitions, so they have to stay above the table.
std::vector<std::string> const motion = {"Linear X",  "Linear Y",  "Linear Z",
                                         "Angular X", "Angular Y", "Angular Z"};
std::vector<std::string> const placement = {"Translation X", "Translation Y", "Translation Z", "Quaternion 0",
                                            "Quaternion 1",  "Quaternion 2",  "Quaternion 3"};
std::vector<std::string> const force = {"Force X", "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z"};

// Registry order: ascending by element name.
std::vector<KindRow> const theKinds = {
    {"baseAccelerationDataCaptureType", 0, "Base Accelerations", motion},
    {"basePositionDataCaptureType", 0, "Base Positions", placement},
    {"baseVelocityDataCaptureType", 0, "Base Velocities", motion},
    {"centerOfMassDataCaptureType", 0, "Center of Mass", {"X", "Y", "Z"}},
    {"controlInputDataCaptureType", 1, "Control Input", {"Control Input"}},
    {"controlTorqueDataCaptureType", 1, "Control Torques", {"Control Torque"}},
    {"endEffectorAccelerationDataCaptureType", 2, "End Effector Accelerations", motion},
    {"endEffectorPlacementDataCaptureType", 2, "End Effector Placements", placement},
    {"endEffectorVelocityDataCaptureType", 2, "End Effector Velocities", motion},
    {"externalForceDataCaptureType", 1, "External Forces", force},
    {"jointAccelerationDataCaptureType", 1, "Joint Accelerations", {"Joint Acceleration"}},
    {"jointPositionDataCaptureType", 1, "Joint Positions", {"Joint Position"}},
    {"jointTorqueDataCaptureType", 1, "Joint Torques", {"Joint Torque"}},
    {"jointVelocityDataCaptureType", 1, "Joint Velocities", {"Joint Velocity"}},
    {"motorPowerDataCaptureType", 1, "Motor Power", {"Motor Power"}},
    {"reachTargetDataCaptureType",
     2,
     "Reach Target",
     {"Target Reached",
      "Translation Error",
      "Orientation Error",
      "Desired X",
      "Desired Y",
      "Desired Z",
      "Desired Quaternion 0",
      "Desired Quaternion 1",
      "Desired Quaternion 2",
      "Desired Quaternion 3",
      "Actual X",
      "Actual Y",
      "Actual Z",
      "Actual Quaternion 0",
      "Actual Quaternion 1",
      "Actual Quaternion 2",
      "Actual Quaternion 3",
      "Hit Joint Limit",
      "Hit Singularity",
      "Collision Occurred"}},
    {"structuralForceDataCaptureType", 1, "Structural Forces", force},
};

OxToken tokenOf(char const* name) { return OxToken(OxSim::OxSimNamespace + name); }

// Runs each row of the table against a kind made from its token. The registry's own order is
// checked too, so a new kind needs a row at its place in the name order.
TEST(OxCaptureKinds, EveryKindHasItsTokenLevelSizeDescriptionAndLabels) {
  OxDataCaptureTypeVector registry;
  // The first request fills the registry.
  ASSERT_NE(std::unique_ptr<OxDataCaptureType>(
                registry.newDataCaptureByToken(tokenOf("motorPowerDataCaptureType"))),
            nullptr);
  std::vector<std::string> order;
  for (auto const& entry : registry.creatorMap()) order.push_back(entry.first.localName());
  // Stops here on a different count, since the loop below indexes both lists with the same
  // counter.
  ASSERT_EQ(order.size(), theKinds.size());
  for (unsigned int i = 0; i < theKinds.size(); ++i) {
    KindRow const& row = theKinds[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(order[i], row.name);
    std::unique_ptr<OxDataCaptureType> kind = make(tokenOf(row.name));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->token(), tokenOf(row.name));
    EXPECT_EQ(kind->type(), row.level);
    unsigned int const size = row.labels.size();
    EXPECT_EQ(kind->dataSize(), size);
    EXPECT_EQ(kind->activeDataSize(), size);
    EXPECT_EQ(kind->description(), row.description);
    for (unsigned int c = 0; c < size; ++c) EXPECT_EQ(kind->label(c), row.labels[c]) << "column " << c;
    // The index just past the last column must give an empty label and not fail.
    EXPECT_EQ(kind->label(size), "");
    EXPECT_TRUE(allZero(*kind));
    // clone() hands over ownership. Equality is asked through the base class, so it has to compare
    // the actual kinds behind the pointers.
    std::unique_ptr<OxXmlObject> copy(kind->clone());
    EXPECT_TRUE(copy->equality(kind.get()));
  }
}

TEST(OxCaptureKinds, ActiveSizeFollowsTheFlags) {
  OxBaseAccelerationDataCaptureType kind;
  EXPECT_EQ(kind.activeDataSize(), 6u);
  // One true flag among six columns leaves five; the four columns without a flag stay active.
  kind.setDisableFlags(flagsOf({false, true}));
  EXPECT_EQ(kind.activeDataSize(), 5u);
  // Seven flags for six columns: the surplus one must not be counted, or the unsigned 6 - 7 would
  // wrap to a huge number instead of the expected 0.
  kind.setDisableFlags(flagsOf(std::vector<bool>(7, true)));
  EXPECT_EQ(kind.activeDataSize(), 0u);
  EXPECT_EQ(kind.label(7), "");
}

TEST(OxCaptureKinds, CopiesCompareByFlagsLabelsAndValues) {
  CaptureScene scene;
  OxJointPositionDataCaptureType captured;
  OxJointPositionDataCaptureType const fresh;
  EXPECT_EQ(captured, fresh);
  ASSERT_TRUE(captured.captureFrom(scene.sources(true), 0, 1));
  // The capture replaced the initial zero with the position of joint 1, so the values take part in
  // the comparison.
  EXPECT_NE(captured, fresh);
  OxJointPositionDataCaptureType const copy(captured);
  EXPECT_EQ(copy, captured);

  OxReachTargetDataCaptureType reach;
  // The tolerances are settings, not columns, and must be copied and compared as well. Changing
  // the original afterwards must leave the copy as it was.
  reach.setTranslationTolerance(0.5);
  OxReachTargetDataCaptureType const reachCopy(reach);
  EXPECT_EQ(reachCopy.translationTolerance(), 0.5);
  EXPECT_EQ(reachCopy, reach);
  reach.setOrientationTolerance(0.25);
  EXPECT_NE(reachCopy, reach);
}

// Each case names a kind, the mode, the link and the column to read. For joint positions, links 1
// and 2 give 0.2 and 0.3; column 3 of the base position is the first quaternion component, 1 for
// an unrotated base.
TEST(OxCaptureKinds, ValuesInBothModes) {
  CaptureScene scene;
  struct Case {
    char const* name;
    bool dynamic;
    unsigned int sub;
    unsigned int column;
    double expected;
  };
  std::vector<Case> const cases = {
      {"jointPositionDataCaptureType", true, 1, 0, 0.2},
      {"jointPositionDataCaptureType", false, 2, 0, 0.3},
      {"jointVelocityDataCaptureType", true, 1, 0, 2.0},
      {"controlTorqueDataCaptureType", true, 1, 0, 5.0},
      {"controlInputDataCaptureType", true, 2, 0, 9.0},
      {"basePositionDataCaptureType", true, 0, 3, 1.0},
      {"basePositionDataCaptureType", false, 0, 3, 1.0},
      {"baseVelocityDataCaptureType", false, 0, 0, 0.0},
      {"baseAccelerationDataCaptureType", true, 0, 0, 0.0},
      {"jointAccelerationDataCaptureType", true, 0, 0, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.dynamic ? " dynamic" : " kinematic"));
    std::unique_ptr<OxDataCaptureType> kind = make(tokenOf(c.name));
    // Manipulator-level kinds ignore the case's link and are asked for the base link instead.
    unsigned int const sub = kind->type() == 0 ? theBaseLink : c.sub;
    Ox::PrintCapture messages;
    ASSERT_TRUE(kind->captureFrom(scene.sources(c.dynamic), 0, sub));
    EXPECT_NEAR(column(*kind, c.column), c.expected, 1e-12);
    EXPECT_EQ(messages.count(), 0);
  }
  // Position control keeps velocities of its own in its stated system.
  OxJointVelocityDataCaptureType velocity;
  ASSERT_TRUE(velocity.captureFrom(scene.sources(false), 0, 2));
  EXPECT_EQ(column(velocity, 0),
            scene.control.statedSystem()->state().velocityStates()[0].jointVelocities()[2].value());
  // The centre of mass is the same whichever state it is computed on.
  OxCenterOfMassDataCaptureType dynamicCenter;
  OxCenterOfMassDataCaptureType kinematicCenter;
  ASSERT_TRUE(dynamicCenter.captureFrom(scene.sources(true), 0, theBaseLink));
  ASSERT_TRUE(kinematicCenter.captureFrom(scene.sources(false), 0, theBaseLink));
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_NEAR(column(dynamicCenter, i), column(kinematicCenter, i), 1e-12);
  // And it is the manipulator's centre at the control positions, in all
  // three coordinates (the twisted chain leaves none of them at zero).
  OxManipulatorActiveState atControl;
  atControl.setPositionState(scene.control.statedSystem()->state().positionStates()[0]);
  OxVector const center = scene.stated.system().manipulators()[0].getCenterOfMassInSystem(atControl);
  for (unsigned int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Without this, a coordinate that is zero on both sides would match even if the kind had not
    // filled that column.
    EXPECT_NE(center[i], 0.0);
    EXPECT_NEAR(column(kinematicCenter, i), center[i], 1e-12);
  }
}

TEST(OxCaptureKinds, MissingSourcesFailWithZerosAndNoMessage) {
  CaptureScene scene;
  std::vector<char const*> const kinematicFailures = {"baseAccelerationDataCaptureType",
                                                      "controlInputDataCaptureType",
                                                      "controlTorqueDataCaptureType",
                                                      "externalForceDataCaptureType",
                                                      "jointAccelerationDataCaptureType",
                                                      "jointTorqueDataCaptureType",
                                                      "motorPowerDataCaptureType",
                                                      "structuralForceDataCaptureType",
                                                      "endEffectorAccelerationDataCaptureType"};
  // Stays in place for the whole test, so the count at the end covers every failing capture in it.
  Ox::PrintCapture messages;
  for (char const* name : kinematicFailures) {
    SCOPED_TRACE(name);
    std::unique_ptr<OxDataCaptureType> kind = make(tokenOf(name));
    EXPECT_FALSE(kind->captureFrom(scene.sources(false), 0, 0));
    EXPECT_TRUE(allZero(*kind));
  }
  // Every kind of every level, for a manipulator that is not there, and the
  // link-level kinds for the base link.
  for (KindRow const& row : theKinds) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<OxDataCaptureType> kind = make(tokenOf(row.name));
    for (bool dynamic : {true, false}) {
      // Manipulator 1 is absent in both modes, so even the kinds that work kinematically have to
      // fail here.
      EXPECT_FALSE(kind->captureFrom(scene.sources(dynamic), 1, 0));
      EXPECT_TRUE(allZero(*kind));
      if (row.level == 1) {
        EXPECT_FALSE(kind->captureFrom(scene.sources(dynamic), 0, theBaseLink));
      }
    }
  }
  // No control state: the kinematic sources of the base and the joints.
  OxCaptureSources noControlState = scene.sources(false);
  OxPositionControlSystem bare;
  noControlState.control = &bare;
  for (char const* name :
       {"basePositionDataCaptureType", "baseVelocityDataCaptureType", "centerOfMassDataCaptureType",
        "jointPositionDataCaptureType", "jointVelocityDataCaptureType"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(make(tokenOf(name))->captureFrom(noControlState, 0, 0));
  }
  // The structural force of a link whose local force was never computed.
  EXPECT_FALSE(OxStructuralForceDataCaptureType().captureFrom(scene.sources(true), 0, 0));
  EXPECT_EQ(messages.count(), 0);
}

// With the zero-velocity return mode the control offers no velocity, which counts as a missing
// source in kinematic mode. Dynamic sources are not affected and still give 2.0 for joint 1,
// through the same kind object.
TEST(OxCaptureKinds, JointVelocityFollowsTheReturnModeInKinematicMode) {
  CaptureScene scene;
  OxJointVelocityDataCaptureType kind;
  scene.control.setVelocityStateReturnMode(OxPositionControlSystem::ZERO_VELOCITY);
  EXPECT_FALSE(kind.captureFrom(scene.sources(false), 0, 1));
  EXPECT_EQ(column(kind, 0), 0.0);
  EXPECT_TRUE(kind.captureFrom(scene.sources(true), 0, 1));
  EXPECT_EQ(column(kind, 0), 2.0);
}

// Power can be given only for a motor driven by control torques in dynamic mode; each other row
// takes away one of these conditions and expects false with a value of zero.
TEST(OxCaptureKinds, MotorPower) {
  OxJointActuator noConverter;
  noConverter.setPowerConverterContainer(OxPowerConverterContainer());
  struct Case {
    char const* name;
    OxJointActuator actuator;
    bool useControlTorques;
    bool dynamic;
    bool captured;
    double power;
  };
  // The first row works out as torque 4 times velocity 2 times gear 3, which is 24, divided by the
  // efficiency 0.8 to give 30. An efficiency of 0 would make that a division by zero, so the
  // capture has to fail instead.
  std::vector<Case> const cases = {
      {"velocity 2, gear 3, torque 4, efficiency 0.8", CaptureScene::motorised(3.0, 0.8), true, true, true,
       30.0},
      {"efficiency 0", CaptureScene::motorised(3.0, 0.0), true, true, false, 0.0},
      {"pass-through converter", OxJointActuator(), true, true, false, 0.0},
      {"no converter", noConverter, true, true, false, 0.0},
      {"control inputs drive the simulators", CaptureScene::motorised(3.0, 0.8), false, true, false, 0.0},
      {"kinematic mode", CaptureScene::motorised(3.0, 0.8), true, false, false, 0.0},
      {"pass-through converter after a motor", OxJointActuator(), true, true, false, 0.0},
      {"a motor again", CaptureScene::motorised(3.0, 0.8), true, true, true, 30.0},
  };
  // One kind for every case: what it keeps of one plant's converter must not
  // answer for the next, which may sit at the same address.
  OxMotorPowerDataCaptureType kind;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene is built for every case while the kind lives on, so each round presents it with
    // a different plant.
    CaptureScene scene(c.actuator);
    // Joint "a" moves at 2.
    OxManipulatorSystemState state = scene.stated.state();
    state.velocityStates()[0].jointVelocities()[0].value() = 2.0;
    scene.stated.setState(state);
    // Has to follow setState, since the simulators take their velocities from the stated system at
    // this point.
    scene.simulators.initialize(scene.stated);
    OxCaptureSources sources = scene.sources(c.dynamic);
    sources.useControlTorques = c.useControlTorques;
    Ox::PrintCapture messages;
    EXPECT_EQ(kind.captureFrom(sources, 0, 0), c.captured);
    // Failing rows check for 0 as well: the second row follows a captured 30, which must not
    // remain in the column.
    EXPECT_DOUBLE_EQ(column(kind, 0), c.power);
    EXPECT_EQ(messages.count(), 0);
  }
}

TEST(OxCaptureKinds, EndEffectorPlacementAgreesInBothModesAndChecksTheActualPlacements) {
  CaptureScene scene;
  OxEndEffectorPlacementDataCaptureType dynamicPlacement;
  OxEndEffectorPlacementDataCaptureType kinematicPlacement;
  ASSERT_TRUE(dynamicPlacement.captureFrom(scene.sources(true), 0, 0));
  ASSERT_TRUE(kinematicPlacement.captureFrom(scene.sources(false), 0, 0));
  // The dynamic and kinematic sources describe the same pose, so all seven columns agree up to
  // rounding.
  for (unsigned int i = 0; i < 7; ++i)
    EXPECT_NEAR(column(dynamicPlacement, i), column(kinematicPlacement, i), 1e-9);
  // The nested hypot calls give the root of the sum of four squares, that is the length of the
  // quaternion, which must be 1.
  EXPECT_NEAR(std::hypot(std::hypot(column(dynamicPlacement, 3), column(dynamicPlacement, 4)),
                         std::hypot(column(dynamicPlacement, 5), column(dynamicPlacement, 6))),
              1.0, 1e-12);

  Ox::PrintCapture messages;
  // There is no end-effector 5. The object still holds the placement captured above, so the zeros
  // prove that a failed capture clears old values.
  EXPECT_FALSE(kinematicPlacement.captureFrom(scene.sources(false), 0, 5));
  EXPECT_TRUE(allZero(kinematicPlacement));
  // With the list of actual placements emptied, end-effector 0 exists but has no entry there. The
  // kind must check the length of the list before reading from it.
  scene.control.setActualPlacementVector(OxPositionControlSystem::Placements());
  EXPECT_FALSE(kinematicPlacement.captureFrom(scene.sources(false), 0, 0));
  EXPECT_TRUE(allZero(kinematicPlacement));
  EXPECT_EQ(messages.count(), 0);
}

TEST(OxCaptureKinds, APointEndEffectorsVelocityFillsTheLinearColumns) {
  CaptureScene scene;
  // Three joints: the default description drives a point end-effector.
  OxCaptureSources const sources = scene.sources(true);
  // Ends the test on a null end-effector before the next line calls a method on it.
  ASSERT_NE(sources.of(0).endEffector(0), nullptr);
  ASSERT_EQ(sources.of(0).endEffector(0)->token(), OxControl::OxPointEndEffectorToken);
  OxEndEffectorVelocityDataCaptureType velocity;
  ASSERT_TRUE(velocity.captureFrom(sources, 0, 0));
  ASSERT_EQ(velocity.data().size(), 6u);
  // Absolute values are summed so that components of opposite sign cannot cancel out to zero.
  EXPECT_GT(std::abs(column(velocity, 0)) + std::abs(column(velocity, 1)) + std::abs(column(velocity, 2)),
            0.0);
  // A point has no angular velocity to offer, yet the kind keeps its six columns and fills the
  // last three with zeros, so the row layout does not depend on the end-effector.
  for (unsigned int i = 3; i < 6; ++i) EXPECT_EQ(column(velocity, i), 0.0);
  EXPECT_TRUE(velocity.captureFrom(scene.sources(false), 0, 0));
  EXPECT_EQ(velocity.data().size(), 6u);
}

// Pins down the verdict in isolation from any scene: an error equal to its tolerance still counts
// as reached, and a point is judged by translation alone.
TEST(OxReachTargetDataCaptureType, ToleranceRule) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    double translationError, orientationError, translationTolerance, orientationTolerance;
    bool point;
    double reached;
  };
  // The NaN rows fix the form of the two comparisons: a NaN translation error means not reached, a
  // NaN orientation error does not prevent it. Turning "error <= tolerance" into "not error >
  // tolerance", or the reverse, looks equivalent but changes one of these verdicts.
  std::vector<Case> const cases = {
      {"translation error at the tolerance", 0.001, 0.0, 0.001, 0.001, false, 1.0},
      {"translation error past the tolerance", 0.0011, 0.0, 0.001, 0.001, false, 0.0},
      {"frame with orientation error 0.002", 0.0005, 0.002, 0.001, 0.001, false, 0.0},
      {"point ignores the orientation", 0.0005, 0.002, 0.001, 0.001, true, 1.0},
      {"NaN translation error", nan, 0.0, 0.001, 0.001, true, 0.0},
      {"NaN orientation error", 0.0, nan, 0.001, 0.001, false, 1.0},
      {"zero tolerances, exact", 0.0, 0.0, 0.0, 0.0, false, 1.0},
      {"zero tolerances, off", 1e-12, 0.0, 0.0, 0.0, false, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OxReachTargetDataCaptureType::reached(c.translationError, c.orientationError,
                                                    c.translationTolerance, c.orientationTolerance, c.point),
              c.reached);
  }
}

TEST(OxReachTargetDataCaptureType, MeasuresTheDesiredPlacementAgainstTheActualOne) {
  CaptureScene scene;
  OxEndEffectorPlacementDataCaptureType actual;
  ASSERT_TRUE(actual.captureFrom(scene.sources(false), 0, 0));
  // The measured placement is taken apart into position and quaternion so that a target can be set
  // at a known distance from it.
  OxVector const at(column(actual, 0), column(actual, 1), column(actual, 2));
  OxOrientation const turned(column(actual, 3), column(actual, 4), column(actual, 5), column(actual, 6));

  for (double offset : {0.001, 0.0011}) {
    SCOPED_TRACE(offset);
    // A copy is changed and then handed back to the control; without setDesiredPlacementVector the
    // target would not move. Shifting x alone and keeping the orientation makes the translation
    // error equal to the offset and the orientation error zero.
    OxPositionControlSystem::Placements desired = scene.control.desiredPlacementVector();
    ASSERT_EQ(desired.size(), 1u);
    desired[0].setOffsetInSystem(0,
                                 OxCoordinateSystemTransformation(at + OxVector(offset, 0.0, 0.0), turned));
    scene.control.setDesiredPlacementVector(desired);
    OxReachTargetDataCaptureType reach;
    // The return value is left unchecked because it also depends on the propagation results, which
    // the end of this test deals with. Tolerances are the kind's defaults.
    reach.captureFrom(scene.sources(false), 0, 0);
    // Column 0 is the verdict, 1 and 2 are the errors, 3 to 9 the desired and 10 to 16 the actual
    // placement. So 0.001 counts as reached and 0.0011 does not.
    EXPECT_EQ(column(reach, 0), offset <= 0.001 ? 1.0 : 0.0);
    EXPECT_NEAR(column(reach, 1), offset, 1e-12);
    EXPECT_NEAR(column(reach, 2), 0.0, 1e-7);
    EXPECT_NEAR(column(reach, 3), at.x + offset, 1e-12);
    for (unsigned int i = 0; i < 7; ++i) EXPECT_NEAR(column(reach, 10 + i), column(actual, i), 1e-12);
  }

  // Without propagation results the verdict and placements are still there.
  OxReachTargetDataCaptureType reach;
  bool const captured = reach.captureFrom(scene.sources(false), 0, 0);
  // The expected result is read from the control itself, so the check holds whether or not the
  // scene has propagation results.
  EXPECT_EQ(captured, scene.control.propagationResultDataVector().size() > 0);
  EXPECT_NEAR(column(reach, 10), at.x, 1e-12);
  // End-effector 3 does not exist; the placements captured just before must be cleared along with
  // the verdict.
  EXPECT_FALSE(reach.captureFrom(scene.sources(false), 0, 3));
  EXPECT_TRUE(allZero(reach));
}

}  // namespace
