// DTED cell lists: the input is the ".sdted" text, in a scratch folder that
// holds two small cells ("cellA.dt1" and the gzip "cellB.dt1.gz"). A failed
// load leaves the caller's document as it was; a successful one gives a
// sound terrain, or the empty system when the list names no cell.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "convert/dted/oxSystemSdtedLoader.h"
#include "fuzz/oxDtedTerrainCheck.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "tests/convert/oxDtedTestCells.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxDtedTest::Cell west(4, 3, 20);
  west.at(1, 1) = OxDtedTest::theVoid;
  OxFuzz::writeFile(folder + "cellA.dt1", west.bytes());
  OxDtedTest::Cell east(3, 5, 0);
  east.originLongitude = -119;
  east.at(2, 4) = 1500;
  OxDtedTest::writeGzipFile(folder + "cellB.dt1.gz", east.bytes());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxFuzz::writeFile(folder + "area.sdted", std::string(reinterpret_cast<char const*>(data), size));
  // Generated textures are made again each time.
  std::remove((folder + "cellA.jpg").c_str());
  std::remove((folder + "cellB.jpg").c_str());

  OxSystemSdtedLoader const loader;
  OxVisualizableStatedSystem document;
  if (!loader.loadVisualizableStatedSystemFromFile(document, folder + "area.sdted")) {
    if (!OxFuzz::isDefaultDocument(document)) OxFuzz::fail("a failed list changed the document");
    return 0;
  }
  // A list without cell lines gives the empty system.
  if (OxFuzz::isDefaultDocument(document)) return 0;
  OxFuzz::checkTerrain(document);
  return 0;
}
