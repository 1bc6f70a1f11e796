// The sources a manipulator capture resolves once for its row, against the
// look-ups each kind made for itself before, and rows taken after the
// simulation changed between them.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "tests/simulationAnalysis/oxCaptureScene.h"

namespace {

using OxCaptureTest::CaptureScene;
typedef OxManipulatorSources::Reals Reals;

// Hands out the address of the list's own container and copies nothing, so the pointer is good
// only while that list lives and is not replaced.
Reals const* realsOf(OxXmlVectorType<OxXmlBasicType<double> > const& list) { return &list.vectorContainer(); }

/// What the kinds looked up for themselves, in the order and with the checks
/// they made, for every source a row resolves.
OxManipulatorSources previousLookups(OxCaptureSources const& sources, unsigned int m) {
  // A source that no branch below fills keeps its initial value. expectSame compares those fields
  // too, so a resolve that fills a source belonging to the other mode is caught.
  OxManipulatorSources s{};
  s.index = m;
  s.manipulator = sources.manipulator(m);
  s.endEffectorSet = sources.endEffectorSet(m);
  // The two modes exclude each other: a dynamic row returns at the end of this block, before the
  // control state is read, so controlPosition and controlVelocity stay unset for it.
  if (sources.dynamic) {
    s.simulator = sources.simulator(m);
    s.simulatedActiveState = sources.simulatedActiveState(m);
    s.appliedTorque = sources.appliedTorque(m);
    if (s.appliedTorque != nullptr) s.appliedJointTorques = realsOf(s.appliedTorque->jointTorques());
    if (OxManipulatorControlInput const* input = sources.controlInput(m))
      s.jointControlInputs = realsOf(input->jointControlInputs());
    // Accelerations, actuator torques and link force states all hang on the manipulator's
    // simulator, so without one the three stay unset together.
    if (s.simulator != nullptr) {
      s.jointAccelerations = realsOf(s.simulator->lastAccelerationState().jointAccelerations());
      s.actuatorOutputTorques =
          realsOf(s.simulator->manipulatorActiveState().actuatorState().outputTorques());
      s.linkForceStates =
          &s.simulator->manipulatorActiveState().activeForceState().linkForceStates().vectorContainer();
    }
    // External forces are read from the system-wide active state instead of the manipulator's
    // simulator, which is why they need their own null check and their own bound on m.
    if (sources.simulators != nullptr &&
        m < sources.simulators->systemActiveState().generalForceVector().size())
      s.externalLinkForces =
          &sources.simulators->systemActiveState().generalForceVector()[m].linkForces().vectorContainer();
    if (s.simulatedActiveState != nullptr) {
      s.jointPositions =
          realsOf(s.simulatedActiveState->activePositionState().positionState().jointPositions());
      s.jointVelocities =
          realsOf(s.simulatedActiveState->activeVelocityState().velocityState().jointVelocities());
    }
    return s;
  }
  OxManipulatorSystemState const* control = sources.controlState();
  // The reads of sources.control below have no null check, so they rely on a missing control
  // giving a null control state and ending the look-up here.
  if (control == nullptr) return s;
  if (m < control->positionStates().size()) {
    s.controlPosition = &control->positionStates()[m];
    s.jointPositions = realsOf(s.controlPosition->jointPositions());
  }
  if (m < control->velocityStates().size()) s.controlVelocity = &control->velocityStates()[m];
  unsigned int const mode = sources.control->velocityStateReturnMode();
  // The mode decides only where jointVelocities comes from. In a mode other than the two tested
  // here it stays unset, although controlVelocity is set whenever the control state has an entry
  // for m.
  if (mode == OxPositionControlSystem::POSITION_CONTROL_RESULT && s.controlVelocity != nullptr)
    s.jointVelocities = realsOf(s.controlVelocity->jointVelocities());
  // These desired velocities are a list separate from the control state's, so their length is
  // checked on its own.
  OxPositionControlSystem::VelocityStates const& desired = sources.control->noPosControlVelocityStateVector();
  if (mode == OxPositionControlSystem::DESIRED_VELOCITY_BASED && m < desired.size())
    s.jointVelocities = realsOf(desired[m].jointVelocities());
  return s;
}

// The sources are pointers, so this compares addresses: an equal list of numbers held somewhere
// else would still fail.
void expectSame(OxManipulatorSources const& resolved, OxManipulatorSources const& expected) {
  EXPECT_EQ(resolved.index, expected.index);
  EXPECT_EQ(resolved.manipulator, expected.manipulator);
  EXPECT_EQ(resolved.endEffectorSet, expected.endEffectorSet);
  EXPECT_EQ(resolved.jointPositions, expected.jointPositions);
  EXPECT_EQ(resolved.jointVelocities, expected.jointVelocities);
  EXPECT_EQ(resolved.simulator, expected.simulator);
  EXPECT_EQ(resolved.simulatedActiveState, expected.simulatedActiveState);
  EXPECT_EQ(resolved.appliedTorque, expected.appliedTorque);
  EXPECT_EQ(resolved.appliedJointTorques, expected.appliedJointTorques);
  EXPECT_EQ(resolved.jointControlInputs, expected.jointControlInputs);
  EXPECT_EQ(resolved.jointAccelerations, expected.jointAccelerations);
  EXPECT_EQ(resolved.actuatorOutputTorques, expected.actuatorOutputTorques);
  EXPECT_EQ(resolved.externalLinkForces, expected.externalLinkForces);
  EXPECT_EQ(resolved.linkForceStates, expected.linkForceStates);
  EXPECT_EQ(resolved.controlPosition, expected.controlPosition);
  EXPECT_EQ(resolved.controlVelocity, expected.controlVelocity);
}

/// Lists of 0 to 2 manipulators, each of 0 to 4 joints.
template <class Entry, class Joints>
void randomLists(std::mt19937& random, OxXmlVectorType<Entry>& list, Joints joints) {
  list.clear();
  // The count is drawn once, when the loop starts; a draw of 5 gives 5 % 3 = 2 entries.
  for (unsigned int m = random() % 3; m > 0; --m) {
    Entry entry;
    // The accessor has to return a reference, or the resize would act on a copy. With 0 to 4
    // joints against the arm's three, lists come out too short, matching and too long.
    joints(entry).resize(random() % 5);
    list.pushBack(entry);
  }
}

TEST(OxCaptureSources, ResolvedSourcesMatchTheLookupsOfEveryKind) {
  CaptureScene scene;
  OxStatedSystem const emptyStated;
  std::mt19937 random(45);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    randomLists(
        random, scene.torques, [](OxManipulatorTorque & t) -> auto& { return t.jointTorques(); });
    randomLists(
        random, scene.inputs, [](OxManipulatorControlInput & i) -> auto& { return i.jointControlInputs(); });
    scene.control.setVelocityStateReturnMode(random() % 4);
    // Pointers set to null below affect this round's copy only. Changes made to scene.control are
    // seen through the pointer held here, but they also outlast the round.
    OxCaptureSources sources = scene.sources(random() % 2 == 0);
    // previousLookups does not read this flag itself; it can reach the expected values only
    // through the accessors of sources.
    sources.useControlTorques = random() % 2 == 0;
    switch (random() % 5) {
      case 0:
        sources.simulators = nullptr;
        break;
      case 1:
        sources.system = nullptr;
        break;
      case 2:
        sources.control = nullptr;
        break;
      case 3:
        scene.control.setStatedSystem(random() % 2 ? &emptyStated : nullptr);
        break;
      default:
        scene.control.setStatedSystem(&scene.stated);
        break;
    }
    // The scene has one manipulator and the random lists hold at most two entries, so index 1 may
    // have a torque but no manipulator, and index 2 lies beyond both lists.
    for (unsigned int m = 0; m < 3; ++m) {
      SCOPED_TRACE(m);
      OxManipulatorSources resolved;
      sources.resolve(m, resolved);
      // Both sides look at the same unchanged sources, which is what lets their addresses agree.
      expectSame(resolved, previousLookups(sources, m));
      // Only the row's own manipulator is served from its resolved sources.
      OxCaptureSources row = sources;
      // The resolved entry is set on a copy, so the look-ups made through sources below still run
      // in full.
      row.resolved = &resolved;
      EXPECT_EQ(&row.of(m), &resolved);
      EXPECT_NE(&row.of(m + 1), &resolved);
      // The neighbour must be resolved correctly as well as differ from the row's entry; for m = 2
      // this asks for index 3.
      expectSame(row.of(m + 1), previousLookups(sources, m + 1));
    }
    // Undoes the null or empty stated system a round may have set, so that the next round starts
    // from the scene's own state.
    scene.control.setStatedSystem(&scene.stated);
  }
}

/// Every kind of every level on manipulators 0 and 1 (the scene has one).
OxSystemDataCapture everyKindOfTheScene(CaptureScene const& scene) {
  OxSystemDataCapture capture;
  for (unsigned int m = 0; m < 2; ++m) {
    for (unsigned int level = 0; level < 3; ++level) {
      OxDataCaptureTypeVector const kinds = OxDataCaptureTypeVector::kindsOfLevel(level);
      for (unsigned int k = 0; k < kinds.size(); ++k) {
        OxToken const kind = kinds[k].token();
        if (level == 0) capture.addManipulatorDataCaptureType(m, kind);
        // Index 1 has no manipulator in the scene to describe its links, so the links of
        // manipulator 0 are used for both indices.
        if (level == 1) capture.addLinkDataCaptureType(m, kind, scene.stated.system().manipulators()[0]);
        if (level == 2) capture.addEndEffectorDataCaptureType(m, kind, 2u);
      }
    }
  }
  return capture;
}

/// The values and result of every type of `capture` captured alone, each
/// from a copy with fresh working states, looking its sources up itself.
std::vector<double> aloneRow(OxSystemDataCapture const& capture, OxCaptureSources const& sources,
                             bool& captured) {
  std::vector<double> row;
  captured = true;
  auto add = [&](OxDataCaptureTypeVector const& types, unsigned int m, unsigned int subIndex) {
    for (unsigned int t = 0; t < types.size(); ++t) {
      // The clone is owned here and freed after its values are read. Capturing into it leaves the
      // values in `capture` alone, which the caller reads after this function returns.
      std::unique_ptr<OxDataCaptureType> type(static_cast<OxDataCaptureType*>(types[t].clone()));
      // A failed capture clears the flag but its values are still appended, so the columns after
      // it keep their places.
      if (!type->captureFrom(sources, m, subIndex)) captured = false;
      for (unsigned int k = 0; k < type->data().size(); ++k) row.push_back(type->data()[k].value());
    }
  };
  for (unsigned int i = 0; i < capture.manipulatorDataCaptureVector().size(); ++i) {
    OxManipulatorDataCapture const& manipulator = capture.manipulatorDataCaptureVector()[i];
    unsigned int const m = manipulator.manipulatorIndex();
    add(manipulator.dataCaptureVector(), m, 0xFFFFFFFEu);
    OxIndividualManipulator const* plant = sources.manipulator(m);
    for (unsigned int l = 0; l < manipulator.linkDataCaptureVector().size(); ++l) {
      OxLinkDataCapture const& link = manipulator.linkDataCaptureVector()[l];
      // The label is looked up again for every row, and a missing manipulator is treated like a
      // missing link.
      OxManipulatorLink const* found =
          plant != nullptr ? plant->linkByIdentifier(link.linkIdentifier()) : nullptr;
      if (found != nullptr) {
        add(link.dataCaptureVector(), m, found->linkIndex());
      } else {
        // A link that is not found counts as a failure and fills its columns with zeros: types of
        // sizes 3 and 1 would add four. The system capture must therefore give zeros there too,
        // not values left from an earlier row.
        captured = false;
        for (unsigned int t = 0; t < link.dataCaptureVector().size(); ++t)
          row.insert(row.end(), link.dataCaptureVector()[t].dataSize(), 0.0);
      }
    }
    for (unsigned int e = 0; e < manipulator.endEffectorDataCaptureVector().size(); ++e) {
      OxEndEffectorDataCapture const& end = manipulator.endEffectorDataCaptureVector()[e];
      add(end.dataCaptureVector(), m, end.endEffectorIndex());
    }
  }
  return row;
}

// Reads the values left by the latest captureFrom, so it has to be called after that and before
// the next capture.
std::vector<double> rowOf(OxSystemDataCapture const& capture) {
  OxDataCaptureType::Values values;
  capture.getDataElements(values);
  std::vector<double> row;
  for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());
  return row;
}

TEST(OxCaptureSources, RowsFollowSourcesReplacedBetweenRows) {
  CaptureScene scene;
  // One capture serves all rounds, so a pointer or working state wrongly kept from an earlier row
  // shows up against the fresh copies in aloneRow.
  OxSystemDataCapture capture = everyKindOfTheScene(scene);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  bool dynamic = true;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // Every list a row reads may be replaced, resized or moved between rows.
    switch (random() % 5) {
      case 0: {
        OxCaptureSources::Torques torques;
        torques.resize(random() % 3);
        for (unsigned int m = 0; m < torques.size(); ++m) {
          // Sizes of 0 to 4 joints make the list disagree with the arm's three in most draws, so
          // rows also meet missing and surplus entries.
          torques[m].jointTorques().resize(random() % 5);
          for (auto& tau : torques[m].jointTorques().vectorContainer()) tau.value() = uniform(random);
        }
        scene.torques = torques;
        break;
      }
      case 1: {
        OxCaptureSources::ControlInputs inputs;
        inputs.resize(random() % 3);
        for (unsigned int m = 0; m < inputs.size(); ++m) {
          inputs[m].jointControlInputs().resize(random() % 5);
          for (auto& u : inputs[m].jointControlInputs().vectorContainer()) u.value() = uniform(random);
        }
        scene.inputs = inputs;
        break;
      }
      case 2: {
        // The state is edited as a copy and takes effect only through setState.
        OxManipulatorSystemState state = scene.stated.state();
        for (auto& q : state.positionStates()[0].jointPositions().vectorContainer())
          q.value() = uniform(random);
        for (auto& v : state.velocityStates()[0].jointVelocities().vectorContainer())
          v.value() = uniform(random);
        scene.stated.setState(state);
        // The simulators are initialised again after setState, in the same order as in the scene's
        // constructor, so that dynamic rows start from the new positions and velocities.
        scene.simulators.initialize(scene.stated);
        break;
      }
      case 3:
        // previousLookups consults this mode for kinematic rows only; a mode drawn during dynamic
        // rounds stays set until a later kinematic one.
        scene.control.setVelocityStateReturnMode(random() % 3);
        break;
      default:
        dynamic = !dynamic;
        break;
    }
    // Built after the change above, so that the new value of dynamic is the one used.
    OxCaptureSources const sources = scene.sources(dynamic);
    bool const captured = capture.captureFrom(sources);
    bool capturedAlone = true;
    std::vector<double> const expected = aloneRow(capture, sources, capturedAlone);
    EXPECT_EQ(captured, capturedAlone);
    // The doubles must be exactly equal, with no tolerance, and the first differing row ends the
    // test, whereas a differing result flag lets it go on.
    ASSERT_EQ(rowOf(capture), expected);
  }
}

}  // namespace
