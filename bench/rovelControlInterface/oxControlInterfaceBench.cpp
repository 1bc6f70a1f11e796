// The arm's control interface on the 7-joint sample arm of its tests, in
// one program:
// - Cycle: one control cycle through the interface (a desired end-effector
//   pose, then one step to the next control time) against the same work on
//   the controller alone (its desired placement set, then calculateState into
//   a state of the caller's), on two controllers read from the same
//   documents, apart and within one loop. The difference is what the
//   interface adds; allocations of warm cycles are counted for both
//   ("allocsPerCall").
// - ComputeEndEffectorPose: the interface's pose at a new joint vector
//   against KDL's ChainFkSolverPos_recursive on the same chain (built from
//   the arm's Denavit-Hartenberg links); both are checked to agree first.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "control/position/oxPosContContainer.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/state/oxManipSysState.h"
#include "rovelControlInterface/rovelControlInterface.h"
#include "rovelControlInterface/rovelConvert.h"
#include "tests/rovelControlInterface/oxRovelTestDocuments.h"

namespace {

using Csx = Ox::coordinateSystemTransformation;

constexpr int kStates = 64;
constexpr int kWarmCycles = 32;
constexpr double kRadius = 0.05;  // of the circle the desired pose follows

std::vector<double> const theStart = {0.3, -0.4, 0.5, -0.2, 0.6, -0.3, 0.2};

/// The documents, written once into a folder of this process and removed at
/// exit.
struct Documents {
  std::string const folder =
      (std::filesystem::temp_directory_path() / ("oxRovelBench" + std::to_string(::getpid()))).string();
  OxRovelTestDocuments::Files const files{folder};
  bool const written = OxRovelTestDocuments::writeAll(folder);
  ~Documents() { std::filesystem::remove_all(folder); }
};

OxRovelTestDocuments::Files const& documents() {
  static Documents const theDocuments;
  return theDocuments.files;
}

/// The desired pose of cycle k: the start pose moved along a circle.
Csx desiredAt(Csx const& start, int k) {
  double const angle = 2.0 * M_PI * (k % kStates) / kStates;
  Csx pose = start;
  pose.setTranslation(start.translation() +
                      Ox::Vector(kRadius * (std::cos(angle) - 1.0), kRadius * std::sin(angle), 0.0));
  return pose;
}

struct CycleFixture {
  rovel::controlInterface arm;
  OxPositionControlContainer controller;
  OxStatedSystem reference;
  OxManipulatorSystemState state;
  Csx start;
  double dt = 0.0;
  double armTime = 0.0, controllerTime = 0.0;
  std::vector<double> q, qd;
  std::string error;
  double interfaceAllocations = 0.0, controllerAllocations = 0.0;

  CycleFixture() {
    OxRovelTestDocuments::Files const& files = documents();
    arm.setManipulatorSystemFilename(files.arm7);
    arm.setControlSystemFilename(files.arm7Control);
    OxVisualizableStatedSystem document;
    if (!arm.initializeAll(theStart, Csx()) || !arm.computeEndEffectorPose(theStart, start) ||
        !document.readFromFile(files.arm7) || !controller.readFromFile(files.arm7Control)) {
      error = "the documents do not initialise";
      return;
    }
    // The controller alone, started as the interface starts its own.
    reference = document.statedSystem();
    OxManipulatorSystemState initial = reference.state();
    for (unsigned int i = 0; i < theStart.size(); ++i)
      initial.positionStates()[0].jointPositions()[i].value() = theStart[i];
    reference.setState(initial);
    controller.setStatedSystem(&reference);
    dt = controller.controlSystem().timeStep();
    for (int k = 0; k < kWarmCycles; ++k) {
      interfaceCycle(k);
      controllerCycle(k);
    }
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kWarmCycles; ++k) interfaceCycle(k);
    interfaceAllocations = double(OxBench::allocationCount) / kWarmCycles;
    OxBench::allocationCount = 0;
    for (int k = 0; k < kWarmCycles; ++k) controllerCycle(k);
    controllerAllocations = double(OxBench::allocationCount) / kWarmCycles;
    OxBench::countAllocations = false;
    // Both took the same steps from the same start.
    if (std::fabs(q[0] - state.positionStates()[0].jointPositions()[0].value()) > 1e-9)
      error = "the interface and the controller disagree";
  }
  void interfaceCycle(int k) {
    arm.setDesiredEndEffectorPose(desiredAt(start, k), 0);
    armTime += dt;
    arm.calculateNewJointValuesAndRates(armTime, q, qd);
  }
  void controllerCycle(int k) {
    controller.setDesiredPlacement(0, 0, rovelConvert(desiredAt(start, k)));
    controllerTime += dt;
    controller.calculateState(controllerTime, state);
  }
};

CycleFixture& cycleFixture() {
  static CycleFixture fixture;
  return fixture;
}

void Cycle_Interface(benchmark::State& s) {
  CycleFixture& f = cycleFixture();
  if (!f.error.empty()) return s.SkipWithError(f.error.c_str());
  s.counters["allocsPerCall"] = f.interfaceAllocations;
  int k = 0;
  for (auto _ : s) {
    f.interfaceCycle(k++);
    benchmark::DoNotOptimize(f.q.data());
  }
}
BENCHMARK(Cycle_Interface);

void Cycle_ControllerAlone(benchmark::State& s) {
  CycleFixture& f = cycleFixture();
  if (!f.error.empty()) return s.SkipWithError(f.error.c_str());
  s.counters["allocsPerCall"] = f.controllerAllocations;
  int k = 0;
  for (auto _ : s) {
    f.controllerCycle(k++);
    benchmark::DoNotOptimize(&f.state);
  }
}
BENCHMARK(Cycle_ControllerAlone);

// Both cycles in each iteration, timed apart: the machine's load and the
// work of the arm's configuration (which both follow alike) then weigh on
// both, and "addedNs" is what the interface adds per cycle.
void Cycle_InterfaceAgainstController(benchmark::State& s) {
  CycleFixture& f = cycleFixture();
  if (!f.error.empty()) return s.SkipWithError(f.error.c_str());
  using Clock = std::chrono::steady_clock;
  double interfaceNs = 0.0, controllerNs = 0.0;
  int k = 0;
  for (auto _ : s) {
    Clock::time_point const t0 = Clock::now();
    f.interfaceCycle(k);
    Clock::time_point const t1 = Clock::now();
    f.controllerCycle(k++);
    Clock::time_point const t2 = Clock::now();
    double const a = std::chrono::duration<double, std::nano>(t1 - t0).count();
    interfaceNs += a;
    controllerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    s.SetIterationTime(a * 1e-9);
  }
  double const n = static_cast<double>(s.iterations());
  s.counters["controllerNs"] = controllerNs / n;
  s.counters["addedNs"] = (interfaceNs - controllerNs) / n;
}
BENCHMARK(Cycle_InterfaceAgainstController)->UseManualTime();

/// The arm's chain in KDL, one segment per Denavit-Hartenberg link in
/// Paul's convention, and joint vectors for both.
struct PoseFixture {
  rovel::controlInterface arm;
  KDL::Chain chain;
  std::unique_ptr<KDL::ChainFkSolverPos_recursive> fk;
  std::vector<std::vector<double> > joints;
  std::vector<KDL::JntArray> kdlJoints;
  std::string error;
  double allocations = 0.0;

  PoseFixture() {
    OxRovelTestDocuments::Files const& files = documents();
    arm.setManipulatorSystemFilename(files.arm7);
    arm.setControlSystemFilename(files.arm7Control);
    if (!arm.initializeAll(theStart, Csx())) {
      error = "the documents do not initialise";
      return;
    }
    OxIndividualManipulator const manipulator = OxRovelTestDocuments::serialArm(7);
    for (unsigned int i = 0; i < manipulator.jointDof(); ++i) {
      auto const* dh = dynamic_cast<OxDenavitHartenberg const*>(
          manipulator.linkByIndex(i)->linkKinematicsContainer().topElement());
      if (!dh || dh->dhType() != OxDenavitHartenberg::Paul) {
        error = "a link is not in Paul's convention";
        return;
      }
      chain.addSegment(
          KDL::Segment(KDL::Joint(KDL::Joint::RotZ),
                       KDL::Frame::DH(dh->dhA(), dh->dhAlpha().value(), dh->dhD(), dh->dhTheta().value())));
    }
    fk = std::make_unique<KDL::ChainFkSolverPos_recursive>(chain);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.5, 1.5);
    for (int k = 0; k < kStates; ++k) {
      std::vector<double> q(7);
      KDL::JntArray a(7);
      for (unsigned int i = 0; i < 7; ++i) a(i) = q[i] = u(gen);
      joints.push_back(q);
      kdlJoints.push_back(a);
    }
    for (int k = 0; k < kStates; ++k) {
      Csx pose;
      KDL::Frame frame;
      arm.computeEndEffectorPose(joints[k], pose);
      fk->JntToCart(kdlJoints[k], frame);
      Ox::Vector const p = pose.translation();
      if (std::fabs(p.x() - frame.p.x()) + std::fabs(p.y() - frame.p.y()) + std::fabs(p.z() - frame.p.z()) >
          1e-9) {
        error = "the interface and KDL place the end-effector apart";
        return;
      }
    }
    Csx pose;
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kStates; ++k) arm.computeEndEffectorPose(joints[k], pose);
    OxBench::countAllocations = false;
    allocations = double(OxBench::allocationCount) / kStates;
  }
};

PoseFixture& poseFixture() {
  static PoseFixture fixture;
  return fixture;
}

void ComputeEndEffectorPose_Interface(benchmark::State& s) {
  PoseFixture& f = poseFixture();
  if (!f.error.empty()) return s.SkipWithError(f.error.c_str());
  s.counters["allocsPerCall"] = f.allocations;
  Csx pose;
  int k = 0;
  for (auto _ : s) {
    f.arm.computeEndEffectorPose(f.joints[k], pose);
    benchmark::DoNotOptimize(&pose);
    k = (k + 1) % kStates;
  }
}
BENCHMARK(ComputeEndEffectorPose_Interface);

void ComputeEndEffectorPose_KdlFk(benchmark::State& s) {
  PoseFixture& f = poseFixture();
  if (!f.error.empty()) return s.SkipWithError(f.error.c_str());
  KDL::Frame frame;
  int k = 0;
  for (auto _ : s) {
    f.fk->JntToCart(f.kdlJoints[k], frame);
    benchmark::DoNotOptimize(&frame);
    k = (k + 1) % kStates;
  }
}
BENCHMARK(ComputeEndEffectorPose_KdlFk);

}  // namespace
