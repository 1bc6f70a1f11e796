// Tecplot grid volumes: a configuration, its data file and its colour table
// through the loader into a system document. A load either fails and leaves
// both the caller's and the held document as they were, or gives a document
// whose one mesh has polygons over its own points only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "fuzz/oxTecplotFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

std::size_t manipulatorsOf(OxVisualizableStatedSystem const& document) {
  return document.statedSystem().system().manipulators().size();
}

void checkMesh(OxVisualizableStatedSystem const& document) {
  if (manipulatorsOf(document) != 1) OxFuzz::fail("a load did not give one manipulator");
  OxShape const* shape = document.statedSystem().system().manipulators()[0].shapeContainer().topElement();
  if (auto const* grid = dynamic_cast<OxGridPhysicalExtent const*>(shape)) {
    unsigned const points = grid->points().size();
    for (OxBrick const& brick : grid->bricks().vectorContainer())
      for (unsigned k = 0; k < brick.indices().size(); ++k)
        if (brick.indices()[k].value() >= points) OxFuzz::fail("a brick corner lies outside the points");
    return;
  }
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shape);
  if (mesh == nullptr) OxFuzz::fail("a load gave neither a grid nor a polygon mesh");
  unsigned const points = mesh->points().size();
  for (unsigned g = 0; g < mesh->numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
      OxPolygon const& polygon = mesh->getPolygon(g, f);
      if (polygon.numPoints() != 4) OxFuzz::fail("a brick face without four corners");
      for (unsigned k = 0; k < polygon.numPoints(); ++k)
        if (polygon.pointIndex(k) >= points) OxFuzz::fail("a face corner lies outside the points");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  // The colour table's name is used as written, so it is found relative to
  // the working folder.
  std::filesystem::current_path(OxFuzz::scratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxFuzz::TecplotFileInput const input =
      OxFuzz::TecplotFileInput::parse(reinterpret_cast<char const*>(data), size);
  // Names with a folder could reach files outside the scratch folder (or
  // devices that never end).
  if (input.configuration.find_first_of("/\\") != std::string::npos) return 0;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxFuzz::writeFile(folder + "grid.dat", input.data);
  OxFuzz::writeFile(folder + "lut.xml", input.lut);
  OxFuzz::writeFile(folder + "grid.stec", input.configuration);

  OxSystemTecplotLoader const loader;
  OxVisualizableStatedSystem document;
  if (!loader.loadVisualizableStatedSystemFromFile(document, folder + "grid.stec")) {
    if (manipulatorsOf(document) != 0 || manipulatorsOf(loader.heldDocument()) != 0)
      OxFuzz::fail("a failed load changed a document");
    return 0;
  }
  checkMesh(document);
  checkMesh(loader.heldDocument());
  return 0;
}
