// Indirection files (".pntp", ".s3ds", ".sase") and the files they name,
// through their loaders and the conversion tool. A load either fails and
// leaves the document as it was, or gives one manipulator. Inputs whose
// indirection text holds a "/" are skipped, so that no name leaves the
// scratch folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemPntpLoader.h"
#include "convertSystem/formats/oxSystemS3dsLoader.h"
#include "convertSystem/formats/oxSystemSaseLoader.h"
#include "fuzz/oxIndirectionFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned const kind = data[0] % 3;
  std::vector<std::string> const texts =
      OxFuzz::splitIndirectionInput(std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  if (texts[0].find('/') != std::string::npos) return 0;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  std::string const indirection = folder + OxFuzz::TheIndirectionNames[kind];
  OxFuzz::writeFile(indirection, texts[0]);
  for (std::size_t i = 0; i < OxFuzz::TheIndirectionFileNames.size(); ++i) {
    OxFuzz::writeFile(folder + OxFuzz::TheIndirectionFileNames[i], texts[i + 1]);
  }

  OxVisualizableStatedSystem document;
  bool loaded = false;
  if (kind == 0) loaded = OxSystemPntpLoader().loadVisualizableStatedSystemFromFile(document, indirection);
  if (kind == 1) loaded = OxSystemS3dsLoader().loadVisualizableStatedSystemFromFile(document, indirection);
  if (kind == 2) loaded = OxSystemSaseLoader().loadVisualizableStatedSystemFromFile(document, indirection);
  if (!loaded) {
    if (!(document == OxVisualizableStatedSystem())) OxFuzz::fail("a failed load changed the document");
    return 0;
  }
  if (document.statedSystem().system().manipulators().size() != 1)
    OxFuzz::fail("a load gave other than one manipulator");
  return 0;
}
