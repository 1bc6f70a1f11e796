// The row as the system capture takes it (the end-effector kinds of a
// manipulator sharing its working states, every link found once and then
// checked) against every kind captured on its own, with its own working
// state and its link looked up by name, as a row was taken before.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "oxCaptureTestSteps.h"

namespace {

/// Every kind of every level on every manipulator, link and end-effector.
OxSystemDataCapture everyKind(OxSystemSimulation const& simulation) {
  OxSystemDataCapture capture;
  OxCaptureSources const sources(simulation);
  OxManipulatorSystem const& system = simulation.statedSystem().system();
  for (unsigned int m = 0; m < system.manipulators().size(); ++m) {
    OxEndEffectorSet const* set = sources.endEffectorSet(m);
    unsigned int const endEffectors = set != nullptr ? set->endEffectors().size() : 0u;
    for (unsigned int level = 0; level < 3; ++level) {
      OxDataCaptureTypeVector const kinds = OxDataCaptureTypeVector::kindsOfLevel(level);
      for (unsigned int k = 0; k < kinds.size(); ++k) {
        OxToken const kind = kinds[k].token();
        if (level == 0) capture.addManipulatorDataCaptureType(m, kind);
        if (level == 1) capture.addLinkDataCaptureType(m, kind, system.manipulators()[m]);
        if (level == 2) capture.addEndEffectorDataCaptureType(m, kind, endEffectors);
      }
    }
  }
  return capture;
}

/// One kind captured on its own, with its manipulator and its link's label
/// or its end-effector's index.
struct LoneKind {
  std::unique_ptr<OxDataCaptureType> type;
  unsigned int manipulator;
  std::string link;
  unsigned int subIndex;
};

/// Copies of the capture's kinds in column order; a copy starts with a fresh
/// working state of its own.
std::vector<LoneKind> loneKindsOf(OxSystemDataCapture const& capture) {
  std::vector<LoneKind> kinds;
  auto add = [&kinds](OxDataCaptureTypeVector const& types, unsigned int m, std::string const& link,
                      unsigned int subIndex) {
    for (unsigned int t = 0; t < types.size(); ++t)
      kinds.push_back({std::unique_ptr<OxDataCaptureType>(static_cast<OxDataCaptureType*>(types[t].clone())),
                       m, link, subIndex});
  };
  for (unsigned int i = 0; i < capture.manipulatorDataCaptureVector().size(); ++i) {
    OxManipulatorDataCapture const& manipulator = capture.manipulatorDataCaptureVector()[i];
    unsigned int const m = manipulator.manipulatorIndex();
    add(manipulator.dataCaptureVector(), m, "", 0xFFFFFFFEu);
    for (unsigned int l = 0; l < manipulator.linkDataCaptureVector().size(); ++l) {
      OxLinkDataCapture const& link = manipulator.linkDataCaptureVector()[l];
      add(link.dataCaptureVector(), m, link.linkIdentifier(), 0u);
    }
    for (unsigned int e = 0; e < manipulator.endEffectorDataCaptureVector().size(); ++e) {
      OxEndEffectorDataCapture const& end = manipulator.endEffectorDataCaptureVector()[e];
      add(end.dataCaptureVector(), m, "", end.endEffectorIndex());
    }
  }
  return kinds;
}

TEST(OxSystemDataCapture, RowsMatchEveryKindCapturedOnItsOwn) {
  for (bool dynamic : {true, false}) {
    SCOPED_TRACE(dynamic ? "dynamic" : "kinematic");
    OxSystemSimulation simulation = OxSystemSimulation::testObject();
    simulation.setDynamicallySimulate(dynamic);
    OxSystemDataCapture capture = everyKind(simulation);
    std::vector<LoneKind> lone = loneKindsOf(capture);
    ASSERT_GT(lone.size(), 200u);
    std::mt19937 random(91);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    OxManipulatorSystemState state = simulation.statedSystem().state();
    OxManipulatorSystemState reached;
    OxDataCaptureType::Values values;
    double t = 0.0;
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(round);
      t = OxCaptureTest::stepFromRandomJoints(simulation, state, reached, t, random);
      // Now and then a row of the other mode, on the same working states.
      simulation.setDynamicallySimulate(round % 7 == 3 ? !dynamic : dynamic);

      OxCaptureSources const sources(simulation);
      bool const captured = capture.captureFrom(sources);
      capture.getDataElements(values);
      std::vector<double> row;
      for (unsigned int i = 0; i < values.size(); ++i) row.push_back(values[i].value());

      bool capturedAlone = true;
      std::vector<double> expected;
      for (LoneKind& kind : lone) {
        unsigned int subIndex = kind.subIndex;
        if (!kind.link.empty())
          subIndex = sources.manipulator(kind.manipulator)->linkByIdentifier(kind.link)->linkIndex();
        if (!kind.type->captureFrom(sources, kind.manipulator, subIndex)) capturedAlone = false;
        for (unsigned int k = 0; k < kind.type->data().size(); ++k)
          expected.push_back(kind.type->data()[k].value());
      }
      EXPECT_EQ(captured, capturedAlone);
      ASSERT_EQ(row, expected);
    }
  }
}

}  // namespace
