// Seeds of the filter chain target: texts encoded by the toolkit's own
// writing chains, each stored with the inverted list that reads it back, and
// the plain texts with the encoding chains themselves; and bombs, a few
// kilobytes that inflate far beyond the target's output cap.

#include <string>
#include <vector>

#include "filterStream/oxFilterStream.h"
#include "fuzz/oxFilterChainInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "stream/oxGzStringStream.h"

namespace {

using Ox::OxFilters;

// The counter n runs through all three loops, so no two seeds share a name: 8 chains times 4 texts
// take chain0 to chain31, and the bombs go on from bomb32.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // Exactly KeyLength bytes. After the codes of a cipher chain, parse takes up to 16 bytes as the
  // key, so a shorter one would swallow the start of the payload.
  std::vector<unsigned char> const key = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::vector<std::string> const texts = {
      "abc", "", "<OxXmlVector>1 2 3</OxXmlVector>\n",
      std::string(300, 'x') + "<a b=\"c\">text &amp; more</a>" + std::string(40, '\n')};
  // At most four steps a chain: make keeps the step count less one in two bits, so five steps
  // would be stored as 0 and parsed as one.
  std::vector<std::vector<int>> const chains = {
      {OxFilters::Base64Encode},
      {OxFilters::ZlibCompress},
      {OxFilters::GzipCompress},
      {OxFilters::Bzip2Compress},
      {OxFilters::TeaEncrypt},
      {OxFilters::ZlibCompress, OxFilters::Base64Encode},
      {OxFilters::GzipCompress, OxFilters::TeaEncrypt, OxFilters::Base64Encode},
      {OxFilters::Bzip2Compress, OxFilters::ZlibCompress, OxFilters::TeaEncrypt, OxFilters::Base64Encode}};
  Ox::OxFilterStream const streams;
  int n = 0;
  for (auto const& chain : chains)
    for (auto const& text : texts) {
      std::string const name = "chain" + std::to_string(n++);
      seeds.add(name + "-write", OxFuzz::FilterChainInput::make(chain, true, text, key));
      std::vector<OxFilters::OxFilterArg> args;
      for (int code : chain) args.emplace_back(code, key);
      std::string encoded;
      // A chain that fails to encode the text keeps its -write seed and its number, and just goes
      // without the -read seed.
      if (!streams.filterInput(OxFilters(args), text, encoded)) continue;
      std::vector<int> inverse;
      OxFilters const inverted = OxFilters(args).invert();
      // Only the type codes go into the input; parse hands the one key back to the cipher steps.
      for (auto const& step : inverted.getFilterArgs()) inverse.push_back(step.type);
      seeds.add(name + "-read", OxFuzz::FilterChainInput::make(inverse, false, encoded, key));
    }
  // 16 << 20 is 16777216 bytes of a single value, which is what lets the packed form be so small.
  std::string const zeros(std::size_t(16) << 20, '\0');
  std::vector<std::vector<int>> const bombs = {{OxFilters::ZlibCompress},
                                               {OxFilters::GzipCompress},
                                               {OxFilters::Bzip2Compress},
                                               {OxFilters::Bzip2Compress, OxFilters::Bzip2Compress}};
  for (auto const& chain : bombs) {
    std::vector<OxFilters::OxFilterArg> args;
    for (int code : chain) args.emplace_back(code, std::vector<unsigned char>());
    std::string packed;
    if (!streams.filterInput(OxFilters(args), zeros, packed)) continue;
    std::vector<int> inverse;
    OxFilters const inverted = OxFilters(args).invert();
    for (auto const& step : inverted.getFilterArgs()) inverse.push_back(step.type);
    std::string const name = "bomb" + std::to_string(n++);
    seeds.add(name + "-read", OxFuzz::FilterChainInput::make(inverse, false, packed));
    // The writing chain has no gzip decompressor.
    if (chain[0] != OxFilters::GzipCompress)
      seeds.add(name + "-write", OxFuzz::FilterChainInput::make(inverse, true, packed));
  }
  for (auto const& text : texts) {
    OxGzStringStream stream(text, 0);
    // The head byte is 0x28: bit 3 marks a compressed string, and the upper four bits give 0x28 >>
    // 4 = 2 as the ratio.
    seeds.add("string" + std::to_string(n++), std::string(1, char(8 | 0x20)) + stream.strCompressed());
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
