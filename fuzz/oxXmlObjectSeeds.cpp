// Seeds of the XML object target: each kind's sample written by its own
// writer, plain and compressed, and the empty object's document.

#include <string>

#include "fuzz/oxXmlObjectKinds.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto const& kinds = OxFuzz::xmlObjectKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string const selector(1, static_cast<char>(i));
    OxFuzz::addWritten(seeds, std::string(kinds[i].name) + "-sample", selector, *kinds[i].sample(),
                       OxFuzz::xmlObjectRoot());
    OxFuzz::addWritten(seeds, std::string(kinds[i].name) + "-empty", selector, *kinds[i].make(),
                       OxFuzz::xmlObjectRoot());
    std::string text;
    if (kinds[i].sample()->writeToCompressedBuffer(text, OxFuzz::xmlObjectRoot()))
      seeds.add(std::string(kinds[i].name) + "-compressed",
                std::string(1, static_cast<char>(i | 0x80)) + text);
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
