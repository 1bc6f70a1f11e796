// The demo data files read by the test and demo simulation builders. The
// scratch data folder holds a good copy of each model the builders read (the
// tests' stand-ins, as OxFuzzDemoModels::standIns gives them); the input
// replaces one file and runs one builder that reads it on a fresh builder
// (or, for a file no builder reads, the all-format loader its name chooses).
// A builder must neither end the process nor index past a table, whatever
// the file holds.
//
// An input the target ran before is skipped whole: the same bytes in the
// same data folder load and build as they did, so only the fuzzer's own
// repeats (a mutation that undoes itself, a cross-over of equal parts) go.
// Each input starts with the sanitizer's type-check cache empty: the edges
// its checks take then follow from the input, not from the inputs before it.
//
// A builder whose outcome follows from one loaded model (the demo loader's
// model of the file, simulation or system, or the humanoid its scene loads
// from the description) runs for a model it has not met (told apart by the
// text the model writes) and for the first file that does not load, and is
// skipped for a model, or a failure, whose outcome an earlier run showed: the
// target loads the model first, as the builder would. A builder that reads
// two files has a reader for each, and a model equal to its file's good copy
// leaves both files as good as the other reader's does: the builder then
// runs once for both. A builder given as its fill (the humanoid's, the
// force-control scenes') then goes on from the model the target loaded
// instead of loading it again (after a failed load it has nothing left to
// do). The other builders read the file themselves and run for every input.
//
// A builder is not run on the model of its file's good copy: that run is the
// tests' own, the same in every campaign. Nor does libFuzzer see the coverage
// of the builders that go on from a loaded model, or of the writing of the
// text that tells models apart: it follows the readers, and the builders still
// run under both sanitizers for every model not met.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "fuzz/oxDemoModelsInput.h"
#include "fuzz/oxDemoModelsRecord.h"
#include "fuzz/support/oxCoverageFreeze.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "fuzz/support/oxTypeCheckCache.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxHumanoidTestModel.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

std::string const& dataFolder() {
  static std::string const folder = OxFuzz::scratchFolder() + "/data";
  return folder;
}

std::string pathOf(OxFuzzDemoModels::DataFile const& file) {
  return dataFolder() + "/norix/" + file.folder + "/" + file.file;
}

/// Where the demos write their simulations ("./selfTest" of the working
/// folder, the scratch one).
std::string const& demoOutputFolder() {
  static std::string const folder = OxFuzz::scratchFolder() + "/selfTest";
  return folder;
}

/// Removes what the demos wrote, so that the next demo makes its file anew:
/// writing over the file a demo wrote before waits for ext4's flush of it
/// (see OxFuzz::writeFile), where removing it does not.
void clearDemoOutputs() {
  std::error_code ignored;
  for (std::filesystem::directory_entry const& entry :
       std::filesystem::directory_iterator(demoOutputFolder(), ignored))
    std::filesystem::remove(entry.path(), ignored);
}

/// The stand-ins, made once: making them writes every model.
std::vector<OxDemoModelFixture::ModelFile> const& standIns() {
  static std::vector<OxDemoModelFixture::ModelFile> const files = OxFuzzDemoModels::standIns();
  return files;
}

/// The good copy of a file, empty when the tests have no stand-in for it.
std::string const& goodCopy(std::size_t selector) {
  static std::vector<std::string> const copies = [] {
    std::vector<std::string> bytes(OxFuzzDemoModels::theDataFileCount);
    for (OxDemoModelFixture::ModelFile const& model : standIns()) {
      std::size_t const i = OxFuzzDemoModels::selectorOf(model.folder, model.file);
      if (i < bytes.size()) bytes[i] = model.bytes;
    }
    return bytes;
  }();
  return copies[selector];
}

/// Puts the good copy back, or removes the file when there is none.
void restore(std::size_t selector) {
  std::string const path = pathOf(OxFuzzDemoModels::theDataFiles[selector]);
  if (goodCopy(selector).empty()) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  } else {
    OxFuzz::writeFile(path, goodCopy(selector));
  }
}

/// The base model as the mobile-base demo loads it: its folder joins the
/// search path, the search path finds the file and the all-format system
/// loader reads it.
bool loadSystemModel(OxVisualizableStatedSystem& loaded, OxFuzzDemoModels::DataFile const& file) {
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/norix/" + file.folder + "/");
  std::string const path = OxFileUtil::findFile(file.file);
  return !path.empty() && OxSystemAllLoader().loadVisualizableStatedSystemFromFile(loaded, path);
}

/// The model a reader's outcome follows from: a system (the humanoid or the
/// all-format loader's) or the demo loader's simulation. Only the one the
/// reader loads is made: the other would be made and dropped for nothing, a
/// few per cent of an input that fails to load.
struct LoadedModel {
  std::optional<OxVisualizableStatedSystem> system;
  std::optional<OxSystemSimulation> simulation;
  bool loads = false;
};

/// Loads the model the reader's outcome follows from as the reader loads it,
/// into a fresh object of `model`, and writes its text; false when it does
/// not load.
bool modelText(OxFuzzDemoModels::Reader const& reader, OxFuzzDemoModels::DataFile const& file,
               LoadedModel& model, std::string& text) {
  if (reader.source != OxFuzzDemoModels::Source::DemoModel) {
    OxVisualizableStatedSystem& system = model.system.emplace();
    bool const load = reader.source == OxFuzzDemoModels::Source::Humanoid
                          ? OxHumanoidTestModel::load(reader.scene, system)
                          : loadSystemModel(system, file);
    if (!load) return false;
    // The text only tells models apart.
    OxFuzz::CoverageFreeze const unguided;
    system.writeToBuffer(text, OxVis::OxVisualizableStatedSystemToken);
    return true;
  }
  OxSystemSimulation& simulation = model.simulation.emplace();
  if (!OxDemoModel::load(simulation, file.folder, file.file)) return false;
  OxFuzz::CoverageFreeze const unguided;
  simulation.writeToBuffer(text, OxSim::OxSimulationToken);
  return true;
}

/// The first reader in the table with the same builder as `reader`: a
/// builder that reads two files has a reader for each.
/// (The humanoid's readers share no builder: each builds its own scene.)
std::size_t sameBuilder(OxFuzzDemoModels::Reader const& reader) {
  std::size_t const own = static_cast<std::size_t>(&reader - OxFuzzDemoModels::theReaders);
  if (reader.source == OxFuzzDemoModels::Source::Humanoid) return own;
  for (std::size_t i = 0; i < own; ++i) {
    OxFuzzDemoModels::Reader const& other = OxFuzzDemoModels::theReaders[i];
    if (other.source != OxFuzzDemoModels::Source::Humanoid && other.build == reader.build &&
        other.demo == reader.demo && other.fill == reader.fill)
      return i;
  }
  return own;
}

/// Whether the reader has met the model of the file before (and records
/// it): the model, told apart by the hash and length of the text it writes,
/// or its failure to load; `model` holds what was loaded. A model equal to
/// the one of the file's good copy leaves every file the builder reads as
/// its good copy holds it: one outcome for all the readers of that builder
/// (a builder of two files is met so from the seed of either).
bool metBefore(OxFuzzDemoModels::Reader const& reader, std::size_t selector, std::string_view bytes,
               LoadedModel& model) {
  static OxFuzzDemoModels::KeyRecord<3> met(std::size_t(1) << 16);
  constexpr std::size_t readers =
      sizeof(OxFuzzDemoModels::theReaders) / sizeof(OxFuzzDemoModels::theReaders[0]);
  // The hash and length of the text of the model each reader makes of its
  // file's good copy, once an input held it (a length of 0: not yet).
  static std::array<std::pair<std::uint64_t, std::uint64_t>, readers> good{};
  // Kept across inputs: a model's text runs to megabytes, and a text written
  // again keeps its capacity instead of growing anew.
  static std::string text;
  std::size_t const own = static_cast<std::size_t>(&reader - OxFuzzDemoModels::theReaders);
  OxFuzzDemoModels::KeyRecord<3>::Key outcome{own, 0, 0};
  model.loads = modelText(reader, OxFuzzDemoModels::theDataFiles[selector], model, text);
  if (model.loads) {
    std::pair<std::uint64_t, std::uint64_t> const key(std::hash<std::string>()(text), text.size() + 1);
    if (bytes == goodCopy(selector)) good[own] = key;
    // Outcomes shared by a builder's readers are numbered after the readers.
    if (good[own].second != 0 && good[own] == key)
      outcome = {readers + sameBuilder(reader), 0, 0};
    else
      outcome = {outcome[0], key.first, key.second};
  }
  // The good copy's model is recorded as met without its builder running (a
  // run the tests make; the seeds hold every good copy), so a model equal to
  // it is skipped as well.
  bool const goodBytes = bytes == goodCopy(selector);
  return met.insert(outcome) || goodBytes;
}

/// Whether the target ran these very bytes before (and records them), told
/// apart by their hash and length.
bool ranBefore(std::uint8_t const* data, std::size_t size) {
  static OxFuzzDemoModels::KeyRecord<2> ran(std::size_t(1) << 17);
  return ran.insert(
      {std::hash<std::string_view>()(std::string_view(reinterpret_cast<char const*>(data), size)), size});
}

void runBuilder(OxFuzzDemoModels::Reader const& reader) {
  if (reader.demo) {
    clearDemoOutputs();
    reader.demo();
  } else {
    OxTestSimulationBuilder builder;
    (builder.*reader.build)();
  }
}

/// The reader's builder past its load, on the model the target loaded for
/// the model record: the same work without loading it again.
void fillModel(OxFuzzDemoModels::Reader const& reader, LoadedModel& model) {
  if (reader.fill) {
    reader.fill(*model.simulation);
    return;
  }
  OxSystemSimulation simulation;
  OxTestSimulationBuilder::fillHumanoidSimulation(reader.scene, *model.system, simulation);
  if (reader.grasping) OxTestSimulationBuilder::addGraspingScene(simulation);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  if (OxFuzz::CoverageFreeze::counterCount() == 0) OxFuzz::fail("no coverage counters found");
  // The demos write into "./selfTest"; the working folder is the scratch one.
  std::filesystem::create_directories(demoOutputFolder());
  if (chdir(OxFuzz::scratchFolder().c_str()) != 0) OxFuzz::fail("cannot enter the scratch folder");
  setenv("OX_DATA_DIRECTORY", dataFolder().c_str(), 1);
  for (std::size_t i = 0; i < OxFuzzDemoModels::theDataFileCount; ++i) {
    std::filesystem::create_directories(
        std::filesystem::path(pathOf(OxFuzzDemoModels::theDataFiles[i])).parent_path());
    restore(i);
  }
  // The files a description names are not data files of their own: they
  // stay good while the description is fuzzed.
  for (OxDemoModelFixture::ModelFile const& model : standIns()) {
    if (OxFuzzDemoModels::selectorOf(model.folder, model.file) < OxFuzzDemoModels::theDataFileCount) continue;
    std::string const path = dataFolder() + "/norix/" + model.folder + "/" + model.file;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    OxFuzz::writeFile(path, model.bytes);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxFuzz::forgetTypeChecks();
  if (size == 0 || ranBefore(data, size)) return 0;
  std::size_t const selector = data[0] % OxFuzzDemoModels::theDataFileCount;
  OxFuzzDemoModels::DataFile const& file = OxFuzzDemoModels::theDataFiles[selector];
  // The file the last input replaced gets its good copy back only when this
  // input replaces another one: most inputs replace the same file again.
  static std::size_t replaced = OxFuzzDemoModels::theDataFileCount;
  if (replaced != selector && replaced < OxFuzzDemoModels::theDataFileCount) restore(replaced);
  replaced = selector;
  OxFuzz::writeFile(pathOf(file), std::string_view(reinterpret_cast<char const*>(data) + 1, size - 1));

  std::vector<OxFuzzDemoModels::Reader const*> const readers =
      OxFuzzDemoModels::readersOf(file.folder, file.file);
  if (readers.empty()) {
    OxSystemSimulation loaded;
    OxDemoModel::load(loaded, file.folder, file.file);
  } else {
    OxFuzzDemoModels::Reader const& reader =
        *readers[data[0] / OxFuzzDemoModels::theDataFileCount % readers.size()];
    LoadedModel model;
    bool const fills = reader.fill || reader.source == OxFuzzDemoModels::Source::Humanoid;
    if (reader.source == OxFuzzDemoModels::Source::OwnReading) {
      runBuilder(reader);
    } else if (!metBefore(reader, selector,
                          std::string_view(reinterpret_cast<char const*>(data) + 1, size - 1), model)) {
      // The builder goes on from a model already read: its paths follow from
      // the model, not from the input's bytes.
      OxFuzz::CoverageFreeze const unguided;
      if (!fills)
        runBuilder(reader);
      else if (model.loads)
        fillModel(reader, model);
    }
  }
  return 0;
}
