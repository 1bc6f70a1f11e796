// One 5 ms control step of a whole simulation through calculateState: two
// facing 12-joint arms (24 joints) with position control in two passes
// towards a moving tip target, feed-forward joint controllers switched on
// and the dynamic simulators in five 1 ms sub-steps. The target is at least
// 2,000 control steps per second (ten times real time) and no heap
// allocation per warm step ("allocsPerStep"). There is no reference library
// for a whole simulation step; the row reports its own rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/manipulator/oxArmFixture.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

constexpr int kJoints = 12;
constexpr double kStep = 0.005;
constexpr int kWarmSteps = 200;

OxIndividualManipulator arm(std::string const& label, OxCoordinateSystemTransformation const& base) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(kJoints, 29);
  OxManipulatorLink tip;
  for (int i = kJoints - 1; i >= 0; --i) {
    OxManipulatorLink link = OxArmFixture::linkOf(specs[i]);
    link.setLabel(label + ".j" + std::to_string(i));
    if (i < kJoints - 1) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.setLabel(label);
  m.addChild(tip);
  m.setCoordSysXForm(base);
  return m;
}

struct Fixture {
  OxSystemSimulation simulation;
  OxManipulatorSystemState out;
  OxSystemSimulation::Placements targets;
  OxSystemSimulation::Placements starts;
  OxManipulatorEndEffectorPlacement::FrameVector frames;
  OxPositionState::JointVector initial;
  double now = 0.0;
  std::string error;
  double allocationsPerStep = 0.0;

  Fixture() {
    OxStatedSystem stated;
    for (int side = 0; side < 2; ++side) {
      OxCoordinateSystemTransformation const base(OxVector(side ? 0.8 : -0.8, 0, 0),
                                                  side ? OxOrientation(0, 0, 0, 1) : OxOrientation());
      OxPositionState position;
      position.setJointPositions(OxArmFixture::randomValues(kJoints, 3 + side, 1.0));
      OxVelocityState velocity;
      velocity.jointVelocities().resize(kJoints);
      stated.addManipulator(arm(side ? "right" : "left", base), position, velocity);
    }
    OxVisualizableStatedSystem document;
    document.setStatedSystem(stated);
    if (!simulation.setFromVisualizableStatedSystem(document)) {
      error = "the default set-up failed";
      return;
    }
    OxPositionControlSystem control = simulation.positionControlSystem();
    control.setUseTwoPasses(true);
    // One position control step per control step.
    control.setTimeStep(kStep);
    simulation.setPositionControlSystem(control);
    switchControllersOn();
    simulation.setTimeStep(kStep);
    simulation.setDynamicSystemTimeStep(0.001);
    simulation.setDynamicallySimulate(true);
    simulation.setState(simulation.statedSystem().state());
    initial = simulation.statedSystem().state().positionStates()[0].jointPositions();

    // Start from the actual tips: the targets circle around them.
    OxManipulatorSystemState first;
    simulation.calculateState(0.0, first);
    starts = simulation.actualPlacementVector();
    targets = starts;
    for (int k = 0; k < 20; ++k) step();
    if (simulation.statedSystem().state().time() < 0.09) error = "the simulation does not advance";

    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kWarmSteps; ++k) step();
    OxBench::countAllocations = false;
    allocationsPerStep = static_cast<double>(OxBench::allocationCount) / kWarmSteps;
    checkTracking();
  }

  /// The plant follows position control's desired joints within a few
  /// hundredths of a radian, so the controllers and simulators do their work.
  void checkTracking() {
    OxManipulatorSystemState const& plant = simulation.statedSystem().state();
    OxManipulatorSystemState const& desired = simulation.positionControlState();
    double worst = 0.0;
    for (unsigned int i = 0; i < 2; ++i)
      for (int j = 0; j < kJoints; ++j)
        worst = std::max(worst, std::fabs(plant.positionStates()[i].jointPositions()[j].value() -
                                          desired.positionStates()[i].jointPositions()[j].value()));
    if (!(worst < 0.05)) error = "the plant does not follow position control";
    double moved = 0.0;
    for (int j = 0; j < kJoints; ++j)
      moved += std::fabs(plant.positionStates()[0].jointPositions()[j].value() - initial[j].value());
    if (!(moved > 1e-3)) error = "position control does not move the arms";
  }

  void switchControllersOn() {
    OxJointControllerSystemContainer container = simulation.jointControllerSystemContainer();
    auto* system = dynamic_cast<OxJointControllerSystem*>(container.topElement());
    if (!system) {
      error = "no joint controller system";
      return;
    }
    OxManipulatorJointControllerVector controllers = system->variableManipulatorJointControllers();
    for (unsigned int i = 0; i < controllers.size(); ++i) controllers[i].setIsOn(true);
    system->setVariableManipulatorJointControllers(controllers);
    simulation.setJointControllerSystemContainer(container);
  }

  /// One control step towards tips moving on 5 cm circles.
  void step() {
    now += kStep;
    for (unsigned int i = 0; i < targets.size(); ++i) {
      if (targets[i].size() == 0) continue;
      frames = starts[i].offsetTransformations();
      frames[0].setTranslation(frames[0].translation() +
                               OxVector(0.05 * std::cos(4.0 * now) - 0.05, 0.05 * std::sin(4.0 * now), 0.0));
      targets[i].setOffsetTransformations(frames);
    }
    simulation.setDesiredPlacementVector(targets);
    if (!simulation.calculateState(now, out)) error = "a control step failed";
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void simulationStep(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  state.counters["allocsPerStep"] = f.allocationsPerStep;
  for (auto _ : state) {
    f.step();
    benchmark::DoNotOptimize(f.out.time());
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(simulationStep)->Unit(benchmark::kMicrosecond);
