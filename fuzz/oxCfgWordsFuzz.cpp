// Lines of a robot description through the loader's line reader, against a
// string stream of the same line: two words, then numbers (seven, as a link
// line has, or three after no word, as a structure line has) must come out
// the same, bit for bit, with the same count.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxCfgWords.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void compare(std::string const& line, std::size_t words, std::size_t count) {
  std::istringstream stream(line);
  OxCfgWords reader(line);
  for (std::size_t i = 0; i < words; ++i) {
    std::string byStream, byReader;
    bool const streamRead = static_cast<bool>(stream >> byStream);
    if (reader.word(byReader) != streamRead || byReader != byStream) OxFuzz::fail("a word reads differently");
  }
  double byStream[7] = {}, byReader[7] = {};
  std::size_t read = 0;
  for (; read < count; ++read) {
    double value = 0.0;
    if (!(stream >> value)) break;
    byStream[read] = value;
  }
  if (reader.numbers(byReader, count) != read) OxFuzz::fail("a different count of numbers reads");
  if (std::memcmp(byStream, byReader, sizeof byStream) != 0) OxFuzz::fail("a number reads differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const line(reinterpret_cast<char const*>(data), size);
  compare(line, 2, 7);
  compare(line, 0, 3);
  return 0;
}
