// One four-point contact of a box resting and sliding on a slab through the
// mass-spring contact model with stick-slip friction: the contact patch, the
// spring, damper and patch response, the friction, the events and the
// external force descriptions. The contact carries its shape pair's
// materials record, as every contact of the link collision force does, so
// that the surface and friction values are resolved once. No reference
// library computes this model; the link-interaction pass with broad and
// narrow phase is timed against Bullet elsewhere. The warm contact must
// allocate nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/oxAllocationCounter.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "tests/manipulator/oxBoxOnPlaneScene.h"

namespace {

using OxBench::allocationCount;
using OxBench::countAllocations;

OxMassSpringCollisionForceProcessor contactModel() {
  OxDissipativeForceProcessor friction = OxDissipativeForceProcessor::testObject();
  friction.setUseKineticFriction(true);
  friction.setUseStaticFriction(true);
  friction.setUseViscousFriction(true);
  OxMassSpringCollisionForceProcessor processor;
  processor.setUseFriction(true);
  processor.setDissipativeForceProcessor(friction);
  return processor;
}

/// One step's share of the contact: the step's records cleared, then the
/// contact processed.
void contactStep(OxMassSpringCollisionForceProcessor const& processor, OxStatedScene::BoxOnPlane& scene) {
  scene.active.collisionState().invalidateAll();
  for (unsigned int i = 0; i < 2; ++i) {
    scene.forces[i].setToZeros();
    scene.active.manipulatorActiveStateVector()[i].activeForceState().setExternalForceDescription(
        OxStatedScene::kBaseLink, OxExternalForceDescription());
  }
  processor.process(scene.contact, scene.active, scene.forces, 0.0);
}

void BM_BoxOnPlaneContact(benchmark::State& state) {
  bool const sliding = state.range(0) != 0;
  OxStatedScene::BoxOnPlane scene(0.001, sliding ? OxVector(0.5, 0, 0) : OxVector());
  if (!scene.recorded) {
    state.SkipWithError("the contact's proximity record was not stored");
    return;
  }
  OxContactMaterials materials;
  scene.contact.setContactMaterials(&materials);
  OxMassSpringCollisionForceProcessor const processor = contactModel();
  contactStep(processor, scene);
  if (scene.forces[0][OxStatedScene::kBaseLink].linear().mag() < 4.0) {
    state.SkipWithError("the contact gave no repulsion");
    return;
  }
  allocationCount = 0;
  countAllocations = true;
  contactStep(processor, scene);
  countAllocations = false;
  state.counters["allocations_per_contact"] = double(allocationCount);
  for (auto _ : state) {
    if (sliding) scene.data().setFrictionMode(1);
    contactStep(processor, scene);
    benchmark::DoNotOptimize(scene.forces[0][OxStatedScene::kBaseLink]);
  }
}
BENCHMARK(BM_BoxOnPlaneContact)->Arg(0)->Arg(1)->ArgName("sliding");

}  // namespace

BENCHMARK_MAIN();
