// 3DS files through the chunk reader and the conversion into a manipulator.
// A refused file leaves no records; an accepted one has arrays that fit their
// counts and terminated names; the manipulator built from either writes a
// document that reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "fuzz/ox3dsFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

namespace {

void checkRecords(OxSystem3dsLoader const& loader, bool read) {
  if (!read) {
    if (!loader.objects().empty() || !loader.materials().empty()) OxFuzz::fail("a refused file kept records");
    return;
  }
  for (OxGeomObj const& o : loader.objects()) {
    // Three entries per vertex and per face, two per texture coordinate: 4 vertices need exactly
    // 12 numbers. The counts are widened to size_t before they are multiplied.
    if (o.vertices.size() != 3 * std::size_t(o.vertexCount) ||
        o.faces.size() != 3 * std::size_t(o.faceCount) ||
        o.textureCoordinates.size() != 2 * std::size_t(o.textureCoordinateCount))
      OxFuzz::fail("an object's arrays do not fit its counts");
    // memchr is bounded by the size of the field, so a missing terminator is noticed without
    // reading past the name.
    if (std::memchr(o.name, 0, sizeof(o.name)) == nullptr) OxFuzz::fail("an object name lost its terminator");
  }
  for (OxMaterialData const& m : loader.materials())
    if (std::memchr(m.name, 0, sizeof(m.name)) == nullptr ||
        std::memchr(m.textureFileName, 0, sizeof(m.textureFileName)) == nullptr)
      OxFuzz::fail("a material name lost its terminator");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // An empty input has no options byte, and size - 1 below would wrap around.
  if (size == 0) return 0;
  std::uint8_t const options = data[0];
  std::string const path = OxFuzz::scratchFolder() + "/input.3ds";
  // The first byte holds the options and the rest is the file, so a one-byte input tests an empty
  // file.
  OxFuzz::writeFile(path, std::string(reinterpret_cast<char const*>(data + 1), size - 1));
  OxSystem3dsLoader loader;
  loader.setCombineObjectsFlag(options & OxFuzz::The3dsCombineObjects);
  loader.setLoadAsCuttingPhyExt(options & OxFuzz::The3dsCuttingMeshes);
  OxIndividualManipulator manipulator;
  bool const read = loader.loadManipulatorFrom3ds(manipulator, path, "", 1.0);
  // Checks the records before loadToManipulatorTri() gets to use them. That call is made after a
  // refused file as well, when the record lists must be empty.
  checkRecords(loader, read);
  if (options & OxFuzz::The3dsDirectTriangles) loader.loadToManipulatorTri(manipulator);

  std::string first;
  if (!manipulator.writeToBuffer(first, OxManip::OxIndividualManipulatorToken))
    OxFuzz::fail("a loaded manipulator does not write");
  // Reading into a new object keeps values left in the first manipulator from hiding a member that
  // the document lost; the second text must then match the first.
  OxIndividualManipulator fresh;
  if (!fresh.readFromBuffer(first)) OxFuzz::fail("a loaded manipulator does not read back");
  std::string second;
  fresh.writeToBuffer(second, OxManip::OxIndividualManipulatorToken);
  OxFuzz::failUnlessSame("individualManipulator", first, second);
  return 0;
}
