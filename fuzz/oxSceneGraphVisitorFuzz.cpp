// Scene graphs built from the input (oxSceneGraphInput.h) through the
// conversion visitor into a manipulator's shape. Whatever the graph holds,
// every facet of every mesh must name only points, normals and raster-map
// points that the mesh has.

#include <cstddef>
#include <cstdint>
#include <osg/Notify>
#include <vector>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "fuzz/oxSceneGraphInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"

namespace {

void checkFacets(OxBasePhysicalExtent const& mesh) {
  unsigned int const points = mesh.points().size();
  unsigned int const normals = mesh.normals().size();
  unsigned int const raster = mesh.rasterMapPoints().size();
  for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g) {
    for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      OxPolygon const& polygon = mesh.getPolygon(g, f);
      for (unsigned int k = 0; k < polygon.numPoints(); ++k)
        if (polygon.pointIndex(k) >= points) OxFuzz::fail("a facet names a point the mesh does not have");
      for (unsigned int k = 0; k < polygon.numNormals(); ++k)
        if (polygon.normalIndex(k) >= normals) OxFuzz::fail("a facet names a normal the mesh does not have");
      for (unsigned int k = 0; k < polygon.numRasterPoints(); ++k)
        if (polygon.rasterMapIndex(k) >= raster)
          OxFuzz::fail("a facet names a raster point the mesh does not have");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  osg::setNotifyLevel(osg::FATAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  osg::ref_ptr<osg::Group> const root = OxFuzz::SceneGraphInput(data, size).build();
  osg::ref_ptr<OxOsgConversionVisitor> const visitor = new OxOsgConversionVisitor();
  // Shared geodes can multiply the work: a low limit keeps each input fast.
  visitor->setWorkLimit(std::uint64_t(1) << 16);
  root->accept(*visitor);
  OxIndividualManipulator manipulator;
  visitor->populateManipulatorShape(manipulator);
  visitor->reset();
  OxShape const* const shape = manipulator.shapeContainer().topElement();
  if (shape == nullptr) return 0;
  std::vector<OxBasePhysicalExtent*> meshes;
  shape->physicalExtent(meshes);
  for (OxBasePhysicalExtent const* mesh : meshes) checkFacets(*mesh);
  return 0;
}
