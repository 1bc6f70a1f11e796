// Seeds of the binary state target: states written by the toolkit's own
// binary writers, for each reader and both kinds of stream.

#include <sstream>
#include <string>

#include "fuzz/oxStateBinaryInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

using Input = OxFuzz::StateBinaryInput;

// Returns the bare binary form; the header byte that selects the reader is put in front later, by
// Input::make.
template <class T>
std::string binary(T const& object) {
  std::ostringstream out;
  object.writeBin(out);
  return out.str();
}

// Adds the same bytes twice, differing only in header bit 2. For the position reader the headers
// are 1 and 5, so the reader meets one payload both with and without a stream that can seek.
void addBoth(OxFuzz::SeedWriter& seeds, std::string const& name, Input::Reader reader,
             std::string const& bytes) {
  seeds.add(name, Input::make(reader, false, bytes));
  seeds.add(name + "-unseekable", Input::make(reader, true, bytes));
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // A state whose records differ in size: the second position record is cut or grown to one joint
  // position, and an empty velocity record is added at the end. Indexing with 1 needs a sample
  // with at least two position records.
  OxManipulatorSystemState mixed = OxManipulatorSystemState::testObject();
  mixed.setTime(3.25);
  mixed.positionStates()[1].jointPositions().resize(1);
  mixed.velocityStates().pushBack(OxVelocityState());
  addBoth(seeds, "system-empty", Input::SystemState, binary(OxManipulatorSystemState()));
  addBoth(seeds, "system-sample", Input::SystemState, binary(OxManipulatorSystemState::testObject()));
  addBoth(seeds, "system-mixed", Input::SystemState, binary(mixed));
  addBoth(seeds, "position-empty", Input::PositionState, binary(OxPositionState()));
  addBoth(seeds, "position-sample", Input::PositionState, binary(OxPositionState::testObject()));
  addBoth(seeds, "velocity-empty", Input::VelocityState, binary(OxVelocityState()));
  addBoth(seeds, "velocity-sample", Input::VelocityState, binary(OxVelocityState::testObject()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
