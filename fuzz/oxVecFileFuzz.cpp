// VEC mesh files. A read either fails and leaves the mesh as it was, or gives
// a mesh that the writer writes (unless it has more points than the
// 16-bit counts hold) and the reader reads back with as many points and
// facets.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxVecPhysicalExtentConverter const converter;
  std::istringstream input(std::string(reinterpret_cast<char const*>(data), size));
  OxPolyPhysicalExtent extent;
  if (!converter.readExtentFromStream(extent, input, "input.vec")) {
    if (!(extent == OxPolyPhysicalExtent())) OxFuzz::fail("a failed read changed the mesh");
    return 0;
  }
  std::ostringstream written;
  if (!converter.writeExtentToStream(extent, written)) {
    // Cylinder primitives can make more points than a file's counts hold;
    // the writer refuses those, and only those.
    if (extent.points().size() <= 32767 && extent.normals().size() <= 32767)
      OxFuzz::fail("a read mesh does not write");
    return 0;
  }
  std::istringstream again(written.str());
  OxPolyPhysicalExtent back;
  if (!converter.readExtentFromStream(back, again, "written.vec"))
    OxFuzz::fail("a written mesh does not read back");
  if (back.points().size() != extent.points().size() ||
      back.totalNumberOfFacets() != extent.totalNumberOfFacets())
    OxFuzz::fail("a written mesh reads back with other points or facets");
  return 0;
}
