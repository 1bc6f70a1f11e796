/*
 * Checks how OxRenderShape turns a mesh into drawables, one geometry per listed triangle group,
 * and where each geometry gets its colour. A label is looked up in the mesh's own surfaces, then
 * in the map passed to the constructor, and falls back to the default manipulator colour. The
 * tests build a small mesh, make the node and read back its arrays and state. They also cover
 * refused input, the attribute bits and the node's handle to itself.
 */
#include <gtest/gtest.h>

#include <osg/Material>
#include <osg/StateSet>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxDataMap.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxRenderShape.h"
#include "tests/rendCore/oxRendCoreTestMeshes.h"

namespace {

// Sets red alone. The tests below rely on green and blue then coming out as 0 and alpha as 1.
OxDataMap diffuseRed(double red) {
  OxDataMap surface;
  surface.add("oxDiffuseRed", red);
  return surface;
}

// Gives null if the drawable is not a geometry.
osg::Geometry const* geometryOf(osg::Geode const& geode, unsigned int i) {
  return dynamic_cast<osg::Geometry const*>(geode.getDrawable(i));
}

// Reads entry 0, which stands for the whole geometry because the colour is bound overall.
osg::Vec4 colourOf(osg::Geometry const* geometry) {
  return (*static_cast<osg::Vec4Array const*>(geometry->getColorArray()))[0];
}

}  // namespace

TEST(OxRenderShape, BuildsOneGeometryPerGroupWithUnsharedVertices) {
  // Two groups, of two triangles and of one. The surface map below names surface0 alone, so the
  // second group has to fall back.
  OxTriPhysicalExtent const mesh = oxSquareMesh({2, 1}, false);
  OxRenderShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("surface0"), diffuseRed(0.5));
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, surfaces);
  ASSERT_EQ(node->getNumDrawables(), 2u);

  osg::Geometry const* first = geometryOf(*node, 0);
  ASSERT_NE(first, nullptr);
  auto const* positions = static_cast<osg::Vec3Array const*>(first->getVertexArray());
  // 2 triangles times 3 corners give 6 entries. Corners are written out per triangle, so the draw
  // call can run from 0 to 5 without an index list.
  ASSERT_EQ(positions->size(), 6u);
  EXPECT_EQ((*positions)[1], osg::Vec3(1, 0, 0));
  EXPECT_EQ((*positions)[5], osg::Vec3(0, 1, 0));
  auto const* normals = static_cast<osg::Vec3Array const*>(first->getNormalArray());
  ASSERT_EQ(normals->size(), 6u);
  EXPECT_EQ(first->getNormalBinding(), osg::Geometry::BIND_PER_VERTEX);
  EXPECT_EQ((*normals)[4], osg::Vec3(0, 0, 1));
  EXPECT_EQ(first->getTexCoordArray(0), nullptr);
  ASSERT_EQ(first->getNumPrimitiveSets(), 1u);
  auto const* draw = dynamic_cast<osg::DrawArrays const*>(first->getPrimitiveSet(0));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->getMode(), static_cast<GLenum>(GL_TRIANGLES));
  EXPECT_EQ(draw->getFirst(), 0);
  EXPECT_EQ(draw->getCount(), 6);
  EXPECT_EQ(first->getColorBinding(), osg::Geometry::BIND_OVERALL);
  EXPECT_EQ(colourOf(first), osg::Vec4(0.5f, 0, 0, 1));
  ASSERT_NE(first->getStateSet(), nullptr);
  EXPECT_NE(first->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL), nullptr);

  // A label in neither map takes the default manipulator colour.
  osg::Geometry const* second = geometryOf(*node, 1);
  osg::Vec4f defaultColour;
  OxMaterialProperties fallback;
  fallback.load(OxDataMap::defaultManipColor());
  fallback.getDiffuseColor(defaultColour);
  EXPECT_EQ(colourOf(second), defaultColour);
  // Separate state sets keep one group's material from colouring the other.
  EXPECT_NE(second->getStateSet(), first->getStateSet());
}

TEST(OxRenderShape, TheMeshsOwnSurfaceWins) {
  OxTriPhysicalExtent mesh = oxSquareMesh({1}, false);
  OxShape::SurfaceMap own;
  own.add(OxXmlBasicType<std::string>("surface0"), diffuseRed(0.25));
  mesh.setSurfaces(own);
  OxRenderShape::SurfaceMap manipulator;
  // The same label stands in both maps with different reds, so the drawn value, 0.25 or 0.75,
  // tells which map was used. Both are exact in float, which makes the equality test sound.
  manipulator.add(OxXmlBasicType<std::string>("surface0"), diffuseRed(0.75));
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, manipulator);
  ASSERT_EQ(node->getNumDrawables(), 1u);
  EXPECT_EQ(colourOf(geometryOf(*node, 0)), osg::Vec4(0.25f, 0, 0, 1));
}

// A primitive's mesh carries the shape's surfaces: surfaces named after the
// mesh was built are drawn, not the ones it was built with.
TEST(OxRenderShape, APrimitiveDrawsTheSurfacesSetAfterItsMeshWasBuilt) {
  OxSphere sphere;
  sphere.setRadius(0.5);
  // Asking for the extent here builds the mesh before any surface is set; moved below setSurfaces,
  // this call would no longer test the late change.
  ASSERT_NE(sphere.physicalExtent(), nullptr);
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("metal"), diffuseRed(0.25));
  sphere.setSurfaces(surfaces);
  sphere.setSurfaceProperty("metal");
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(sphere.physicalExtent(), OxRenderShape::SurfaceMap());
  ASSERT_EQ(node->getNumDrawables(), 1u);
  EXPECT_EQ(colourOf(geometryOf(*node, 0)), osg::Vec4(0.25f, 0, 0, 1));

  // Changes the value under a label already in use. A new node made from the sphere's extent must
  // show 0.5, not the 0.25 seen before.
  ASSERT_TRUE(sphere.setSurfaceProperties("metal", diffuseRed(0.5)));
  node = new OxRenderShape(sphere.physicalExtent(), OxRenderShape::SurfaceMap());
  ASSERT_EQ(node->getNumDrawables(), 1u);
  EXPECT_EQ(colourOf(geometryOf(*node, 0)), osg::Vec4(0.5f, 0, 0, 1));
}

TEST(OxRenderShape, DrawsOnlyTheListedGroups) {
  OxOvercountedMesh const mesh(oxSquareMesh({1, 2}, false));
  // The mesh reports 4 groups but lists 2. Both ways of building must follow the list, since a
  // loop up to the reported count would run past it.
  ASSERT_EQ(mesh.numberOfGroups(), 4u);
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, OxRenderShape::SurfaceMap());
  EXPECT_EQ(node->getNumDrawables(), 2u);
  osg::ref_ptr<osg::Geode> blue = OxRenderShape::createGeometry(&mesh);
  ASSERT_TRUE(blue.valid());
  EXPECT_EQ(blue->getNumDrawables(), 2u);
}

TEST(OxRenderShape, TexturedMeshesCarryTextureCoordinates) {
  OxTriPhysicalExtent const mesh = oxSquareMesh({2}, true);
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, OxRenderShape::SurfaceMap());
  auto const* coordinates = static_cast<osg::Vec2Array const*>(geometryOf(*node, 0)->getTexCoordArray(0));
  ASSERT_NE(coordinates, nullptr);
  ASSERT_EQ(coordinates->size(), 6u);
  // Coordinates run parallel to the vertices: entry 2 is the last corner of triangle 0, and entry
  // 5 = 3 * 1 + 2 is the last corner of triangle 1.
  EXPECT_EQ((*coordinates)[2], osg::Vec2(0.5f, 0.25f));
  EXPECT_EQ((*coordinates)[5], osg::Vec2(0.0f, 0.25f));

  osg::ref_ptr<osg::Geode> blue = OxRenderShape::createGeometry(&mesh);
  ASSERT_EQ(blue->getNumDrawables(), 1u);
  osg::Geometry const* geometry = geometryOf(*blue, 0);
  EXPECT_NE(geometry->getTexCoordArray(0), nullptr);
  osg::Vec4f blueColour;
  OxMaterialProperties blueMaterial;
  blueMaterial.load(OxDataMap::blueColor());
  blueMaterial.getDiffuseColor(blueColour);
  EXPECT_EQ(colourOf(geometry), blueColour);
  // createGeometry keeps the texture coordinates but attaches no texture, and its colour is the
  // fixed blue.
  EXPECT_EQ(geometry->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE), nullptr);
}

TEST(OxRenderShape, ANullExtentGivesAnEmptyNode) {
  Ox::PrintCapture capture;
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(nullptr, OxRenderShape::SurfaceMap());
  EXPECT_EQ(node->getNumDrawables(), 0u);
  EXPECT_EQ(capture.text(), "OxRenderShape::OxRenderShape - passing NULL for PhysicalExtent.\n");
  EXPECT_EQ(capture.lastType(), 4);
  // The static builders answer a null extent with a null pointer, while the constructor reports it
  // and leaves an empty node. The captured text was read before these calls, so it covers the
  // constructor alone.
  EXPECT_FALSE(OxRenderShape::createGeometry(nullptr).valid());
  EXPECT_FALSE(OxRenderShape::addGroup(nullptr, OxTriPhysicalExtent::TriangleVector(), OxDataMap()).valid());
}

TEST(OxRenderShape, ATriangleIndexingPastTheListsIsRefused) {
  OxTriPhysicalExtent const mesh = oxSquareMesh({1}, false);
  OxTriPhysicalExtent::TriangleVector triangles;
  OxTriangle triangle;
  // Point 9 lies past the mesh's points while the normal indices are valid, so one bad index is
  // enough. The whole group is refused, not just the triangle.
  triangle.setPointIndices(0, 1, 9);
  triangle.setNormalIndices(0, 0, 0);
  triangles.pushBack(triangle);
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxRenderShape::addGroup(&mesh, triangles, OxDataMap()).valid());
  EXPECT_EQ(
      capture.text(),
      "OxRenderShape::addGroup - triangle 0 indexes past the mesh's points, normals or raster points.\n");
}

TEST(OxRenderShape, AttributesAndTheSelfHandle) {
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(nullptr, OxRenderShape::SurfaceMap());
  EXPECT_EQ(node->getAttributes(), 0u);
  node->setAttribute(OxRenderTypes::SELECTED);
  // The mask is 2 | 1 = 3 and just bit 2 is set, so one matching bit is enough; not all of them
  // are required.
  EXPECT_TRUE(node->isAttributeSet(
      static_cast<OxRenderTypes::Attributes>(OxRenderTypes::SELECTED | OxRenderTypes::DEFORMABLE)));
  EXPECT_FALSE(node->isAttributeSet(OxRenderTypes::DEFORMABLE));
  node->clearAttribute(OxRenderTypes::SELECTED);
  EXPECT_EQ(node->getAttributes(), 0u);

  // The returned shared pointer is a temporary. The weak pointer can still be locked afterwards
  // because the node holds a shared pointer to itself.
  boost::weak_ptr<osg::Node> weak = node->getSharedPtr();
  EXPECT_EQ(weak.lock().get(), node.get());
  // Dropping the last ref_ptr must destroy the node. If its own handle kept it alive, the weak
  // pointer would not expire.
  node = nullptr;
  EXPECT_TRUE(weak.expired());
}

TEST(OxRenderShape, CopiesAGeode) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(new osg::Geometry);
  // The shallow copy shares the drawable, but the handle must be the copy's own and point to the
  // copy, not to the source.
  osg::ref_ptr<OxRenderShape> copy = new OxRenderShape(*geode, osg::CopyOp::SHALLOW_COPY);
  ASSERT_EQ(copy->getNumDrawables(), 1u);
  EXPECT_EQ(copy->getDrawable(0), geode->getDrawable(0));
  EXPECT_EQ(copy->getAttributes(), 0u);
  EXPECT_EQ(copy->getSharedPtr().get(), copy.get());
}

// A polygon mesh is drawn as fans around each polygon's first corner.
TEST(OxRenderShape, PolygonsAreDrawnAsFans) {
  OxXmlVectorVector points;
  // Point k is (k, k * k, 0), so each position reveals its index: (3, 9, 0) can only be point 3.
  for (int k = 0; k < 5; ++k) points.pushBack(OxVector(k, k * k, 0));
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(0, 0, 1));
  OxPolygonWithKey pentagon;
  for (unsigned int k = 0; k < 5; ++k) {
    pentagon.addPointIndex(k);
    pentagon.addNormalIndex(0);
  }
  pentagon.setSurfaceKey("surface0");
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  polygons.pushBack(pentagon);
  OxPolyPhysicalExtent mesh;
  mesh.setPoints(points);
  ASSERT_TRUE(mesh.setNormalsAndPolygons(normals, polygons));
  OxRenderShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("surface0"), diffuseRed(0.5));
  osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, surfaces);
  ASSERT_EQ(node->getNumDrawables(), 1u);
  auto const* positions = static_cast<osg::Vec3Array const*>(geometryOf(*node, 0)->getVertexArray());
  // Five corners make 5 - 2 = 3 fan triangles, hence 9 vertices.
  ASSERT_EQ(positions->size(), 9u);
  unsigned int const fan[9] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
  for (unsigned int v = 0; v < 9; ++v) EXPECT_EQ((*positions)[v], osg::Vec3(fan[v], fan[v] * fan[v], 0)) << v;
  EXPECT_EQ(colourOf(geometryOf(*node, 0)), osg::Vec4(0.5f, 0, 0, 1));
}
