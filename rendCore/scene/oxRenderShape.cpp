#include "rendCore/scene/oxRenderShape.h"

#include <boost/make_shared.hpp>
#include <osg/Array>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "rendCore/scene/oxMaterialProperties.h"

namespace {

/// The number of groups both the group count and the group list have.
unsigned int drawnGroups(OxBasePhysicalExtent const& extent, OxTriPhysicalExtent const& triangles) {
  unsigned int const pairs = triangles.surfKeyTriVecPairVector().size();
  unsigned int const groups = extent.numberOfGroups();
  return groups < pairs ? groups : pairs;
}

}  // namespace

OxRenderShape::OxRenderShape(OxBasePhysicalExtent const* extent, SurfaceMap const& surfaces)
    : m_self(this, OxNullDeleter()) {
  if (extent == nullptr) {
    Ox::Print::instance().write(4, "OxRenderShape::OxRenderShape - passing NULL for PhysicalExtent.\n");
    return;
  }
  boost::shared_ptr<OxTriPhysicalExtent const> const mesh = triangleForm(extent);
  if (!mesh) return;
  OxTriPhysicalExtent::SurfKeyTriVecPairVector const& groups = mesh->surfKeyTriVecPairVector();
  unsigned int const n = drawnGroups(*extent, *mesh);
  for (unsigned int i = 0; i < n; ++i) {
    OxXmlBasicType<std::string> const label(mesh->getGroupSurfaceKey(i));
    OxDataMap const* surface = mesh->surfaces().lookupPointer(label);
    if (surface == nullptr) surface = surfaces.lookupPointer(label);
    if (surface == nullptr) surface = &OxDataMap::defaultManipColor();
    osg::ref_ptr<osg::Geometry> geometry = addGroup(mesh.get(), groups[i].second(), *surface);
    if (geometry) addDrawable(geometry.get());
  }
}

OxRenderShape::OxRenderShape(osg::Geode const& geode, osg::CopyOp const& copyOp)
    : osg::Geode(geode, copyOp), m_self(this, OxNullDeleter()) {}

OxRenderShape::~OxRenderShape() {
  m_self.reset();
  removeDrawables(0, getNumDrawables());
}

OxRenderShape* OxRenderShape::newOxRenderShape(OxManipulatorLink const&, OxBasePhysicalExtent const* extent,
                                               SurfaceMap const& surfaces) {
  return new OxRenderShape(extent, surfaces);
}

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
  boost::shared_ptr<OxTriPhysicalExtent const> const mesh = triangleForm(extent);
  if (!mesh) return nullptr;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  unsigned int const n = drawnGroups(*extent, *mesh);
  for (unsigned int i = 0; i < n; ++i) {
    osg::ref_ptr<osg::Geometry> geometry =
        addGroup(mesh.get(), mesh->surfKeyTriVecPairVector()[i].second(), OxDataMap::blueColor());
    if (geometry) geode->addDrawable(geometry.get());
  }
  return geode;
}

osg::ref_ptr<osg::Geometry> OxRenderShape::addGroup(OxTriPhysicalExtent const* extent,
                                                    OxTriPhysicalExtent::TriangleVector const& triangles,
                                                    OxDataMap const& surface) {
  if (extent == nullptr) return nullptr;
  OxXmlVectorVector const& points = extent->points();
  OxXmlVectorVector const& normals = extent->normals();
  OxBasePhysicalExtent::RasterMapPoints const& rasterPoints = extent->rasterMapPoints();
  bool const textured = rasterPoints.size() != 0;
  unsigned int const m = triangles.size();

  osg::ref_ptr<osg::Vec3Array> positions = new osg::Vec3Array(3 * m);
  osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * m);
  osg::ref_ptr<osg::Vec2Array> coordinates = textured ? new osg::Vec2Array(3 * m) : nullptr;
  for (unsigned int t = 0; t < m; ++t) {
    OxTriangle const& triangle = triangles[t];
    for (unsigned int k = 0; k < 3; ++k) {
      unsigned int const p = triangle.pointIndex(k);
      unsigned int const n = triangle.normalIndex(k);
      unsigned int const r = textured ? triangle.rasterMapIndex(k) : 0;
      if (p >= points.size() || n >= normals.size() || (textured && r >= rasterPoints.size())) {
        Ox::Print::instance().write(4,
                                    "OxRenderShape::addGroup - triangle %u indexes past the mesh's points, "
                                    "normals or raster points.\n",
                                    t);
        return nullptr;
      }
      OxVector const& position = points[p];
      OxVector const& normal = normals[n];
      (*positions)[3 * t + k].set(static_cast<float>(position.x), static_cast<float>(position.y),
                                  static_cast<float>(position.z));
      (*vertexNormals)[3 * t + k].set(static_cast<float>(normal.x), static_cast<float>(normal.y),
                                      static_cast<float>(normal.z));
      if (textured)
        (*coordinates)[3 * t + k].set(static_cast<float>(rasterPoints[r].x()),
                                      static_cast<float>(rasterPoints[r].y()));
    }
  }

  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(positions.get());
  geometry->setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);
  if (textured) geometry->setTexCoordArray(0, coordinates.get());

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
  geometry->addPrimitiveSet(
      new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, static_cast<GLsizei>(3 * m)));
  return geometry;
}

unsigned int OxRenderShape::getAttributes() const { return m_attributes; }

void OxRenderShape::setAttribute(OxRenderTypes::Attributes attribute) { m_attributes |= attribute; }

void OxRenderShape::clearAttribute(OxRenderTypes::Attributes attribute) { m_attributes &= ~attribute; }

bool OxRenderShape::isAttributeSet(OxRenderTypes::Attributes attribute) const {
  return (m_attributes & attribute) != 0;
}

void OxRenderShape::update(OxBasePhysicalExtent*) {}

void OxRenderShape::updateAlpha(float) {}

boost::shared_ptr<OxRenderShape> OxRenderShape::getSharedPtr() const { return m_self; }
