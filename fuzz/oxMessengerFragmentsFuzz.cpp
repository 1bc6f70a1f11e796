// Client-message fragments of the messenger client (20 bytes each, the input
// cut into pieces, a short last piece padded with zeros) into the line
// reassembly, without a display. Every line delivered is what lies between
// zero bytes, and cut into fragments again it reassembles unchanged; a line
// longer than the lowered cap is dropped whole.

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
  constexpr std::size_t Cap = 256;
  SkypeFragments assembler;
  assembler.setMaxLineLength(Cap);
  std::string expected;
  for (std::size_t offset = 0; offset < size; offset += SkypeFragments::Size) {
    char piece[SkypeFragments::Size] = {0};
    std::size_t const length = size - offset < sizeof piece ? size - offset : sizeof piece;
    std::memcpy(piece, data + offset, length);
    std::size_t const text = strnlen(piece, sizeof piece);
    expected.append(piece, text);
    bool const ended = text < sizeof piece;
    bool const delivered = assembler.add(piece);
    if (expected.size() > Cap) {
      if (delivered) OxFuzz::fail("a line beyond the cap is delivered");
      if (ended) expected.clear();
      continue;
    }
    if (delivered != ended) OxFuzz::fail("a line is not delivered at its zero byte");
    if (!delivered) continue;
    if (assembler.line() != expected) OxFuzz::fail("a line is not what lay between zero bytes");
    SkypeFragments again;
    char out[SkypeFragments::Size] = {0};
    std::size_t position = 0;
    while (position <= expected.size()) {
      position += SkypeFragments::fill(expected, position, out);
      bool const last = again.add(out);
      if (last != (position > expected.size())) OxFuzz::fail("a fragment ends the line at the wrong place");
    }
    if (again.line() != expected) OxFuzz::fail("a line does not survive fragmenting");
    assembler.takeLine();
    expected.clear();
  }
  return 0;
}
