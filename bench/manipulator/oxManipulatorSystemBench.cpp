// A system of 10 manipulators of 30 links each (spheres, capsules and
// polygon meshes as link shapes): its document written and read, a copy of
// the system (shares the manipulator list), and a copy that is then changed
// (un-shares: one deep copy of the list) against a plain deep copy of the
// list, the cost that sharing saves. Before timing, the document is checked
// to read back equal and the copy to share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"

namespace {

// Joint limit writes further down name manipulator 3 and link-7, so these counts must stay above 3
// and 7.
constexpr unsigned int kManipulators = 10;
constexpr unsigned int kLinks = 30;

// Built on the first call and then kept for the whole run, so every benchmark works on the same
// object. It is handed out const: the copies taken below are compared with it and share its list.
OxManipulatorSystem const& largeSystem() {
  static OxManipulatorSystem const system = [] {
    OxPolyPhysicalExtent const mesh = OxPolyPhysicalExtent::testObject();
    OxManipulatorSystem result;
    for (unsigned int m = 0; m < kManipulators; ++m) {
      OxIndividualManipulator manipulator;
      manipulator.setLabel("arm-" + std::to_string(m));
      manipulator.setShape(OxSphere(OxVector(0.0, 0.0, 0.1), 0.2, 3));
      manipulator.setMassProperties(OxRigidBodyMassProperties::testObject());
      // Spaces the arms one unit apart along x: manipulator 3 sits at (3, 0, 0).
      manipulator.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(m, 0.0, 0.0)));
      for (unsigned int l = 0; l < kLinks; ++l) {
        OxManipulatorLink link;
        link.setLabel("link-" + std::to_string(l));
        link.setLinkKinematicsContainer(OxLinkKinematicsContainer::testObject());
        link.setMassProperties(OxRigidBodyMassProperties::testObject());
        // Cycles through the shapes, giving each arm 10 spheres, 10 capsules and 10 meshes; link-7
        // has 7 % 3 = 1, a capsule.
        switch (l % 3) {
          case 0:
            link.setShape(OxSphere(OxVector(0.0, 0.0, 0.2), 0.1, 3));
            break;
          case 1:
            link.setShape(OxCapsule::testObject());
            break;
          default:
            link.setShape(mesh);
        }
        manipulator.addLinkToEndOfChain(link);
      }
      result.addManipulator(manipulator);
    }
    return result;
  }();
  return system;
}

// The text is written and checked once, on the first call; a failed check aborts the process, so
// no timing is reported for a document that does not survive the round trip.
std::string const& largeDocument() {
  static std::string const text = [] {
    std::string buffer;
    largeSystem().writeToBuffer(buffer, OxManip::OxManipulatorSystemToken);
    OxManipulatorSystem back;
    // The read must succeed before the comparison means anything, hence the order. The joint
    // count, 10 * 30 = 300, is tested separately from operator==.
    if (!back.readFromBuffer(buffer) || !(back == largeSystem()) ||
        back.jointDof() != kManipulators * kLinks) {
      std::fprintf(stderr, "the system document does not read back equal\n");
      std::abort();
    }
    OxManipulatorSystem const copy(largeSystem());
    if (!copy.sharesManipulatorsWith(largeSystem())) {
      std::fprintf(stderr, "a copy does not share\n");
      std::abort();
    }
    return buffer;
  }();
  return text;
}

void BM_WriteSystemDocument(benchmark::State& state) {
  OxManipulatorSystem const& system = largeSystem();
  // Outside the timed loop, so the first call's building and checking is not measured.
  state.counters["bytes"] = static_cast<double>(largeDocument().size());
  std::string buffer;
  for (auto _ : state) {
    system.writeToBuffer(buffer, OxManip::OxManipulatorSystemToken);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_WriteSystemDocument)->Unit(benchmark::kMillisecond);

void BM_ReadSystemDocument(benchmark::State& state) {
  std::string const& text = largeDocument();
  for (auto _ : state) {
    // A fresh system each iteration, so its construction and destruction are part of the measured
    // time.
    OxManipulatorSystem system;
    system.readFromBuffer(text);
    benchmark::DoNotOptimize(system.numberOfManipulators());
  }
}
BENCHMARK(BM_ReadSystemDocument)->Unit(benchmark::kMillisecond);

void BM_CopySystem(benchmark::State& state) {
  OxManipulatorSystem const& system = largeSystem();
  // Called only for its checks; the text itself is not used.
  largeDocument();
  for (auto _ : state) {
    OxManipulatorSystem copy(system);
    benchmark::DoNotOptimize(copy.numberOfManipulators());
  }
}
BENCHMARK(BM_CopySystem)->Unit(benchmark::kMicrosecond);

void BM_CopyAndUnshareSystem(benchmark::State& state) {
  OxManipulatorSystem const& system = largeSystem();
  largeDocument();
  for (auto _ : state) {
    OxManipulatorSystem copy(system);
    // The write is what forces the copy to un-share. The copy must be made inside the loop: one
    // kept across iterations would already own its list after the first write, and later writes
    // would not pay for the deep copy.
    copy.setJointLimit(3, "link-7", true, -0.5);
    benchmark::DoNotOptimize(copy.numberOfManipulators());
  }
}
BENCHMARK(BM_CopyAndUnshareSystem)->Unit(benchmark::kMicrosecond);

// The reference: what every copy cost without sharing.
void BM_DeepCopyManipulatorList(benchmark::State& state) {
  OxManipulatorSystem const& system = largeSystem();
  for (auto _ : state) {
    // Copies the vector itself rather than the system, so every manipulator in it is copied on
    // each iteration.
    OxManipulatorSystem::ManipulatorVector copy(system.manipulators());
    benchmark::DoNotOptimize(copy.size());
  }
}
BENCHMARK(BM_DeepCopyManipulatorList)->Unit(benchmark::kMicrosecond);

}  // namespace
