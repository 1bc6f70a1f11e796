// One control cycle of a walking hexapod (six three-joint legs on a free
// body, 24 rates, feet and body tracked): the placement converter's pass and
// the base position control step, against the base step alone on the same
// system. The walking calls of a cycle (all but the one that starts it)
// must not allocate.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/oxAllocationCounter.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/walking/oxHexapodTestSystem.h"

namespace {

using namespace OxHexapodTest;

void configure(OxPositionControlSystem& system) {
  system.setVelocityControlSystem(hexapodControl());
  system.setTimeStep(0.01);
  system.setMaxIterations(1);
  system.setMaxFinalPropagationSize(0);
  system.setUseTwoPasses(false);
}

bool step(OxPositionControlSystem& system, OxManipulatorSystemState& state) {
  return system.calculateState(system.time() + 2.5 * system.timeStep(), state);
}

/// The tracked desired placements of two walking cycles (forth and back),
/// recorded from the walking system, so that the base step alone follows
/// the same motion.
std::vector<OxPositionControlSystem::Placements> const& walkingTargets() {
  static std::vector<OxPositionControlSystem::Placements> const targets = [] {
    OxPositionControlSystemWithConverter system =
        walkingControl(hexapodConverter(liftingCycloid(), 0.05, 0.1, 0.1));
    auto const& converter =
        static_cast<OxHexapodEndEffectorPlacementConverter const&>(*system.endEffectorPlacementConverter(0));
    OxVector const body = system.actualPlacement(0, 0).translation();
    OxManipulatorSystemState state;
    std::vector<OxPositionControlSystem::Placements> recorded;
    for (double direction : {1.0, -1.0}) {
      system.setDesiredPlacement(0, 0,
                                 OxCoordinateSystemTransformation(body + OxVector(0.06 * direction, 0, 0)));
      do {
        step(system, state);
        recorded.push_back(system.OxPositionControlSystem::desiredPlacementVector());
      } while (!converter.isCycleCompleted());
    }
    return recorded;
  }();
  return targets;
}

void BM_HexapodBaseCycle(benchmark::State& s) {
  OxStatedSystem const stated = standingHexapod();
  OxPositionControlSystem system;
  configure(system);
  system.setStatedSystem(&stated);
  auto const& targets = walkingTargets();
  OxManipulatorSystemState state;
  std::size_t next = 0;
  for (auto _ : s) {
    system.setDesiredPlacementVector(targets[next]);
    next = (next + 1) % targets.size();
    if (!step(system, state)) s.SkipWithError("the base cycle failed");
    benchmark::DoNotOptimize(state);
  }
}

void BM_HexapodWalkingCycle(benchmark::State& s) {
  OxPositionControlSystemWithConverter system =
      walkingControl(hexapodConverter(liftingCycloid(), 0.05, 0.1, 0.1));
  auto const& converter =
      static_cast<OxHexapodEndEffectorPlacementConverter const&>(*system.endEffectorPlacementConverter(0));
  OxManipulatorSystemState state;
  OxVector const body = system.actualPlacement(0, 0).translation();
  // Forth and back: every cycle steps the feet one footstep, alternately
  // along +x and -x, so the legs never run out of reach.
  double direction = 1.0;
  auto ask = [&] {
    system.setDesiredPlacement(0, 0,
                               OxCoordinateSystemTransformation(body + OxVector(0.06 * direction, 0, 0)));
    direction = -direction;
  };
  ask();
  for (unsigned int k = 0; k < 30; ++k) {
    if (converter.isCycleCompleted()) ask();
    step(system, state);
  }
  std::size_t walkingAllocations = 0, walkingCalls = 0;
  for (auto _ : s) {
    bool const walking = !converter.isCycleCompleted();
    if (!walking) ask();
    OxBench::allocationCount = 0;
    OxBench::countAllocations = walking;
    bool const stepped = step(system, state);
    OxBench::countAllocations = false;
    if (walking) {
      walkingAllocations += OxBench::allocationCount;
      ++walkingCalls;
    }
    if (!stepped) s.SkipWithError("the walking cycle failed");
    benchmark::DoNotOptimize(state);
  }
  s.counters["walkingCalls"] = static_cast<double>(walkingCalls);
  s.counters["walkingCallAllocations"] = static_cast<double>(walkingAllocations);
  if (walkingAllocations != 0) s.SkipWithError("a walking call allocated");
}

BENCHMARK(BM_HexapodBaseCycle);
BENCHMARK(BM_HexapodWalkingCycle);

}  // namespace
