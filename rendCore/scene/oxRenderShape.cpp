/*
 * Turns the surface groups of a triangle or polygon mesh into scene-graph geometries.
 * buildGroups() walks the groups, asks a caller's functor for the surface that belongs to each
 * label and passes the facets to buildGeometry(), which expands them into unshared vertices with
 * one colour and one state set. The constructor and createGeometry() share this path and differ in
 * how they choose surfaces and where the drawables go, while addGroup() enters at buildGeometry()
 * directly. A group whose indices are out of range yields null and is left out, and the other
 * groups are still drawn.
 */
#include "rendCore/scene/oxRenderShape.h"

#include <boost/make_shared.hpp>
#include <osg/Array>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxRenderDeformationShape.h"

namespace {

/// One geometry of the facets: each facet of n >= 3 corners drawn as the fan
/// (0, k, k + 1), 3 unshared vertices a triangle. Null, reported, when a
/// facet indexes past the extent's points, normals or raster points.
template <class FacetVector>
osg::ref_ptr<osg::Geometry> buildGeometry(OxBasePhysicalExtent const& extent, FacetVector const& facets,
                                          OxDataMap const& surface) {
  OxXmlVectorVector const& points = extent.points();
  OxXmlVectorVector const& normals = extent.normals();
  // Raster points are optional: with none, the facets' raster indices are neither read nor
  // checked, and the geometry gets no texture coordinates.
  OxBasePhysicalExtent::RasterMapPoints const& rasterPoints = extent.rasterMapPoints();
  // Sizes read once: the lists' size() is virtual.
  unsigned int const pointCount = points.size();
  unsigned int const normalCount = normals.size();
  unsigned int const rasterCount = rasterPoints.size();
  bool const textured = rasterCount != 0;
  // A first pass counts the triangles so that the arrays can be sized once. The test for 3 corners
  // also keeps the unsigned `corners - 2` from wrapping. Facets of 3, 5 and 2 corners give 1 + 3 +
  // 0 = 4 triangles, so 12 vertices.
  unsigned int triangles = 0;
  for (unsigned int f = 0; f < facets.size(); ++f) {
    unsigned int const corners = facets[f].numPoints();
    if (corners >= 3) triangles += corners - 2;
  }

  osg::ref_ptr<osg::Vec3Array> positions = new osg::Vec3Array(3 * triangles);
  osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * triangles);
  osg::ref_ptr<osg::Vec2Array> coordinates = textured ? new osg::Vec2Array(3 * triangles) : nullptr;
  unsigned int vertex = 0;
  unsigned int const facetCount = facets.size();
  for (unsigned int f = 0; f < facetCount; ++f) {
    auto const& facet = facets[f];
    unsigned int const corners = facet.numPoints();
    // Written as `k + 1 < corners` because `corners - 1` would wrap for a facet without corners. A
    // facet of 4 corners gives (0, 1, 2) and (0, 2, 3). The loop emits corners - 2 triangles, the
    // same number as the counting pass, so `vertex` stays inside the arrays.
    for (unsigned int k = 1; k + 1 < corners; ++k)
      for (unsigned int corner : {0u, k, k + 1}) {
        unsigned int const p = facet.pointIndex(corner);
        unsigned int const n = facet.normalIndex(corner);
        unsigned int const r = textured ? facet.rasterMapIndex(corner) : 0;
        // Tested before the lists are read. One bad index gives up the whole group, not just its
        // triangle, and the reference pointers free the half-filled arrays. The reported number
        // counts fan triangles within the group, not facets: vertex 7 belongs to triangle 2.
        if (p >= pointCount || n >= normalCount || (textured && r >= rasterCount)) {
          Ox::Print::instance().write(4,
                                      "OxRenderShape::addGroup - triangle %u indexes past the mesh's points, "
                                      "normals or raster points.\n",
                                      vertex / 3);
          return nullptr;
        }
        OxVector const& position = points[p];
        OxVector const& normal = normals[n];
        (*positions)[vertex].set(static_cast<float>(position.x), static_cast<float>(position.y),
                                 static_cast<float>(position.z));
        (*vertexNormals)[vertex].set(static_cast<float>(normal.x), static_cast<float>(normal.y),
                                     static_cast<float>(normal.z));
        if (textured)
          (*coordinates)[vertex].set(static_cast<float>(rasterPoints[r].x()),
                                     static_cast<float>(rasterPoints[r].y()));
        ++vertex;
      }
  }

  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(positions.get());
  geometry->setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);
  if (textured) geometry->setTexCoordArray(0, coordinates.get());

  // The diffuse colour is stored twice over, in a sense: the state set carries the material, and a
  // colour array with a single element, bound to the whole geometry, carries the diffuse colour
  // read from it.
  OxMaterialProperties material;
  material.load(surface);
  osg::Vec4f diffuse;
  material.getDiffuseColor(diffuse);
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
  (*colours)[0] = diffuse;
  geometry->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  material.setState(state.get());
  geometry->setStateSet(state.get());
  // By now `vertex` equals 3 * triangles. An empty facet list gets this far too and gives a
  // geometry with 0 vertices, not null.
  geometry->addPrimitiveSet(
      new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, static_cast<GLsizei>(vertex)));
  return geometry;
}

/// Calls `draw(geometry)` for each group of the extent that both its group
/// count and its group list have, its surface chosen by `choose(label)`.
/// Triangle meshes and polygon meshes (drawn as fans) have groups; other
/// extents draw nothing.
template <class Choose, class Draw>
void buildGroups(OxBasePhysicalExtent const& extent, Choose choose, Draw draw) {
  // Generic, so that one body serves the pair lists of both mesh kinds. The smaller count is the
  // limit because `i` indexes the extent's group keys as well as the pairs: 3 groups with 2 pairs
  // draw groups 0 and 1.
  auto const run = [&](auto const& pairs) {
    unsigned int const n = extent.numberOfGroups() < pairs.size() ? extent.numberOfGroups() : pairs.size();
    for (unsigned int i = 0; i < n; ++i) {
      osg::ref_ptr<osg::Geometry> geometry =
          buildGeometry(extent, pairs[i].second(), choose(extent.getGroupSurfaceKey(i)));
      if (geometry) draw(geometry.get());
    }
  };
  if (auto const* triangles = dynamic_cast<OxTriPhysicalExtent const*>(&extent))
    run(triangles->surfKeyTriVecPairVector());
  else if (auto const* polygons = dynamic_cast<OxPolyPhysicalExtent const*>(&extent))
    run(polygons->surfKeyPolyVecPairVector());
}

}  // namespace

// The handle made here counts its own copies but has a deleter that does nothing, so the node's
// lifetime stays with the scene graph's reference count.
OxRenderShape::OxRenderShape(OxBasePhysicalExtent const* extent, SurfaceMap const& surfaces)
    : m_self(this, OxNullDeleter()) {
  if (extent == nullptr) {
    Ox::Print::instance().write(4, "OxRenderShape::OxRenderShape - passing NULL for PhysicalExtent.\n");
    return;
  }
  // The extent's own surfaces win over the map passed in, and the default colour catches labels
  // that neither knows. The result is a reference into one of these, so the maps must stay
  // unchanged while the groups are built.
  auto const choose = [&](std::string const& key) -> OxDataMap const& {
    OxXmlBasicType<std::string> const label(key);
    if (OxDataMap const* own = extent->surfaces().lookupPointer(label)) return *own;
    if (OxDataMap const* given = surfaces.lookupPointer(label)) return *given;
    return OxDataMap::defaultManipColor();
  };
  buildGroups(*extent, choose, [this](osg::Geometry* geometry) { addDrawable(geometry); });
}

// The handle is made anew for this node. Copying the source's would make it point at another node.
OxRenderShape::OxRenderShape(osg::Geode const& geode, osg::CopyOp const& copyOp)
    : osg::Geode(geode, copyOp), m_self(this, OxNullDeleter()) {}

// The handle goes first, so weak references to the node expire before its drawables are removed,
// provided nobody still holds a copy from getSharedPtr().
OxRenderShape::~OxRenderShape() {
  m_self.reset();
  removeDrawables(0, getNumDrawables());
}

OxRenderShape* OxRenderShape::newOxRenderShape(OxManipulatorLink const& link,
                                               OxBasePhysicalExtent const* extent,
                                               SurfaceMap const& surfaces) {
  if (link.deformable()) return new OxRenderDeformationShape(extent, surfaces);
  return new OxRenderShape(extent, surfaces);
}

// For a polygon mesh each call makes another mesh, so two results for the same extent are
// different objects.
boost::shared_ptr<OxTriPhysicalExtent const> OxRenderShape::triangleForm(OxBasePhysicalExtent const* extent) {
  if (auto const* triangles = dynamic_cast<OxTriPhysicalExtent const*>(extent))
    return triangles->triPhysicalExtent();
  if (auto const* polygons = dynamic_cast<OxPolyPhysicalExtent const*>(extent)) {
    boost::shared_ptr<OxTriPhysicalExtent> fan = boost::make_shared<OxTriPhysicalExtent>();
    polygons->triangulize(*fan);
    return fan;
  }
  return boost::shared_ptr<OxTriPhysicalExtent const>();
}

osg::ref_ptr<osg::Geode> OxRenderShape::createGeometry(OxBasePhysicalExtent const* extent) {
  if (extent == nullptr) return nullptr;
  // The kind is tested up front because buildGroups() silently skips other extents. Callers can
  // thus tell null (not a mesh) from an empty geode (a mesh that gave no geometry).
  if (dynamic_cast<OxTriPhysicalExtent const*>(extent) == nullptr &&
      dynamic_cast<OxPolyPhysicalExtent const*>(extent) == nullptr)
    return nullptr;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  buildGroups(
      *extent, [](std::string const&) -> OxDataMap const& { return OxDataMap::blueColor(); },
      [&geode](osg::Geometry* geometry) { geode->addDrawable(geometry); });
  return geode;
}

// The triangles need not be one of the extent's own groups, but their indices refer to its points,
// normals and raster points.
osg::ref_ptr<osg::Geometry> OxRenderShape::addGroup(OxTriPhysicalExtent const* extent,
                                                    OxTriPhysicalExtent::TriangleVector const& triangles,
                                                    OxDataMap const& surface) {
  if (extent == nullptr) return nullptr;
  return buildGeometry(*extent, triangles, surface);
}

unsigned int OxRenderShape::getAttributes() const { return m_attributes; }

void OxRenderShape::setAttribute(OxRenderTypes::Attributes attribute) { m_attributes |= attribute; }

void OxRenderShape::clearAttribute(OxRenderTypes::Attributes attribute) { m_attributes &= ~attribute; }

bool OxRenderShape::isAttributeSet(OxRenderTypes::Attributes attribute) const {
  return (m_attributes & attribute) != 0;
}

// The geometries hold their own copies of the vertices, so a later change to the extent does not
// show in a node of this class.
void OxRenderShape::update(OxBasePhysicalExtent*) {}

void OxRenderShape::updateAlpha(float) {}

// Holding the result does not keep the node alive. It does keep weak references made from it from
// expiring, so it should not be stored for longer than the node is known to live.
boost::shared_ptr<OxRenderShape> OxRenderShape::getSharedPtr() const { return m_self; }
