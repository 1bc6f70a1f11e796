// One captured row of the test simulation with every capture kind on every
// manipulator, link and end-effector, in dynamic and kinematic mode, against
// a plain loop that copies as many values from the simulated state. The row
// is laid out once; capturing it must allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/oxAllocationCounter.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

namespace {

struct CaptureRowBench {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxDataCaptureType::Values row;

  explicit CaptureRowBench(bool dynamic) {
    simulation.setDynamicallySimulate(dynamic);
    OxSystemDataCapture capture;
    OxManipulatorSystem const& system = simulation.statedSystem().system();
    for (unsigned int m = 0; m < system.manipulators().size(); ++m) {
      for (unsigned int level = 0; level < 3; ++level) {
        OxDataCaptureTypeVector const kinds = OxDataCaptureTypeVector::kindsOfLevel(level);
        for (unsigned int k = 0; k < kinds.size(); ++k) {
          OxToken const kind = kinds[k].token();
          if (level == 0) capture.addManipulatorDataCaptureType(m, kind);
          if (level == 1) capture.addLinkDataCaptureType(m, kind, system.manipulators()[m]);
          if (level == 2) capture.addEndEffectorDataCaptureType(m, kind, numEndEffectors(m));
        }
      }
    }
    simulation.setStorageSystemDataCapture(capture);
    OxManipulatorSystemState state;
    simulation.calculateState(0.01, state);
    // Warm: the working states and the row reach their sizes.
    simulation.captureStorageData();
    simulation.storageSystemDataCapture().getDataElements(row);
  }

  unsigned int numEndEffectors(unsigned int m) const {
    OxCaptureSources const sources(simulation);
    OxEndEffectorSet const* set = sources.endEffectorSet(m);
    return set != nullptr ? set->endEffectors().size() : 0u;
  }
};

void captureRow(benchmark::State& state, bool dynamic) {
  CaptureRowBench b(dynamic);
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    bool const captured = b.simulation.captureStorageData();
    b.simulation.storageSystemDataCapture().getDataElements(b.row);
    benchmark::DoNotOptimize(captured);
    benchmark::DoNotOptimize(b.row[0].value());
  }
  OxBench::countAllocations = false;
  state.counters["allocs"] =
      benchmark::Counter(double(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
  state.counters["columns"] = b.row.size();
}

// As many values copied straight from the simulated joint positions: the
// floor of any capture.
void BM_PlainCopyRow(benchmark::State& state) {
  CaptureRowBench b(true);
  OxCaptureSources const sources(b.simulation);
  std::vector<double> row(b.row.size());
  for (auto _ : state) {
    unsigned int next = 0;
    while (next < row.size()) {
      unsigned int const before = next;
      for (unsigned int m = 0; sources.simulatedActiveState(m) != nullptr && next < row.size(); ++m) {
        OxPositionState::JointVector const& q =
            sources.simulatedActiveState(m)->positionState().jointPositions();
        for (unsigned int j = 0; j < q.size() && next < row.size(); ++j) row[next++] = q[j].value();
      }
      if (next == before) break;
    }
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["columns"] = row.size();
}

void BM_CaptureRowDynamic(benchmark::State& state) { captureRow(state, true); }
void BM_CaptureRowKinematic(benchmark::State& state) { captureRow(state, false); }

}  // namespace

BENCHMARK(BM_CaptureRowDynamic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureRowKinematic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopyRow)->Unit(benchmark::kMicrosecond);
