// Filter chains in both directions and compressed strings.
//
// Input layout (see oxFilterChainInput.h): a header byte, one code per step,
// the key of the cipher steps, then the data. A writing chain made only of
// encoding steps must be undone exactly by its inverted list read back, and
// its string form must give what its stream form gives.
// Chains stop at an output cap, however far their input would inflate.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "filterStream/oxFilterStream.h"
#include "filterStream/oxFilters.h"
#include "fuzz/oxFilterChainInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "stream/oxGzStringStream.h"

namespace {

void compressedString(std::string const& data, unsigned short ratio) {
  OxGzStringStream stream;
  stream.setMaxDecompressedSize(std::size_t(1) << 22);
  if (!stream.strCompressed(data, ratio)) return;
  std::string const text = stream.str();
  OxGzStringStream again(text, 0);
  std::string const compressed = again.strCompressed();
  OxGzStringStream back;
  if (!back.strCompressed(compressed, 1) || back.str() != text)
    OxFuzz::fail("a compressed string does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  OxFuzz::FilterChainInput const input = OxFuzz::FilterChainInput::parse(bytes, size);
  if (input.compressedString) {
    compressedString(input.data, input.ratio);
    return 0;
  }
  // The cap that stops a bomb, well below the default so that runs stay fast.
  Ox::OxFilterStream streams;
  streams.setMaxOutputSize(std::size_t(1) << 22);
  std::string out;
  if (!input.writing) {
    streams.filterOutput(input.filters, input.data, out);
    return 0;
  }
  bool const written = streams.filterInput(input.filters, input.data, out);
  // The string form runs in memory where it can, the stream form always
  // through the stream chain: both give the same.
  std::istringstream source(input.data);
  std::ostringstream streamed;
  if (streams.filterInput(input.filters, static_cast<std::istream&>(source),
                          static_cast<std::ostream&>(streamed)) != written ||
      (written && streamed.str() != out))
    OxFuzz::fail("the string and the stream form of a writing chain differ");
  if (written && input.onlyEncoding()) {
    std::string back;
    if (!streams.filterOutput(input.filters.invert(), out, back) || back != input.data)
      OxFuzz::fail("an encoding chain is not undone by its inverted list");
  }
  return 0;
}
