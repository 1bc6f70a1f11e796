// Client-message fragments of the messenger client (20 bytes each, the input
// cut into pieces, a short last piece padded with zeros) into the line
// reassembly, without a display. Every line delivered is what lies between
// zero bytes, and cut into fragments again it reassembles unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "transport/messenger/oxSkypeFragments.h"

using OxComm::Transports::SkypeFragments;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  SkypeFragments assembler;
  std::string expected;
  for (std::size_t offset = 0; offset < size; offset += SkypeFragments::Size) {
    char piece[SkypeFragments::Size] = {0};
    std::size_t const length = size - offset < sizeof piece ? size - offset : sizeof piece;
    std::memcpy(piece, data + offset, length);
    std::size_t const text = strnlen(piece, sizeof piece);
    expected.append(piece, text);
    if (!assembler.add(piece)) continue;
    if (assembler.line() != expected) OxFuzz::fail("a line is not what lay between zero bytes");
    SkypeFragments again;
    char out[SkypeFragments::Size] = {0};
    std::size_t position = 0;
    bool ended = false;
    while (position <= expected.size()) {
      position += SkypeFragments::fill(expected, position, out);
      ended = again.add(out);
      if (ended != (position > expected.size())) OxFuzz::fail("a fragment ends the line at the wrong place");
    }
    if (again.line() != expected) OxFuzz::fail("a line does not survive fragmenting");
    assembler.takeLine();
    expected.clear();
  }
  return 0;
}
