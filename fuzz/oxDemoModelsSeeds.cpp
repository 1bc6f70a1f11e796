// Seeds of the demo-model target: the tests' stand-ins for the demo data's
// models (as OxFuzzDemoModels::standIns gives them), each behind the selector
// byte of its file and of each of its readers.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/oxDemoModelsInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "tests/simulation/oxDemoModelFixtures.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // A reader is found by its folder and file: one that names no file of the
  // table (a folder mistyped) would never run.
  for (OxFuzzDemoModels::Reader const& reader : OxFuzzDemoModels::theReaders)
    if (OxFuzzDemoModels::selectorOf(reader.folder, reader.file) >= OxFuzzDemoModels::theDataFileCount)
      OxFuzz::fail(("a reader of the demo-model target names no data file: " + std::string(reader.folder) +
                    "/" + reader.file)
                       .c_str());
  std::vector<OxDemoModelFixture::ModelFile> const models = OxFuzzDemoModels::standIns();
  for (OxDemoModelFixture::ModelFile const& model : models) {
    std::size_t const selector = OxFuzzDemoModels::selectorOf(model.folder, model.file);
    if (selector >= OxFuzzDemoModels::theDataFileCount) continue;
    // Seed names are file names: the folders inside a model's path become dashes.
    std::string name = model.folder + "-" + model.file;
    for (char& c : name)
      if (c == '/') c = '-';
    std::size_t const readers =
        std::max<std::size_t>(1, OxFuzzDemoModels::readersOf(model.folder, model.file).size());
    for (std::size_t reader = 0; reader < readers; ++reader) {
      char const byte = static_cast<char>(selector + reader * OxFuzzDemoModels::theDataFileCount);
      seeds.add(reader == 0 ? name : name + "-" + std::to_string(reader), std::string(1, byte) + model.bytes);
    }
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
