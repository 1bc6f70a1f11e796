// Robot descriptions: the description file read from memory, its structure
// file and one geometry file written into the scratch folder. A load either
// fails and leaves the document as it was, or gives one manipulator whose
// state has a value per joint. Inputs whose description or structure text
// holds a "/" are skipped, so that no file name leaves the scratch folder.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "fuzz/oxCfgFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint8_t const flags = data[0];
  std::vector<std::string> const files =
      OxFuzz::splitCfgInput(std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  if (files[0].find('/') != std::string::npos || files[1].find('/') != std::string::npos) return 0;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxFuzz::writeFile(folder + OxFuzz::TheCfgStructureName, files[1]);
  OxFuzz::writeFile(folder + OxFuzz::TheCfgGeometryName, files[2]);

  OxSystemCfgLoader loader;
  // A whole humanoid with both hands takes seconds under the sanitizers (its
  // link trees are copied many times), too close to the per-input time
  // limit: the fingers load only with the right hand alone.
  if (flags & OxFuzz::TheCfgRightHandOnly) {
    loader.setLoadRightHandOnly(true);
  } else {
    loader.setLoadRightFingers(false);
    loader.setLoadLeftFingers(false);
  }
  if (flags & OxFuzz::TheCfgNoLeftArm) loader.setLoadLeftArm(false);
  if (flags & OxFuzz::TheCfgNoHead) loader.setLoadHead(false);

  std::istringstream description(files[0]);
  OxVisualizableStatedSystem document;
  if (!loader.loadVisualizableStatedSystemFromStream(document, folder, description)) {
    if (!(document == OxVisualizableStatedSystem())) OxFuzz::fail("a failed load changed the document");
    return 0;
  }
  OxStatedSystem const& stated = document.statedSystem();
  if (stated.system().manipulators().size() != 1) OxFuzz::fail("a load gave other than one manipulator");
  if (stated.state().positionStates().size() != 1 ||
      stated.state().positionStates()[0].jointPositions().size() !=
          stated.system().manipulators()[0].jointDof())
    OxFuzz::fail("the loaded state does not fit the manipulator");
  return 0;
}
