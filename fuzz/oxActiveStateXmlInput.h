#ifndef OX_FUZZ_OXACTIVESTATEXMLINPUT_H
#define OX_FUZZ_OXACTIVESTATEXMLINPUT_H

// Input layout of the active-state document target: one header byte
// choosing the class (its value modulo the number of classes), then the
// document text. The parts holding mass properties (mass, articulation and
// the whole active state) are left out until a repaired non-finite second
// moment reads back as written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"

namespace OxFuzz {

struct ActiveStateXmlClass {
  OxToken const* root;
  OxXmlObject* (*create)();
};

inline ActiveStateXmlClass const* activeStateXmlClasses(std::size_t& count) {
  static ActiveStateXmlClass const classes[] = {
      {&OxManip::OxManipulatorActivePositionStateToken, &OxManipulatorActivePositionState::creator},
      {&OxManip::OxManipulatorActiveVelocityStateToken, &OxManipulatorActiveVelocityState::creator},
      {&OxManip::OxManipulatorActiveAccelerationStateToken, &OxManipulatorActiveAccelerationState::creator},
      {&OxManip::OxManipulatorActiveForceStateToken, &OxManipulatorActiveForceState::creator},
  };
  count = sizeof classes / sizeof classes[0];
  return classes;
}

struct ActiveStateXmlInput {
  ActiveStateXmlClass const* type = nullptr;
  std::string text;

  static ActiveStateXmlInput parse(std::uint8_t const* data, std::size_t size) {
    ActiveStateXmlInput input;
    std::size_t count = 0;
    ActiveStateXmlClass const* classes = activeStateXmlClasses(count);
    input.type = &classes[size == 0 ? 0 : data[0] % count];
    if (size > 0) input.text.assign(reinterpret_cast<char const*>(data + 1), size - 1);
    return input;
  }

  static std::string make(std::size_t index, std::string const& text) {
    return std::string(1, static_cast<char>(index)) + text;
  }
};

}  // namespace OxFuzz

#endif
