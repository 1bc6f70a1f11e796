/*
 * Maps a fuzz input to a document class and its text, and builds such inputs for the seeds. A
 * single static table pairs each root token with a creator function. The parser picks a row from
 * the header byte; the target then creates its object through that row and writes it under the
 * row's root. The builder does the reverse, taking a row index in place of a class.
 */
#ifndef OX_FUZZ_OXSTATEXMLINPUT_H
#define OX_FUZZ_OXSTATEXMLINPUT_H

// Input layout of the state document target: one header byte choosing the
// class (its value modulo the number of classes), then the document text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"

namespace OxFuzz {

// The object that create returns belongs to the caller, which has to delete it; the target holds
// it in a unique_ptr.
struct StateXmlClass {
  OxToken const* root;
  OxXmlObject* (*create)();
};

inline StateXmlClass const* stateXmlClasses(std::size_t& count) {
  // Row order is part of the input format, since seeds name classes by index. Adding a row also
  // changes the modulo: header 8 selects row 0 of eight rows, but row 8 of nine.
  static StateXmlClass const classes[] = {
      {&OxManip::OxDataMapToken, &OxDataMap::creator},
      {&OxManip::OxManipulatorSystemStateToken, &OxManipulatorSystemState::creator},
      {&OxManip::OxEnvironmentToken, &OxSystemEnvironment::creator},
      {&OxManip::OxAccelerationStateToken, &OxAccelerationState::creator},
      {&OxManip::OxManipulatorTorqueToken, &OxManipulatorTorque::creator},
      {&OxManip::OxActuatorStateToken, &OxActuatorState::creator},
      {&OxManip::OxManipulatorExternalForceToken, &OxManipulatorExternalForce::creator},
      {&OxManip::OxDeformationStateToken, &OxDeformationState::creator},
  };
  count = sizeof classes / sizeof classes[0];
  return classes;
}

struct StateXmlInput {
  StateXmlClass const* type = nullptr;
  std::string text;

  static StateXmlInput parse(std::uint8_t const* data, std::size_t size) {
    StateXmlInput input;
    std::size_t count = 0;
    StateXmlClass const* classes = stateXmlClasses(count);
    // The size is tested before the first byte is read, so empty input gives row 0 with empty
    // text. With eight rows, a header of 10 gives row 2, the environment.
    input.type = &classes[size == 0 ? 0 : data[0] % count];
    if (size > 0) input.text.assign(reinterpret_cast<char const*>(data + 1), size - 1);
    return input;
  }

  // Parsing returns the same row only for an index below the class count.
  static std::string make(std::size_t index, std::string const& text) {
    return std::string(1, static_cast<char>(index)) + text;
  }
};

}  // namespace OxFuzz

#endif
