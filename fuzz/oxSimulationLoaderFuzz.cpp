// Files opened by the simulation loader: the root element chooses a
// simulation or a system part (visualizable stated system, stated system,
// system, manipulator, link, shape container) to wrap into a simulation, and
// any other root is read as a simulation after a warning. A document whose
// markup the tokenizer had to read past does not load. What loads must
// write; the written text is read again for the sanitizers (whether it reads
// back is the classes' own targets' concern).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "fuzz/oxSimulationLoaderInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::string const path = OxFuzz::scratchFolder() + "/" + OxFuzzSimulationLoader::fileNameFor(data[0]);
  OxFuzz::writeFile(path, std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  OxSimulationAllLoader const loader;
  OxSystemSimulation simulation;
  if (!loader.loadSimulationFromFile(simulation, path)) return 0;

  std::ostringstream written;
  if (!simulation.writeToStream(written, "buffer", OxSim::OxSimulationToken))
    OxFuzz::fail("a loaded simulation did not write");
  std::istringstream again(written.str());
  OxSystemSimulation back;
  back.readFromStream(again, "buffer");
  return 0;
}
