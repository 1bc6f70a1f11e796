/*
 * These tests build a deformable render node from small square meshes, change the mesh and pass it
 * to update, then read the node's vertex arrays to see what was written. Modified facets are
 * copied into the existing drawables, while facets made by a cut get further drawables behind
 * those of the mesh. The helpers supply the meshes, the facet lists and the cut groups. The last
 * tests cover transparency and the camera that draws markings into a texture.
 */
#include <gtest/gtest.h>

#include <osg/BlendFunc>
#include <osg/Material>
#include <osg/TextureRectangle>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxRenderDeformationShape.h"
#include "tests/rendCore/oxRendCoreTestMeshes.h"

namespace {

// The index must be below getNumDrawables, and asGeometry gives null for a drawable that is no
// geometry.
osg::Geometry* geometryOf(osg::Geode& geode, unsigned int i) { return geode.getDrawable(i)->asGeometry(); }

// The static cast is unchecked, so it holds only for geometries whose vertices are an
// osg::Vec3Array.
osg::Vec3Array* verticesOf(osg::Geode& geode, unsigned int i) {
  return static_cast<osg::Vec3Array*>(geometryOf(geode, i)->getVertexArray());
}

// Each pair is a group index followed by a facet index within that group, so {1, 1} names the
// second facet of the second group.
OxBasePhysicalExtent::FacetPairVector facets(std::vector<std::pair<unsigned int, unsigned int>> const& list) {
  OxBasePhysicalExtent::FacetPairVector result;
  for (auto const& entry : list)
    result.pushBack(OxBasePhysicalExtent::FacetPair(OxXmlBasicType<unsigned>(entry.first),
                                                    OxXmlBasicType<unsigned>(entry.second)));
  return result;
}

/// The square mesh of `groups` as a cutting extent.
void makeCutting(OxCuttingPhysicalExtent& cutting, std::vector<unsigned int> const& groups) {
  // The mesh's points, normals and groups are copied over one by one, and then the cut gets its
  // own three points at z = 1 and one normal. The cut's facets index these separate lists, not the
  // mesh's.
  OxTriPhysicalExtent const mesh = oxSquareMesh(groups, false);
  cutting.setPoints(mesh.points());
  cutting.setNormalsAndTriangles(mesh.normals(), mesh.surfKeyTriVecPairVector());
  OxXmlVectorVector points;
  points.pushBack(OxVector(0, 0, 1));
  points.pushBack(OxVector(1, 0, 1));
  points.pushBack(OxVector(0, 1, 1));
  cutting.setNewPointsForNewFacetAfterCut(points);
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(0, 1, 0));
  cutting.setNormalsForNewFacetAfterCut(normals);
}

/// New-facet groups of the given triangle counts over the cut's points.
void setCuts(OxCuttingPhysicalExtent& cutting, std::vector<unsigned int> const& counts) {
  // Each triangle uses the same three points and the same normal, so groups differ in nothing but
  // their facet count. Counts {3, 2} give two groups with three and two identical triangles.
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
  for (unsigned int count : counts) {
    OxTriPhysicalExtent::TriangleVector triangles;
    for (unsigned int t = 0; t < count; ++t) {
      OxTriangle triangle;
      triangle.setPointIndices(0, 1, 2);
      triangle.setNormalIndices(0, 0, 0);
      triangles.pushBack(triangle);
    }
    groups.pushBack(OxTriPhysicalExtent::SurfKeyTriVecPair(OxXmlBasicType<std::string>("cut"), triangles));
  }
  cutting.setNewFacetAfterCut(groups);
}

// Corners are not shared between facets, so the result is three times the facet count: 4 facets
// give 12 vertices.
unsigned int cutVertexCount(osg::Geode& geode, unsigned int drawable) {
  return verticesOf(geode, drawable)->size();
}

}  // namespace

TEST(OxRenderDeformationShape, DrawsFromBufferObjectsAndIsMarkedDeformable) {
  OxTriPhysicalExtent const mesh = oxSquareMesh({2, 1}, true);
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  EXPECT_TRUE(node->isAttributeSet(OxRenderTypes::DEFORMABLE));
  ASSERT_EQ(node->getNumDrawables(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_FALSE(geometryOf(*node, i)->getUseDisplayList());
    EXPECT_TRUE(geometryOf(*node, i)->getUseVertexBufferObjects());
  }
}

TEST(OxRenderDeformationShape, CopiesModifiedFacetsAndDirtiesEveryGeometryWritten) {
  OxTriPhysicalExtent mesh = oxSquareMesh({2, 2}, true);
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  // OSG raises an array's modified count when it is marked dirty, so a higher count later shows
  // that the array will be uploaded again.
  unsigned int const before0 = verticesOf(*node, 0)->getModifiedCount();
  unsigned int const before1 = verticesOf(*node, 1)->getModifiedCount();

  // No modified facet: nothing written, the list is not consumed.
  node->update(&mesh);
  EXPECT_EQ(verticesOf(*node, 0)->getModifiedCount(), before0);
  EXPECT_FALSE(mesh.modIsCleanedUp());

  OxXmlVectorVector points = mesh.points();
  // Point 2 is a corner of facets in both groups, so moving it must show up in each group whose
  // facet is listed as modified.
  points[2] = OxVector(2, 3, 0.5);
  mesh.setPoints(points);
  // More normals than the facets use: a point's index must not pick one.
  OxXmlVectorVector normals = mesh.normals();
  normals.pushBack(OxVector(1, 0, 0));
  normals.pushBack(OxVector(0, 1, 0));
  normals.pushBack(OxVector(0, 0, -1));
  mesh.setNormals(normals);
  // Facet f of a group occupies vertices 3f to 3f + 2 of its drawable. {0, 0} therefore rewrites
  // vertices 0 to 2 of drawable 0, and {1, 1} rewrites vertices 3 to 5 of drawable 1. Vertex 5 of
  // drawable 0 belongs to facet 1 and keeps its old place.
  mesh.setModifiedFacetIndices(facets({{0, 0}, {1, 1}}));
  node->update(&mesh);
  auto const* normals0 = static_cast<osg::Vec3Array const*>(geometryOf(*node, 0)->getNormalArray());
  for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ((*normals0)[k], osg::Vec3(0, 0, 1)) << "vertex " << k;
  EXPECT_EQ((*verticesOf(*node, 0))[2], osg::Vec3(2, 3, 0.5f));
  EXPECT_EQ((*verticesOf(*node, 0))[5], osg::Vec3(0, 1, 0)) << "facet 1 of group 0 was not modified";
  EXPECT_EQ((*verticesOf(*node, 1))[4], osg::Vec3(2, 3, 0.5f));
  // Both groups' arrays reach the buffer objects, not only the last group's.
  EXPECT_GT(verticesOf(*node, 0)->getModifiedCount(), before0);
  EXPECT_GT(verticesOf(*node, 1)->getModifiedCount(), before1);
  EXPECT_GT(geometryOf(*node, 0)->getNormalArray()->getModifiedCount(), 0u);
  EXPECT_GT(geometryOf(*node, 0)->getTexCoordArray(0)->getModifiedCount(), 0u);
  // Once the facets have been copied the list counts as consumed, which is why the mesh is not
  // const in this test.
  EXPECT_TRUE(mesh.modIsCleanedUp());
}

TEST(OxRenderDeformationShape, FacetsPastTheGeometryEndThePassWithAMessage) {
  struct Case {
    char const* name;
    std::vector<std::pair<unsigned int, unsigned int>> list;
  };
  // The mesh has one group of two facets, so facet 7 of group 0 and group 5 both lie outside it.
  for (Case const& c : {Case{"facet past its group", {{0, 7}}}, Case{"group past the geode", {{5, 0}}}}) {
    SCOPED_TRACE(c.name);
    OxTriPhysicalExtent mesh = oxSquareMesh({2}, false);
    osg::ref_ptr<OxRenderDeformationShape> node =
        new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
    mesh.setModifiedFacetIndices(facets(c.list));
    Ox::PrintCapture capture;
    node->update(&mesh);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_NE(capture.text().find("OxRenderDeformationShape::update - "), std::string::npos);
    // A pass that was broken off leaves the list unconsumed and the arrays at their size, here two
    // facets of three vertices.
    EXPECT_FALSE(mesh.modIsCleanedUp());
    EXPECT_EQ(verticesOf(*node, 0)->size(), 6u);
  }
}

TEST(OxRenderDeformationShape, CutGroupsGrowRedAndRedrawOnlyWhenTheirCountChanges) {
  OxCuttingPhysicalExtent cutting;
  makeCutting(cutting, {2});
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&cutting, OxRenderShape::SurfaceMap());
  // Drawable 0 holds the mesh's single group, so cut group i is found in drawable i + 1 throughout
  // this test.
  ASSERT_EQ(node->getNumDrawables(), 1u);

  setCuts(cutting, {4});
  node->update(&cutting);
  ASSERT_EQ(node->getNumDrawables(), 2u);
  EXPECT_EQ(cutVertexCount(*node, 1), 12u);
  osg::Geometry* cut = geometryOf(*node, 1);
  OxMaterialProperties red;
  red.load(OxDataMap::redColor());
  osg::Vec4f diffuse;
  red.getDiffuseColor(diffuse);
  // The expected colour is worked out through OxMaterialProperties from the same red data instead
  // of being written as numbers.
  EXPECT_EQ((*static_cast<osg::Vec4Array*>(cut->getColorArray()))[0], diffuse);
  EXPECT_NE(cut->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL), nullptr);
  EXPECT_FALSE(cut->getUseDisplayList());
  EXPECT_EQ((*verticesOf(*node, 1))[1], osg::Vec3(1, 0, 1));

  // Going from 4 to 6 facets must refill the same drawable: 18 vertices, and still one primitive
  // set, because a second one would draw the old facets again.
  setCuts(cutting, {6});
  node->update(&cutting);
  ASSERT_EQ(node->getNumDrawables(), 2u);
  EXPECT_EQ(cutVertexCount(*node, 1), 18u);
  EXPECT_EQ(geometryOf(*node, 1)->getNumPrimitiveSets(), 1u);

  // The array's address serves as the mark of a rebuild: it stays the same when the counts have
  // not changed.
  osg::Array const* arrays = geometryOf(*node, 1)->getVertexArray();
  node->update(&cutting);
  EXPECT_EQ(geometryOf(*node, 1)->getVertexArray(), arrays) << "an unchanged cut is not rebuilt";

  // A change in an earlier group is drawn though the last group's count
  // stays the same.
  setCuts(cutting, {6, 2});
  node->update(&cutting);
  ASSERT_EQ(node->getNumDrawables(), 3u);
  // Group 0 shrinks from 6 facets to 3 while group 1 stays at 2, so comparing the last group's
  // count alone would miss the change. The drawables then hold 9 and 6 vertices.
  setCuts(cutting, {3, 2});
  node->update(&cutting);
  EXPECT_EQ(cutVertexCount(*node, 1), 9u);
  EXPECT_EQ(cutVertexCount(*node, 2), 6u);
  EXPECT_EQ(node->cutFacetCount(0), 3u);
  EXPECT_EQ(node->cutFacetCount(1), 2u);
}

TEST(OxRenderDeformationShape, AnEmptyEarlierCutGroupKeepsItsPlace) {
  OxCuttingPhysicalExtent cutting;
  makeCutting(cutting, {2});
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&cutting, OxRenderShape::SurfaceMap());
  setCuts(cutting, {0, 4});
  Ox::PrintCapture capture;
  node->update(&cutting);
  EXPECT_EQ(capture.text(), "OxRenderDeformationShape::addCuttingGroup - no triangles to add\n");
  ASSERT_EQ(node->getNumDrawables(), 3u);
  // The empty group still takes drawable 1, with no vertices, so that the later group stays at
  // drawable 2. Without this placeholder the positions would shift once group 0 receives facets.
  EXPECT_EQ(cutVertexCount(*node, 1), 0u);
  EXPECT_EQ(cutVertexCount(*node, 2), 12u);

  // The earlier group's facets land in its own drawable, not the later one's.
  setCuts(cutting, {1, 4});
  node->update(&cutting);
  EXPECT_EQ(cutVertexCount(*node, 1), 3u);
  EXPECT_EQ(cutVertexCount(*node, 2), 12u);
}

TEST(OxRenderDeformationShape, UpdateAlphaReplacesTheStateSetWithABlendedOne) {
  OxTriPhysicalExtent const mesh = oxSquareMesh({1}, false);
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  node->updateAlpha(0.3f);
  // A plain pointer, used after the second updateAlpha for comparing addresses and no longer
  // dereferenced, since the replaced state set may have been freed by then.
  osg::StateSet* first = node->getStateSet();
  ASSERT_NE(first, nullptr);
  auto const* material =
      dynamic_cast<osg::Material const*>(first->getAttribute(osg::StateAttribute::MATERIAL));
  ASSERT_NE(material, nullptr);
  EXPECT_FLOAT_EQ(material->getDiffuse(osg::Material::FRONT).a(), 0.3f);
  EXPECT_FLOAT_EQ(material->getDiffuse(osg::Material::BACK).a(), 0.3f);
  EXPECT_FLOAT_EQ(material->getShininess(osg::Material::BACK), 5.0f);
  auto const* blend =
      dynamic_cast<osg::BlendFunc const*>(first->getAttribute(osg::StateAttribute::BLENDFUNC));
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->getSource(), static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(blend->getDestination(), static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  // Blended surfaces mix with what is already in the frame buffer, so OSG's transparent bin draws
  // them after the opaque ones.
  EXPECT_EQ(first->getRenderingHint(), static_cast<int>(osg::StateSet::TRANSPARENT_BIN));
  node->updateAlpha(0.6f);
  EXPECT_NE(node->getStateSet(), first);
}

TEST(OxRenderDeformationShape, MarkingNeedsATwoDimensionalTexture) {
  OxTriPhysicalExtent const mesh = oxSquareMesh({1}, true);
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  osg::ref_ptr<osg::Group> parent = new osg::Group;
  // A TextureRectangle is an osg::Texture but not an osg::Texture2D, so it can be passed in and is
  // then refused: the result is null and the parent gets no child.
  osg::ref_ptr<osg::TextureRectangle> rectangle = new osg::TextureRectangle;
  Ox::PrintCapture capture;
  EXPECT_EQ(node->createTextureMarkingRenderer(rectangle.get(), parent.get(), &mesh), nullptr);
  EXPECT_EQ(capture.text(), "Bad texture for marking.\n");
  EXPECT_EQ(parent->getNumChildren(), 0u);

  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
  osg::ref_ptr<osg::Image> image = new osg::Image;
  // The sides differ so that swapping width and height would show. Both the camera's viewport and
  // the new texture's image must follow the 8 by 4 given here.
  image->allocateImage(8, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
  texture->setImage(image.get());
  osg::ref_ptr<osg::Texture2D> marking =
      node->createTextureMarkingRenderer(texture.get(), parent.get(), &mesh);
  ASSERT_NE(marking, nullptr);
  EXPECT_NE(marking.get(), texture.get());
  ASSERT_EQ(parent->getNumChildren(), 1u);
  auto const* camera = dynamic_cast<osg::Camera const*>(parent->getChild(0));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->getViewport()->width(), 8);
  EXPECT_EQ(camera->getViewport()->height(), 4);
  // PRE_RENDER makes the camera draw before the main scene, so that the marking texture is filled
  // by the time the scene uses it.
  EXPECT_EQ(camera->getRenderOrder(), osg::Camera::PRE_RENDER);
  EXPECT_EQ(marking->getImage()->s(), 8);
}
