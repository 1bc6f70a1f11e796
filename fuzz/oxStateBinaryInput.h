#ifndef OX_FUZZ_OXSTATEBINARYINPUT_H
#define OX_FUZZ_OXSTATEBINARYINPUT_H

// Input layout of the binary state target: one header byte, then the binary
// form. Header bits 0-1 choose the reader (0 and 3 the system state, 1 the
// position record, 2 the velocity record); bit 2 hands the bytes over through
// a stream that cannot seek, so that the reader cannot know the input's
// length in advance.

#include <cstddef>
#include <cstdint>
#include <string>

namespace OxFuzz {

struct StateBinaryInput {
  enum Reader { SystemState = 0, PositionState = 1, VelocityState = 2 };

  Reader reader = SystemState;
  bool unseekable = false;
  std::string bytes;

  static StateBinaryInput parse(std::uint8_t const* data, std::size_t size) {
    StateBinaryInput input;
    if (size == 0) return input;
    unsigned const header = data[0];
    unsigned const reader = header & 3u;
    input.reader = reader == 3 ? SystemState : static_cast<Reader>(reader);
    input.unseekable = (header & 4u) != 0;
    input.bytes.assign(reinterpret_cast<char const*>(data + 1), size - 1);
    return input;
  }

  static std::string make(Reader reader, bool unseekable, std::string const& bytes) {
    return std::string(1, static_cast<char>(reader | (unseekable ? 4 : 0))) + bytes;
  }
};

}  // namespace OxFuzz

#endif
