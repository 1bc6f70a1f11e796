// DTED cells from a scratch file, plain or through the gzip stream (bit 0 of
// the first byte names the file ".dt1.gz"): read into heights, and, when the
// window is small, loaded into a terrain. A failed load leaves the caller's
// document as it was; a read cell holds one height per post of its window.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "convert/dted/oxDtedCell.h"
#include "convert/dted/oxSystemDtedLoader.h"
#include "fuzz/oxDtedTerrainCheck.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

/// Posts up to which a cell is also loaded into a terrain: larger ones would
/// spend the input's time building meshes.
std::size_t const theLoadedPosts = 40000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  std::string const name = folder + ((data[0] & 1) != 0 ? "cell.dt1.gz" : "cell.dt1");
  OxFuzz::writeFile(name, std::string(reinterpret_cast<char const*>(data) + 1, size - 1));

  OxDtedCell cell;
  if (!cell.open(name.c_str())) return 0;
  OxDtedCell::Outcome const outcome = cell.read({-180, 180, -180, 180});
  if (outcome != OxDtedCell::Outcome::Read) return 0;
  std::size_t const posts = std::size_t(cell.lonUsed()) * cell.latUsed();
  if (cell.heights().size() != posts) OxFuzz::fail("a read cell without one height per post");
  if (posts > theLoadedPosts) return 0;

  std::remove((folder + "cell.jpg").c_str());
  OxSystemDtedLoader const loader;
  OxVisualizableStatedSystem document;
  if (!loader.loadVisualizableStatedSystemFromFile(document, name)) {
    if (!OxFuzz::isDefaultDocument(document)) OxFuzz::fail("a failed load changed the document");
    return 0;
  }
  OxFuzz::checkTerrain(document);
  return 0;
}
