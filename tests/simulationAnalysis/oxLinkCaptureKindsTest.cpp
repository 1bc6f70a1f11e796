// The link kinds that read manipulator m's sources only, against their
// captures as first written: the data reset, the mode checked, then the
// sources looked up through `of(m)` for every capture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"
#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"
#include "oxCaptureTestSteps.h"

namespace {

// What one capture yields. A failed capture still carries its columns, all zero, so the comparison
// covers the data of failures too.
struct Captured {
  bool result;
  std::vector<double> data;
};

// Reference for the one-column kinds; `list` is a member pointer that picks which of the
// manipulator's value lists is read. Every early return leaves a single 0.0 and false, so a null
// list, a j past the end and a wrong mode look the same to the caller.
Captured entryAsFirstWritten(OxCaptureSources const& sources, unsigned int m, unsigned int j,
                             OxManipulatorSources::Reals const* OxManipulatorSources::*list,
                             bool dynamicOnly) {
  Captured c{false, std::vector<double>(1, 0.0)};
  if (dynamicOnly && !sources.dynamic) return c;
  OxManipulatorSources::Reals const* values = sources.of(m).*list;
  if (values == nullptr || j >= values->size()) return c;
  c.data[0] = (*values)[j].value();
  c.result = true;
  return c;
}

// Puts the linear part in columns 0 to 2 and the angular part in 3 to 5. Works for any type whose
// linear() and angular() can be indexed from 0 to 2.
template <class Six>
Captured sixOf(Six const& v) {
  Captured c{true, std::vector<double>(6, 0.0)};
  for (unsigned int i = 0; i < 3; ++i) {
    c.data[i] = v.linear()[i];
    c.data[3 + i] = v.angular()[i];
  }
  return c;
}

Captured externalForceAsFirstWritten(OxCaptureSources const& sources, unsigned int m, unsigned int j) {
  Captured const none{false, std::vector<double>(6, 0.0)};
  if (!sources.dynamic) return none;
  std::vector<OxGeneralForce> const* links = sources.of(m).externalLinkForces;
  if (links == nullptr || j >= links->size()) return none;
  return sixOf((*links)[j]);
}

Captured structuralForceAsFirstWritten(OxCaptureSources const& sources, unsigned int m, unsigned int j) {
  Captured const none{false, std::vector<double>(6, 0.0)};
  if (!sources.dynamic) return none;
  std::vector<OxLinkForceState> const* links = sources.of(m).linkForceStates;
  // The order of the tests matters: the list must exist and j be in range before the entry's own
  // validity can be asked. An invalid entry counts as a failed capture, with six zeros.
  if (links == nullptr || j >= links->size() || !(*links)[j].localDhValid()) return none;
  return sixOf((*links)[j].dhFrameForceInLocal());
}

// Pairs a kind with its reference, so that one loop can compare them all. `make` hands over a new
// object that the caller must own.
struct KindCase {
  char const* name;
  std::function<OxDataCaptureType*()> make;
  std::function<Captured(OxCaptureSources const&, unsigned int, unsigned int)> firstWritten;
};

template <class Kind>
KindCase entryCase(char const* name, OxManipulatorSources::Reals const* OxManipulatorSources::*list,
                   bool dynamicOnly) {
  // The member pointer and the mode flag are captured by value, because the function is called
  // long after entryCase has returned.
  return {name, [] { return new Kind(); },
          [list, dynamicOnly](OxCaptureSources const& s, unsigned int m, unsigned int j) {
            return entryAsFirstWritten(s, m, j, list, dynamicOnly);
          }};
}

TEST(OxLinkCaptureKinds, CapturesMatchTheFirstWrittenOnes) {
  typedef OxManipulatorSources S;
  // The last argument says whether the kind needs dynamic mode. Joint positions and velocities are
  // captured in either mode; the others fail with zeros outside it.
  std::vector<KindCase> const cases = {
      entryCase<OxControlInputDataCaptureType>("control input", &S::jointControlInputs, true),
      entryCase<OxControlTorqueDataCaptureType>("control torque", &S::appliedJointTorques, true),
      entryCase<OxJointAccelerationDataCaptureType>("joint acceleration", &S::jointAccelerations, true),
      entryCase<OxJointPositionDataCaptureType>("joint position", &S::jointPositions, false),
      entryCase<OxJointTorqueDataCaptureType>("joint torque", &S::actuatorOutputTorques, true),
      entryCase<OxJointVelocityDataCaptureType>("joint velocity", &S::jointVelocities, false),
      {"external force", [] { return new OxExternalForceDataCaptureType(); }, externalForceAsFirstWritten},
      {"structural force", [] { return new OxStructuralForceDataCaptureType(); },
       structuralForceAsFirstWritten},
  };
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxManipulatorSystemState state = simulation.statedSystem().state();
  OxManipulatorSystemState reached;
  // A fixed seed repeats the same sequence of draws, so the round named in a failure can be run
  // again. Adding or removing a draw changes all the later ones.
  std::mt19937 random(91);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // Data of other sizes, as a type assigned from another kind holds.
  OxJointPositionDataCaptureType const oneColumn;
  OxBasePositionDataCaptureType const sevenColumns;
  // Kept from round to round, so that a capture starts from the last one's
  // values.
  std::vector<std::unique_ptr<OxDataCaptureType> > kinds;
  for (KindCase const& c : cases) kinds.emplace_back(c.make());
  int rowCases = 0, trueResults = 0;
  double t = 0.0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // The state moves on in every tenth round only, 30 times in all; the rounds between vary the
    // mode, the indices and the resolved sources over the same state.
    if (round % 10 == 0) {
      t = OxCaptureTest::stepFromRandomJoints(simulation, state, reached, t, random);
    }
    simulation.setDynamicallySimulate(random() % 4 != 0);
    OxCaptureSources sources(simulation);
    unsigned int const manipulators = simulation.statedSystem().system().manipulators().size();
    unsigned int const m = random() % (manipulators + 1);  // one past the last now and then
    // Resolved for the row's manipulator, for another one, or not at all.
    OxManipulatorSources resolved;
    // Makes a match with m common. With one manipulator, for example, it happens in about 1/3 +
    // 2/3 * 1/2 = 2/3 of the rounds; resolved sources are attached in 3/4 of all rounds, which
    // leaves about 150 of 300 to be counted in rowCases.
    unsigned int const resolvedFor = random() % 3 == 0 ? m : random() % (manipulators + 1);
    sources.resolve(resolvedFor, resolved);
    if (random() % 4 != 0) sources.resolved = &resolved;
    rowCases += sources.resolved != nullptr && resolvedFor == m ? 1 : 0;
    // One draw in eight lies just below the top of the unsigned range, where a sum such as j + 2
    // wraps to 0 and could pass for a valid index. The others run from 0 to 15, so they may also
    // pass the end of a list.
    unsigned int const j = random() % 8 == 0 ? 0xFFFFFFFEu : random() % 16;

    for (std::size_t k = 0; k < cases.size(); ++k) {
      KindCase const& c = cases[k];
      SCOPED_TRACE(c.name);
      std::unique_ptr<OxDataCaptureType>& kind = kinds[k];
      // Now and then the object takes over data of another size, so the capture has to restore its
      // own column count as well as its values.
      if (random() % 5 == 0)
        *kind = random() % 2 ? static_cast<OxDataCaptureType const&>(oneColumn)
                             : static_cast<OxDataCaptureType const&>(sevenColumns);
      Captured const expected = c.firstWritten(sources, m, j);
      bool const result = kind->captureFrom(sources, m, j);
      std::vector<double> data;
      for (unsigned int i = 0; i < kind->data().size(); ++i) data.push_back(kind->data()[i].value());
      EXPECT_EQ(result, expected.result);
      // Compared without a tolerance: both sides read the same stored values, so they must agree
      // exactly.
      EXPECT_EQ(data, expected.data);
      trueResults += result ? 1 : 0;
    }
  }
  // Guards against a run that passes without testing much: enough rounds must use sources resolved
  // for the captured manipulator, and more than 300 of the 300 * 8 = 2400 captures must succeed.
  EXPECT_GT(rowCases, 60);
  EXPECT_GT(trueResults, 300);
}

}  // namespace
