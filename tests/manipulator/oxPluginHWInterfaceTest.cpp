/*
 * Checks the bridge that carries a manipulator system state to and from loaded hardware plug-ins.
 * The fake plug-ins are real shared libraries: load() brings one in and returns its control block,
 * through which a test sets the reply and reads back the calls and values the plug-in saw.
 * getFromHardware() and setToHardware() copy the state into the bridge's buffers, serve the
 * plug-ins and, when reading, write accepted values back. The plug-in manager is shared by the
 * whole process, so each test loads what it needs and TearDown() unloads it.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxPluginHWInterface.h"
#include "oxFakeHardwarePlugin.h"

namespace {

std::string const theDir = OX_FAKE_PLUGIN_DIR;
using Reply = FakeHardwareControl::Reply;

/// Two manipulators: six joints with a moved base, and none.
OxManipulatorSystemState twoManipulatorState() {
  // The numbers recur in the tests: joint positions run from 0.1 to 0.6, joint velocities from 0
  // to -1.0, and the time is 2.5. The second manipulator has a base but no joints, which covers
  // empty joint lists.
  OxManipulatorSystemState state;
  OxPositionState arm;
  OxVelocityState armRates;
  for (int j = 0; j < 6; ++j) {
    arm.jointPositions().pushBack(OxXmlBasicType<double>(0.1 * (j + 1)));
    armRates.jointVelocities().pushBack(OxXmlBasicType<double>(-0.2 * j));
  }
  arm.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  armRates.setGeneralVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  state.positionStates().pushBack(arm);
  state.velocityStates().pushBack(armRates);
  OxPositionState table;
  table.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0, 0, -1)));
  state.positionStates().pushBack(table);
  state.velocityStates().pushBack(OxVelocityState());
  state.setTime(2.5);
  return state;
}

class PluginHWInterfaceTest : public ::testing::Test {
protected:
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  /// Loads a fake plug-in file and returns its control block, reset.
  FakeHardwareControl& load(std::string const& name) {
    Ox::Plugin* plugin = Ox::PluginManager::loadPlugin(theDir + "/" + name);
    EXPECT_NE(plugin, nullptr) << name;
    // The control function is named after the file, so oxFakeHardwareA has oxFakeHardwareAControl.
    // The lookup goes through the global symbols of the process, so the library must be loaded
    // first and its symbols be visible there.
    auto control =
        reinterpret_cast<FakeHardwareControlFunction>(dlsym(RTLD_DEFAULT, (name + "Control").c_str()));
    EXPECT_NE(control, nullptr) << name;
    FakeHardwareControl& c = *control();
    // The count of live instances is carried over the reset. An instance made earlier still counts
    // itself out when it is deleted, which would take a zeroed count below zero.
    int const live = c.liveInstances;
    c = FakeHardwareControl();
    c.liveInstances = live;
    return c;
  }
  static Ox::Plugin* handle(std::string const& name) {
    // The manager's table leads from handle to name, so the search goes through its entries. A
    // null result means not loaded, which the tests use as a check.
    for (auto const& entry : Ox::PluginManager::plugins())
      if (entry.second == name) return entry.first;
    return nullptr;
  }

  Ox::PluginHWInterface m_bridge;
};

TEST_F(PluginHWInterfaceTest, NothingLoadedFailsAndChangesNothing) {
  OxManipulatorSystemState state = twoManipulatorState();
  OxManipulatorSystemState const before = state;
  EXPECT_FALSE(Ox::PluginHWInterface::hardwarePluginLoaded());
  EXPECT_FALSE(m_bridge.getFromHardware(state));
  EXPECT_FALSE(m_bridge.setToHardware(state));
  EXPECT_TRUE(state == before);
  // The buffers are still empty, so the calls gave up before taking in the state.
  EXPECT_EQ(m_bridge.manipulatorCount(), 0u);
  EXPECT_TRUE(m_bridge.jointPositions().empty());
}

TEST_F(PluginHWInterfaceTest, BuffersFollowTheState) {
  OxManipulatorSystemState const state = twoManipulatorState();
  m_bridge.updateFromState(state);
  ASSERT_EQ(m_bridge.manipulatorCount(), 2u);
  ASSERT_EQ(m_bridge.jointPositions().size(), 2u);
  EXPECT_EQ(m_bridge.jointPositions()[0].size(), 6u);
  EXPECT_EQ(m_bridge.jointPositions()[1].size(), 0u);
  // Joint 5 has the velocity -0.2 * 5 = -1.0.
  EXPECT_EQ(m_bridge.jointVelocities()[0][5], -1.0);
  ASSERT_EQ(m_bridge.basePoses().size(), 2u);
  OxCoordinateSystemTransformation const& base = state.positionStates()[0].coordSysXForm();
  // A base pose is seven numbers: the translation, then the quaternion with q0 first.
  std::vector<double> const pose{base.translation().x,    base.translation().y,    base.translation().z,
                                 base.orientation().q0(), base.orientation().q1(), base.orientation().q2(),
                                 base.orientation().q3()};
  EXPECT_EQ(m_bridge.basePoses()[0], pose);
  EXPECT_EQ(m_bridge.basePoses()[1].size(), 7u);
  // Base velocities are seven numbers as well: three linear, three angular and a spare one, which
  // the bridge leaves at 0.
  EXPECT_EQ(m_bridge.baseVelocities()[0], (std::vector<double>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(m_bridge.baseVelocities()[1].size(), 7u);

  // Buffers shrink with the state; updateToState writes them back exactly.
  OxManipulatorSystemState one = state;
  // Only the position states are cut to one; the two velocity states stay, so the number of
  // manipulators follows the positions.
  one.positionStates().resize(1);
  m_bridge.updateFromState(one);
  EXPECT_EQ(m_bridge.jointPositions().size(), 1u);
  OxManipulatorSystemState changed = one;
  changed.positionStates()[0].jointPositions()[2].setValue(9.0);
  m_bridge.updateToState(changed);
  EXPECT_TRUE(changed.positionStates()[0].coordSysXForm().approxEq(base, 1e-15));
  // The expected value is written 0.1 * 3 because the state was built with that product. In
  // doubles it is not the same as 0.3, and the comparison is exact.
  EXPECT_EQ(changed.positionStates()[0].jointPositions()[2].value(), 0.1 * 3);
  // A state of another manipulator count is left alone.
  OxManipulatorSystemState other = state;
  other.positionStates()[0].jointPositions()[2].setValue(9.0);
  // The buffers hold one manipulator and this state two, so the 9.0 must survive.
  m_bridge.updateToState(other);
  EXPECT_EQ(other.positionStates()[0].jointPositions()[2].value(), 9.0);
}

TEST_F(PluginHWInterfaceTest, OnlyANonHardwarePluginLoaded) {
  FakeHardwareControl& control = load("oxFakeNotHardware");
  OxManipulatorSystemState state = twoManipulatorState();
  OxManipulatorSystemState const before = state;
  // One loaded plug-in is enough for both calls to succeed, even if it is no hardware plug-in;
  // with nothing loaded they fail.
  EXPECT_TRUE(m_bridge.getFromHardware(state));
  EXPECT_TRUE(m_bridge.setToHardware(state));
  EXPECT_EQ(state.positionStates()[0].jointPositions(), before.positionStates()[0].jointPositions());
  EXPECT_TRUE(
      state.positionStates()[0].coordSysXForm().approxEq(before.positionStates()[0].coordSysXForm(), 1e-15));
  // The instance was made once and stays cached in its handle.
  EXPECT_EQ(control.liveInstances, 1);
  EXPECT_FALSE(Ox::PluginHWInterface::hardwarePluginLoaded());
  EXPECT_NE(handle("oxFakeNotHardware")->m_impl, nullptr);
  // The manager deletes the instance on unload, though this handle does not.
  EXPECT_TRUE(Ox::PluginManager::unloadPlugin("oxFakeNotHardware"));
  EXPECT_EQ(control.liveInstances, 0);
}

TEST_F(PluginHWInterfaceTest, HardwareStateIsReadAndCommandsAreSent) {
  FakeHardwareControl& a = load("oxFakeHardwareA");
  EXPECT_TRUE(Ox::PluginHWInterface::hardwarePluginLoaded());
  a.reply = Reply::SetJoint;
  a.value = 0.75;
  OxManipulatorSystemState state = twoManipulatorState();
  OxManipulatorSystemState const before = state;
  Ox::PrintCapture capture;
  EXPECT_TRUE(m_bridge.getFromHardware(state));
  EXPECT_EQ(capture.count(), 0);
  EXPECT_EQ(a.getCalls, 1);
  // The reply puts 0.75 into the first joint and the base's x of manipulator 0. The next joint
  // keeps its 0.1 * 2, and velocities are not written back by a read.
  EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(), 0.75);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[1].value(), 0.2);
  EXPECT_EQ(state.positionStates()[0].coordSysXForm().translation().x, 0.75);
  EXPECT_TRUE(state.velocityStates() == before.velocityStates());

  a.reply = Reply::Keep;
  // The state just read is sent on, so the plug-in must now see the 0.75 it gave, together with
  // the time and base velocities of the state.
  EXPECT_TRUE(m_bridge.setToHardware(state));
  EXPECT_EQ(a.setCalls, 1);
  EXPECT_EQ(a.lastTime, 2.5);
  ASSERT_EQ(a.seenJointPositions.size(), 2u);
  EXPECT_EQ(a.seenJointPositions[0][0], 0.75);
  EXPECT_EQ(a.seenBaseVelocities[0], (std::vector<double>{1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(PluginHWInterfaceTest, OneFailingPluginFailsTheExchangeButOthersAreServed) {
  FakeHardwareControl& a = load("oxFakeHardwareA");
  FakeHardwareControl& b = load("oxFakeHardwareB");
  a.getResult = false;
  a.reply = Reply::SetJoint;
  a.value = 0.3;
  b.reply = Reply::SpareNumber;
  b.value = 8.0;
  OxManipulatorSystemState state = twoManipulatorState();
  OxManipulatorSystemState const before = state;
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(m_bridge.getFromHardware(state));
    EXPECT_EQ(capture.text(), "PluginHW::getJointStates - failed to get from hardware for oxFakeHardwareA\n");
  }
  // B got its own buffers, untouched by A, and A's values are not kept.
  ASSERT_EQ(b.getCalls, 1);
  // A put 0.3 into its own buffers before it failed. B still sees the 0.1 of the state, so the
  // buffers are not handed on from one plug-in to the next.
  EXPECT_EQ(b.seenJointPositions[0][0], 0.1);
  EXPECT_TRUE(state == before);
  // The spare number is the plug-ins' own; the bridge's stays 0.
  EXPECT_EQ(m_bridge.baseVelocities()[0][6], 0.0);

  // Two successful plug-ins serving different entries both reach the state.
  a.getResult = true;
  b.reply = Reply::Keep;
  EXPECT_TRUE(m_bridge.getFromHardware(state));
  // B was served after A and changed nothing. Its unchanged entries must not undo the 0.3 that A
  // supplied.
  EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(), 0.3);
}

TEST_F(PluginHWInterfaceTest, RefusedCommandsUnloadOnlyFlaggedPluginsAfterAllWereServed) {
  FakeHardwareControl& a = load("oxFakeHardwareA");
  FakeHardwareControl& b = load("oxFakeHardwareB");
  a.setResult = false;
  OxManipulatorSystemState const state = twoManipulatorState();
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(m_bridge.setToHardware(state));
    EXPECT_EQ(capture.text(),
              "PluginHW::setJointCommands - failed to set hardware state for oxFakeHardwareA\n");
  }
  EXPECT_NE(handle("oxFakeHardwareA"), nullptr);
  // Without this flag the refusal above left A loaded; with it, the next refusal makes the bridge
  // unload A.
  handle("oxFakeHardwareA")->m_flags |= 0x10;
  Ox::PrintCapture capture;
  EXPECT_FALSE(m_bridge.setToHardware(state));
  // B was served in both rounds although A, which comes first, refused each time.
  EXPECT_EQ(b.setCalls, 2);
  EXPECT_EQ(handle("oxFakeHardwareA"), nullptr);
  // Unloading deleted A's handle and with it its instance.
  EXPECT_EQ(a.liveInstances, 0);
  // With A gone no plug-in refuses, so the call succeeds, A's count stays at 2 and B's goes on to
  // 3.
  EXPECT_TRUE(m_bridge.setToHardware(state));
  EXPECT_EQ(a.setCalls, 2);
  EXPECT_EQ(b.setCalls, 3);
}

// A plug-in may unload a plug-in, itself included, from inside its call: a
// plug-in gone is not served, and the others are.
TEST_F(PluginHWInterfaceTest, APluginUnloadedFromInsideACallIsNotServed) {
  // A is the plug-in that makes the unload call in both cases. The last two fields tell whether A
  // then refuses, which decides the result of the whole exchange, and how often B is expected to
  // be served.
  struct Case {
    char const* name;
    char const* unloaded;
    bool refuses;
    int bCalls;
  } const cases[] = {
      {"A unloads B, which comes after it", "oxFakeHardwareB", false, 0},
      {"A unloads itself and refuses, flagged to be unloaded", "oxFakeHardwareA", true, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool const sending : {false, true}) {
      SCOPED_TRACE(sending ? "setToHardware" : "getFromHardware");
      // Both plug-ins are loaded anew in each round, which also resets their call counts, because
      // the round before ended with everything unloaded.
      FakeHardwareControl& a = load("oxFakeHardwareA");
      FakeHardwareControl& b = load("oxFakeHardwareB");
      handle("oxFakeHardwareA")->m_flags |= 0x10;
      a.unloadDuringCall = c.unloaded;
      a.getResult = a.setResult = !c.refuses;
      OxManipulatorSystemState state = twoManipulatorState();
      Ox::PrintCapture capture;
      bool const result = sending ? m_bridge.setToHardware(state) : m_bridge.getFromHardware(state);
      EXPECT_EQ(result, !c.refuses);
      EXPECT_EQ(sending ? b.setCalls : b.getCalls, c.bCalls);
      EXPECT_EQ(handle(c.unloaded), nullptr);
      // One of the two has been unloaded and must have taken its instance with it. In the second
      // case A is gone before the bridge could act on its flag, so the bridge must not touch A's
      // old handle.
      EXPECT_EQ(b.liveInstances + a.liveInstances, 1);
      Ox::PluginManager::unloadAllPlugins();
    }
  }
}

TEST_F(PluginHWInterfaceTest, HostileHardwareValuesAreRejected) {
  struct Case {
    Reply reply;
    char const* message;
  } const cases[] = {
      {Reply::NonFinite,
       "PluginHW::getJointStates - oxFakeHardwareA: manipulator 0: non-finite value; ignored\n"},
      {Reply::ZeroQuaternion,
       "PluginHW::getJointStates - oxFakeHardwareA: manipulator 0: zero base quaternion; ignored\n"},
      {Reply::WrongJointCount,
       "PluginHW::getJointStates - oxFakeHardwareA: manipulator 0: expected 6 joint positions, got 7; "
       "ignored\n"},
      {Reply::DropManipulator,
       "PluginHW::getJointStates - oxFakeHardwareA gave 1 joint and 2 base entries for 2 manipulators; "
       "ignored\n"},
  };
  FakeHardwareControl& a = load("oxFakeHardwareA");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.message);
    a.reply = c.reply;
    OxManipulatorSystemState state = twoManipulatorState();
    OxManipulatorSystemState const before = state;
    Ox::PrintCapture capture;
    // One bad entry rejects the whole reply. For example, 7 joint positions where the state has 6
    // give a single message and a false result, and the state keeps every value it had.
    EXPECT_FALSE(m_bridge.getFromHardware(state));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_TRUE(state == before);
  }
}

/// The model of twoManipulatorState: six rotational joints within +-1, the
/// third within [0, 0.5], and a manipulator without joints.
OxManipulatorSystem twoManipulatorModel() {
  OxManipulatorLink tail;
  // The chain is built from the tip, k = 5, back to the base, k = 0, so that each link added as a
  // child already carries the links beyond it. The test before the decrement lets the unsigned
  // counter reach 0 and then stops.
  for (unsigned int k = 6; k-- > 0;) {
    OxManipulatorLink link;
    OxDenavitHartenberg dh;
    dh.setDhA(0.5);
    link.setLinkKinematics(dh);
    OxJointActuator actuator;
    actuator.setLowerLimit(k == 2 ? 0.0 : -1.0);
    actuator.setUpperLimit(k == 2 ? 0.5 : 1.0);
    link.setJointActuator(actuator);
    // In the first pass, k = 5, tail is still an empty link. Adding it would put a seventh link on
    // the arm.
    if (k < 5) link.addChild(tail);
    tail = link;
  }
  OxIndividualManipulator arm;
  arm.setLabel("arm");
  arm.addChild(tail);
  OxIndividualManipulator table;
  table.setLabel("table");
  OxManipulatorSystem system;
  system.addManipulator(arm);
  system.addManipulator(table);
  return system;
}

TEST_F(PluginHWInterfaceTest, CommandsOutsideTheJointLimitsAreNotSent) {
  FakeHardwareControl& a = load("oxFakeHardwareA");
  OxManipulatorSystem const system = twoManipulatorModel();
  ASSERT_EQ(system.manipulators()[0].jointDof(), 6u);
  // The bridge is given a pointer, so the system has to stay alive through the calls below.
  m_bridge.setManipulatorSystem(&system);
  {
    Ox::PrintCapture capture;
    // All positions lie within the limits, the third too: 0.1 * 3 is about 0.3 and its range ends
    // at 0.5. This call brings the count to 1, where it must stay.
    EXPECT_TRUE(m_bridge.setToHardware(twoManipulatorState()));
    EXPECT_EQ(capture.count(), 0);
    EXPECT_EQ(a.setCalls, 1);
  }
  struct Case {
    char const* name;
    unsigned int joint;
    double value;
    char const* message;
  } const cases[] = {
      {"above", 4, 1.5,
       "PluginHW::setJointCommands - manipulator 0 joint 4: 1.5 is outside the limits [-1, 1]; nothing "
       "sent\n"},
      {"below a narrow range", 2, -0.1,
       "PluginHW::setJointCommands - manipulator 0 joint 2: -0.1 is outside the limits [0, 0.5]; nothing "
       "sent\n"},
      {"not a number", 0, std::nan(""),
       "PluginHW::setJointCommands - manipulator 0 joint 0: nan is outside the limits [-1, 1]; nothing "
       "sent\n"},
  };
  // The value -0.1 would pass for the other joints, so the second case shows that each joint has
  // its own range. Not a number compares false with both limits, so the check has to ask whether a
  // value is inside, not whether it is below or above.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystemState state = twoManipulatorState();
    state.positionStates()[0].jointPositions()[c.joint].setValue(c.value);
    Ox::PrintCapture capture;
    EXPECT_FALSE(m_bridge.setToHardware(state));
    EXPECT_EQ(capture.text(), c.message);
    // An unchanged count shows that the limits are checked before a plug-in is called.
    EXPECT_EQ(a.setCalls, 1);
  }
  // Joints the model lacks cannot be checked: nothing is sent either.
  OxManipulatorSystemState longer = twoManipulatorState();
  // The model's table has no joints, so one value for it already exceeds the expected 0, even
  // though 0.0 itself would be harmless.
  longer.positionStates()[1].jointPositions().pushBack(OxXmlBasicType<double>(0.0));
  Ox::PrintCapture capture;
  EXPECT_FALSE(m_bridge.setToHardware(longer));
  EXPECT_EQ(capture.text(),
            "PluginHW::setJointCommands - manipulator 1: expected 0 joint values, got 1; nothing sent\n");
  EXPECT_EQ(a.setCalls, 1);
}

}  // namespace
