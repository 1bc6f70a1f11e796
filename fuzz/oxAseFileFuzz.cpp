// ASE scene files. A read either fails and leaves the manipulator as it was,
// or builds one body per geometry object; the cutting-mesh road is taken
// when the first byte is odd.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxSystemAseLoader.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxIndividualManipulator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  OxSystemAseLoader loader;
  loader.setLoadAsCuttingPhyExt((data[0] & 1) != 0);
  std::istringstream input(std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  OxIndividualManipulator manipulator;
  if (!loader.readManipulatorFromStream(manipulator, input) && !(manipulator == OxIndividualManipulator()))
    OxFuzz::fail("a failed read changed the manipulator");
  return 0;
}
