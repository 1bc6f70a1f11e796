// Seeds of the binary target: each form's sample written by its own writer,
// one record, two records, and one cut short; real array files of three
// sizes and an array without rows.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/oxBinaryFormKinds.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "matrixUtilities/oxReArray.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto const& forms = OxFuzz::binaryStreamForms();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    std::string const selector(1, static_cast<char>(i));
    std::string const record = forms[i].sample();
    std::string const name = forms[i].name;
    seeds.add(name + "-one", selector + record);
    seeds.add(name + "-two", selector + record + record);
    seeds.add(name + "-cut", selector + record + record.substr(0, record.size() / 2));
  }
  std::string const selector(1, static_cast<char>(forms.size()));
  std::string const path = OxFuzz::scratchFolder() + "/seed.bin";
  int n = 0;
  for (OxReArray const& array :
       {OxReArray::testObject(), OxReArray::testObject2(), OxReArray::testObject3(), OxReArray()}) {
    if (!array.writeBin(path)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    seeds.add("realArray-" + std::to_string(n++), selector + bytes.str());
  }
  std::filesystem::remove_all(OxFuzz::scratchFolder());
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
