/*
 * Walks a scene graph and turns its geometries into polygon meshes. The apply() overloads pass
 * each geometry to addGeometry, which has convertGeometry build a scaled mesh in local
 * coordinates, places it with transformExtent and stores it in m_accumulator. The visits share one
 * work count and one stop flag; once the flag is set, enter() and spend() refuse everything until
 * reset(). Callers set the scale factor before the traversal, and check complete() and take the
 * shape after it, before reset().
 */
#include "convert/sceneGraph/oxOsgConversionVisitor.h"

#include <cmath>
#include <osg/Array>
#include <osg/Geode>
#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Transform>
#include <utility>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"

namespace {

// The scalar part goes first here, while the constructor of osg::Quat takes it last.
OxOrientation toOrientation(osg::Quat const& q) { return OxOrientation(q.w(), q.x(), q.y(), q.z()); }

// The binding of an array that holds one value for several vertices on
// purpose; any other count that differs from the vertices is a fault.
bool sharedBinding(osg::Array const& array) {
  // These bindings only silence the message about differing counts; convertGeometry leaves such
  // values out of the mesh all the same.
  return array.getBinding() == osg::Array::BIND_OVERALL ||
         array.getBinding() == osg::Array::BIND_PER_PRIMITIVE_SET;
}

bool finite(OxPolyPhysicalExtent const& mesh) {
  for (OxVector const& p : mesh.points().vectorContainer())
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

}  // namespace

// Only active children are visited, so a branch that an osg::Switch has turned off gives no mesh.
OxOsgConversionVisitor::OxOsgConversionVisitor() : osg::NodeVisitor(TRAVERSE_ACTIVE_CHILDREN) {}

OxOsgConversionVisitor::~OxOsgConversionVisitor() = default;

bool OxOsgConversionVisitor::spend(std::uint64_t amount) {
  // Returning silently here is what keeps the message below to one per conversion.
  if (m_exhausted) return false;
  // The amount is compared with what is left, as m_work + amount could overflow. The first test
  // guards the unsigned subtraction, which would wrap if setWorkLimit had lowered the limit below
  // the work already done. With limit 100 and work 90, an amount of 10 passes and 11 stops.
  if (m_work <= m_workLimit && amount <= m_workLimit - m_work) {
    m_work += amount;
    return true;
  }
  m_exhausted = true;
  Ox::Print::instance().write(4,
                              "OxOsgConversionVisitor::apply : the graph needs more than %llu node visits, "
                              "points and polygon corners; conversion stopped\n",
                              static_cast<unsigned long long>(m_workLimit));
  return false;
}

bool OxOsgConversionVisitor::enter() {
  if (!spend(1)) return false;
  // The path includes the node being visited, so 1024 nodes pass and 1025 stop.
  if (getNodePath().size() > m_TheMaxDepth) {
    // Stops the whole conversion and not just this branch, and makes complete() false as the work
    // limit does.
    m_exhausted = true;
    Ox::Print::instance().write(
        4,
        "OxOsgConversionVisitor::apply : a node path deeper than %u nodes (a graph that "
        "contains itself?); conversion stopped\n",
        m_TheMaxDepth);
    return false;
  }
  return true;
}

void OxOsgConversionVisitor::apply(osg::Node& node) {
  if (enter()) traverse(node);
}

void OxOsgConversionVisitor::apply(osg::Geode& geode) {
  OxDataMap geodeSurface;
  convertStateSetToSurface(geode.getStateSet(), geodeSurface);
  // The flag is tested on each turn because addGeometry can use up the work limit in the middle of
  // a geode.
  for (unsigned int i = 0; i < geode.getNumDrawables() && !m_exhausted; ++i) {
    // asGeometry() gives null for other kinds of drawable; the traversal below reaches those
    // again, and apply(osg::Drawable&) names them.
    osg::Geometry* const geometry = geode.getDrawable(i) ? geode.getDrawable(i)->asGeometry() : nullptr;
    if (geometry != nullptr) addGeometry(*geometry, geodeSurface);
  }
  // The base version forwards to apply(osg::Node&), which counts the geode and traverses it.
  // Calling enter() above as well would count it twice.
  osg::NodeVisitor::apply(geode);
}

void OxOsgConversionVisitor::apply(osg::Geometry& geometry) {
  if (!enter()) return;
  osg::NodePath const& path = getNodePath();
  // The path ends at the geometry itself; the geode that holds it has
  // converted it already.
  bool const inGeode = path.size() >= 2 && path[path.size() - 2]->asGeode() != nullptr;
  if (!inGeode) addGeometry(geometry, OxDataMap());
}

void OxOsgConversionVisitor::apply(osg::Drawable& drawable) {
  if (!enter()) return;
  Ox::Print::instance().write(
      4, "OxOsgConversionVisitor::apply : a drawable of class %s::%s is not a geometry; not converted\n",
      drawable.libraryName(), drawable.className());
}

void OxOsgConversionVisitor::addGeometry(osg::Geometry& geometry, OxDataMap const& geodeSurface) {
  if (geometry.getVertexArray() == nullptr) return;
  std::shared_ptr<OxPolyPhysicalExtent> const mesh = convertGeometry(geometry, geodeSurface);
  if (!mesh) return;
  transformExtent(mesh);
  // Tested after the placement, because finite vertices can still become infinite or NaN through
  // the matrices of the path.
  if (!finite(*mesh)) {
    // Such a mesh would make a system document that cannot be read back.
    Ox::Print::instance().write(
        4, "OxOsgConversionVisitor::apply : a mesh with coordinates that are not finite; dropped\n");
    return;
  }
  m_accumulator.addShape(mesh);
}

std::shared_ptr<OxPolyPhysicalExtent> OxOsgConversionVisitor::convertGeometry(osg::Geometry& geometry,
                                                                              OxDataMap const& geodeSurface) {
  // The points come first: every index of the primitive sets is checked
  // against their number.
  OxXmlVectorVector points;
  // An absent array counts as success with no points, hence the separate size test.
  if (!convertArrayToXmlVectorVector(geometry.getVertexArray(), points) || points.size() == 0) return nullptr;
  Polygons polygons;
  convertPrimitiveSetListToPolygonVector(geometry.getPrimitiveSetList(), points.size(), polygons);
  if (polygons.size() == 0) return nullptr;
  std::uint64_t corners = 0;
  for (unsigned int p = 0; p < polygons.size(); ++p) corners += polygons[p].numPoints();
  // Charged before the mesh is built, so a graph over the limit stops here. Four points and two
  // triangles cost 4 + 6 = 10.
  if (!spend(points.size() + corners)) return nullptr;

  for (OxVector& p : points.vectorContainer()) {
    p.x *= m_scaleFactor;
    p.y *= m_scaleFactor;
    p.z *= m_scaleFactor;
  }
  auto mesh = std::make_shared<OxPolyPhysicalExtent>();
  mesh->setPoints(points);

  osg::Array const* const texture = geometry.getTexCoordArray(0);
  PlanarPoints rasterPoints;
  if (texture != nullptr && convertArrayToPlanarVectorVector(*texture, rasterPoints)) {
    if (rasterPoints.size() == points.size()) {
      mesh->setRasterMapPoints(rasterPoints);
      // With one texture coordinate per vertex, each corner uses its point index for both: point 7
      // takes raster point 7. The indices go into the local polygons, so this must happen before
      // setNormalsAndPolygons hands them to the mesh.
      for (unsigned int p = 0; p < polygons.size(); ++p) {
        OxPolygonWithKey& polygon = polygons[p];
        polygon.clearRasterMapIndices();
        polygon.reserveRasterMapIndices(polygon.numPoints());
        for (unsigned int k = 0; k < polygon.numPoints(); ++k)
          polygon.addRasterMapPointIndex(polygon.pointIndex(k));
      }
    } else if (!sharedBinding(*texture)) {
      Ox::Print::instance().write(4,
                                  "OxOsgConversionVisitor::apply : %u texture coordinates for %u vertices; "
                                  "texture coordinates not used\n",
                                  rasterPoints.size(), points.size());
    }
  }

  OxXmlVectorVector normals;
  osg::Array const* const normalArray = geometry.getNormalArray();
  bool const hasNormals = normalArray != nullptr && convertArrayToXmlVectorVector(normalArray, normals);
  if (hasNormals && normals.size() == points.size()) {
    // The same index rule as for the texture coordinates: the normal of a corner is the one at its
    // point index.
    for (unsigned int p = 0; p < polygons.size(); ++p) {
      OxPolygonWithKey& polygon = polygons[p];
      polygon.clearNormalIndices();
      polygon.reserveNormalIndices(polygon.numPoints());
      for (unsigned int k = 0; k < polygon.numPoints(); ++k) polygon.addNormalIndex(polygon.pointIndex(k));
    }
    mesh->setNormalsAndPolygons(normals, polygons);
  } else {
    if (hasNormals && normals.size() > 0 && !sharedBinding(*normalArray)) {
      Ox::Print::instance().write(
          4, "OxOsgConversionVisitor::apply : %u normals for %u vertices; normals not used\n", normals.size(),
          points.size());
    }
    // Passes the mesh's own normals back, so that only the polygons are new.
    mesh->setNormalsAndPolygons(mesh->normals(), polygons);
  }

  SurfaceMap surfaces;
  // The parameter is a ref_ptr, so the geometry must already be held by another one; otherwise
  // releasing this temporary reference would delete it.
  getSurfaces(&geometry, geodeSurface, surfaces);
  mesh->setSurfaces(surfaces);
  return mesh;
}

void OxOsgConversionVisitor::transformExtent(osg::Geode const&,
                                             std::shared_ptr<OxPolyPhysicalExtent> mesh) const {
  // The geode is not needed, since the node path already holds its placement.
  transformExtent(std::move(mesh));
}

void OxOsgConversionVisitor::transformExtent(std::shared_ptr<OxPolyPhysicalExtent> mesh) const {
  osg::Matrixd const localToWorld = osg::computeLocalToWorld(getNodePath(), true);
  osg::Vec3d translation, scale;
  osg::Quat rotation, scaleOrientation;
  // Splits the matrix into a rotation, a translation and a scale along axes that need not be the
  // mesh's own. The steps below must keep their order: turn the mesh into the scale axes, scale,
  // turn back, rotate, translate. Without the two turns, a stretch along a diagonal would be
  // applied along x, y and z.
  localToWorld.decompose(translation, rotation, scale, scaleOrientation);
  OxCoordinateSystemTransformation const scaleFrame(toOrientation(scaleOrientation));
  mesh->transformBy(scaleFrame.inverse());
  mesh->scaleBy(scale.x(), scale.y(), scale.z());
  mesh->transformBy(scaleFrame);
  mesh->transformBy(OxCoordinateSystemTransformation(toOrientation(rotation)));
  // The vertices were scaled before they were placed, so the placement's
  // translation must be in the same units: s M s^-1 for a uniform factor s.
  osg::Vec3d const t = translation * m_scaleFactor;
  mesh->transformBy(OxCoordinateSystemTransformation(OxVector(t.x(), t.y(), t.z())));
}

void OxOsgConversionVisitor::populateManipulatorShape(OxIndividualManipulator& manipulator) const {
  // Without a mesh there may be no accumulated shape to dereference, so the count is checked
  // first.
  if (m_accumulator.numShapesAccumulated() > 0) manipulator.setShape(*m_accumulator.accumulatedShape());
}

// The scale factor and the work limit are kept for the next graph. The collected meshes are
// dropped, so populateManipulatorShape has to run before this.
void OxOsgConversionVisitor::reset() {
  m_accumulator.clear();
  m_work = 0;
  m_exhausted = false;
}

bool OxOsgConversionVisitor::convertArrayToXmlVectorVector(osg::Array const* array,
                                                           OxXmlVectorVector& points) {
  if (array == nullptr) return true;
  Ox::Print& print = Ox::Print::instance();
  if (array->getType() != osg::Array::Vec3ArrayType) {
    print.write(4, "OxOsgConversionVisitor::convertArrayToXmlVectorVector : Unhandled array type (%d)\n",
                static_cast<int>(array->getType()));
    return false;
  }
  osg::Vec3Array const& values = static_cast<osg::Vec3Array const&>(*array);
  // With an index array attached, the points follow its order and may repeat: values a, b, c with
  // indices 2, 0, 0 give c, a, a. User data that is absent or of another class gives null, and the
  // values are then taken in sequence.
  auto const* indices = dynamic_cast<osg::IndexArray const*>(array->getUserData());
  if (indices == nullptr) {
    points.reserve(points.size() + static_cast<unsigned int>(values.size()));
    for (osg::Vec3 const& v : values) points.pushBack(OxVector(v.x(), v.y(), v.z()));
    return true;
  }
  if (indices->getType() != osg::Array::IntArrayType) {
    print.write(4, "OxOsgConversionVisitor::convertArrayToXmlVectorVector : Unhandled indices type (%d)\n",
                static_cast<int>(indices->getType()));
    return false;
  }
  osg::IntArray const& order = static_cast<osg::IntArray const&>(*indices);
  // All indices are checked before the first point is appended, so a bad one leaves points
  // unchanged.
  for (GLint i : order) {
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) {
      print.write(4,
                  "OxOsgConversionVisitor::convertArrayToXmlVectorVector : index %d outside the %u elements; "
                  "array not used\n",
                  i, values.getNumElements());
      return false;
    }
  }
  points.reserve(points.size() + static_cast<unsigned int>(order.size()));
  for (GLint i : order) points.pushBack(OxVector(values[i].x(), values[i].y(), values[i].z()));
  return true;
}

bool OxOsgConversionVisitor::convertArrayToPlanarVectorVector(osg::Array const& array, PlanarPoints& points) {
  if (array.getType() != osg::Array::Vec2ArrayType) {
    Ox::Print::instance().write(
        4, "OxOsgConversionVisitor::convertArrayToPlanarVectorVector : Unhandled array type (%d)\n",
        static_cast<int>(array.getType()));
    return false;
  }
  // The type test above is what makes this cast valid.
  osg::Vec2Array const& values = static_cast<osg::Vec2Array const&>(array);
  points.reserve(points.size() + static_cast<unsigned int>(values.size()));
  for (osg::Vec2 const& v : values) points.pushBack(OxPlanarVector(v.x(), v.y()));
  return true;
}
