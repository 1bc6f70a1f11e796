// Seeds of the state document target: each class's sample written by the
// toolkit's own writer, and a data map nested a few levels deep.

#include <memory>
#include <string>

#include "fuzz/oxStateXmlInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

// The index supplies the root token as well as the header byte, so it must be the table row of the
// sample's own class; nothing here checks that, nor that it is in range. A sample that fails to
// write adds no seed.
template <class T>
void addSample(OxFuzz::SeedWriter& seeds, std::size_t index, T const& sample, std::string const& name) {
  std::size_t count = 0;
  OxFuzz::StateXmlClass const* classes = OxFuzz::stateXmlClasses(count);
  std::string text;
  if (sample.writeToBuffer(text, *classes[index].root))
    seeds.add(name, OxFuzz::StateXmlInput::make(index, text));
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxDataMap nested = OxDataMap::testObject();
  OxDataMap::RealVector reals;
  reals.pushBack(OxXmlBasicType<double>(0.5));
  nested.add("reals", reals);
  // Each round puts the map so far under "level" in a fresh map, which then takes its place. After
  // four rounds the "reals" entry lies in the fifth map down, counting the outermost as the first.
  for (int level = 0; level < 4; ++level) {
    OxDataMap outer = OxDataMap::boundingColor();
    outer.add("level", nested);
    nested = outer;
  }
  // The literal indices follow the row order of stateXmlClasses and have to change with it.
  addSample(seeds, 0, OxDataMap::testObject(), "dataMap");
  addSample(seeds, 0, nested, "dataMap-nested");
  addSample(seeds, 1, OxManipulatorSystemState::testObject(), "systemState");
  OxManipulatorSystemState uneven = OxManipulatorSystemState::testObject();
  // Leaves one velocity record while the position records keep the sample's count, which gives the
  // reader's dimension corrections something to work on.
  uneven.velocityStates().resize(1);
  addSample(seeds, 1, uneven, "systemState-uneven");
  addSample(seeds, 2, OxSystemEnvironment::testObject(), "environment");
  addSample(seeds, 3, OxAccelerationState::testObject(), "accelerationState");
  addSample(seeds, 4, OxManipulatorTorque::testObject(), "manipulatorTorque");
  addSample(seeds, 5, OxActuatorState::testObject(), "actuatorState");
  addSample(seeds, 6, OxManipulatorExternalForce::testObject(), "externalForce");
  addSample(seeds, 7, OxDeformationState::testObject(), "deformationState");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
