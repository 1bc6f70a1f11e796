// Throughput of a comprehensive study on worker threads: 16 simple studies of
// the test simulation, each one basic study stepped to 5 s in 50 ms steps with
// a capture at 0.25 s, on 1, 2, 4 and 8 threads. The reference is the same study on one
// thread; the counter "studies/s" gives the throughput ratio directly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/studies/oxComprehensiveStudy.h"

namespace {

constexpr unsigned int theSimpleStudies = 16;

OxSystemSimulation const& testSimulation() {
  static OxSystemSimulation const simulation = OxSystemSimulation::testObject();
  return simulation;
}

OxComprehensiveStudy makeStudy(unsigned int threads) {
  OxSystemSimulation const& simulation = testSimulation();
  OxBasicStudy basic;
  OxBaseStudy::Times captureTimes;
  captureTimes.pushBack(OxXmlBasicType<double>(0.25));
  basic.setCaptureTimes(captureTimes);
  OxBasicStudyVector basics;
  basics.pushBack(basic);
  OxSimpleStudy simple;
  simple.setBasicStudies(basics);
  OxComprehensiveStudy::SimpleStudies simples;
  for (unsigned int k = 0; k < theSimpleStudies; ++k) simples.pushBack(simple);

  OxComprehensiveStudy study;
  study.setSimpleStudies(simples);
  study.setNumThreadsForSimulations(threads);
  // One path entry every 50 ms for 5 s: the run is stepping, not set-up.
  OxBaseStudy::Times times;
  OxBaseStudy::Paths paths;
  for (unsigned int k = 0; k <= 100; ++k) {
    times.pushBack(OxXmlBasicType<double>(0.05 * k));
    paths.pushBack(simulation.desiredPlacementVector());
  }
  study.setSimulationTimes(times);
  study.setEndEffectorPaths(paths);
  return study;
}

/// The captured rows of every basic study after a run, in study order.
std::vector<OxSystemDataVector> rowsOf(OxComprehensiveStudy const& study) {
  std::vector<OxSystemDataVector> rows;
  for (unsigned int k = 0; k < study.simpleStudies().size(); ++k)
    rows.push_back(study.simpleStudies()[k].basicStudies()[0].dataStorage());
  return rows;
}

/// Runs of every thread count must give the rows of the one-thread run.
void checkAgreement() {
  static bool const agreed = [] {
    OxSystemSimulation simulation(testSimulation());
    OxComprehensiveStudy reference = makeStudy(1);
    reference.startSimulations(simulation);
    for (unsigned int threads : {2u, 4u, 8u}) {
      OxComprehensiveStudy study = makeStudy(threads);
      study.startSimulations(simulation);
      if (rowsOf(study) != rowsOf(reference)) return false;
    }
    return true;
  }();
  if (!agreed) {
    std::fprintf(stderr, "oxComprehensiveStudyBench: threaded runs disagree with the one-thread run\n");
    std::abort();
  }
}

void BM_ComprehensiveStudy(benchmark::State& state) {
  checkAgreement();
  unsigned int const threads = static_cast<unsigned int>(state.range(0));
  OxSystemSimulation simulation(testSimulation());
  OxComprehensiveStudy study = makeStudy(threads);
  for (auto _ : state) benchmark::DoNotOptimize(study.startSimulations(simulation));
  state.counters["studies/s"] = benchmark::Counter(static_cast<double>(state.iterations() * theSimpleStudies),
                                                   benchmark::Counter::kIsRate);
  state.counters["hardwareThreads"] = std::thread::hardware_concurrency();
}

}  // namespace

BENCHMARK(BM_ComprehensiveStudy)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
