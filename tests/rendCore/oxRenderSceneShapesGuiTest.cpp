// Deformed and cut meshes and ray-cast grid volumes drawn into a real GL
// window, judged by image statistics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <osg/Material>
#include <string>

#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderDeformationShape.h"
#include "rendCore/scene/oxRenderGridPhysicalExtent.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/window/oxRenderWindow.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"
#include "tests/rendCore/oxRendCoreTestMeshes.h"
#include "tests/support/oxImageStatistics.h"
#include "visualization/oxColor.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// A small image keeps the frames quick. The pixel thresholds and the centre column, 80, depend on
// this size.
unsigned int const theWidth = 160;
unsigned int const theHeight = 120;

// A hidden window with a fixed camera and a black background. A test hands its node to show(),
// fetches an image with frame() and judges it by statistics() or dominant(). The camera looks
// along -z with y up, so a larger x lies further to the right in the image.
class OxRenderSceneShapesGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.setWindowSize(theWidth, theHeight);
    m_window.setHideWindow(true);
    OxVisualizationParameters parameters;
    // Eye and target share x = 0.5 and y = 0.5, so a shape centred there appears in the middle of
    // the image.
    parameters.setPovParameters(
        OxPovParameters(OxVector(0.5, 0.5, 10), OxVector(0.5, 0.5, 0), 0.5, OxVector(0, 1, 0)));
    m_window.setVisualizationParameters(parameters);
    // statistics() counts what differs from black, so the background must be exactly black.
    m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  }

  // Wraps the node in a group for the window. A failed assertion leaves this helper only, and the
  // test goes on.
  void show(osg::Node* node) {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    group->addChild(node);
    ASSERT_TRUE(m_window.setNode(group));
  }

  OxImage frame() {
    OxImage image;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
    return image;
  }

  static OxImageStatistics statistics(OxImage const& image) {
    return OxImageStatistics::of(image.multibytePointer(), image.imageWidth(), image.imageHeight(), 3,
                                 {0, 0, 0}, 8);
  }

  /// Pixels of one dominant channel (> 120 while the others stay < 60).
  static unsigned int dominant(OxImage const& image, unsigned int channel, unsigned int minX,
                               unsigned int maxX) {
    // Columns run from minX up to but not including maxX, so [0, 80) and [80, 160) do not overlap.
    // For channel 0 a pixel (130, 59, 0) counts, while the yellow (200, 200, 0) counts for no
    // channel.
    unsigned int count = 0;
    for (unsigned int y = 0; y < image.imageHeight(); ++y)
      for (unsigned int x = minX; x < maxX; ++x) {
        bool strong = image.multibyteValue(x, y, channel) > 120;
        for (unsigned int c = 0; c < 3; ++c)
          if (c != channel && image.multibyteValue(x, y, c) >= 60) strong = false;
        if (strong) ++count;
      }
    return count;
  }

  OxSGWindow m_window;
};

// Pairs of group and facet index, all in group 0: allFacets(2) lists (0, 0) and (0, 1). A mesh
// with several groups would be covered only in part.
OxBasePhysicalExtent::FacetPairVector allFacets(unsigned int count) {
  OxBasePhysicalExtent::FacetPairVector result;
  for (unsigned int f = 0; f < count; ++f)
    result.pushBack(
        OxBasePhysicalExtent::FacetPair(OxXmlBasicType<unsigned>(0), OxXmlBasicType<unsigned>(f)));
  return result;
}

// Uses three consecutive points, so oneTriangle(3) takes points 3, 4 and 5. All corners share
// normal 0, which the mesh must therefore have.
OxTriPhysicalExtent::TriangleVector oneTriangle(unsigned int first) {
  OxTriangle triangle;
  triangle.setPointIndices(first, first + 1, first + 2);
  triangle.setNormalIndices(0, 0, 0);
  OxTriPhysicalExtent::TriangleVector triangles;
  triangles.pushBack(triangle);
  return triangles;
}

}  // namespace

// Moves the points of a mesh that is already on screen and expects the existing node to follow
// after update(), without being built again.
TEST_F(OxRenderSceneShapesGui, ADeformedMeshMovesOnScreen) {
  OxTriPhysicalExtent mesh = oxSquareMesh({2}, false);
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  show(node.get());
  OxImageStatistics const before = statistics(frame());
  // Makes sure that the square is visible at all; two empty images would satisfy the size
  // comparison below.
  ASSERT_GT(before.differingCount, 100u);

  OxXmlVectorVector points = mesh.points();
  for (unsigned int k = 0; k < points.size(); ++k) points[k] = points[k] + OxVector(1, 0, 0);
  mesh.setPoints(points);
  // Both triangles are listed as modified before update() is called, so the whole square is
  // expected to move.
  mesh.setModifiedFacetIndices(allFacets(2));
  node->update(&mesh);
  OxImageStatistics const after = statistics(frame());
  // A shift parallel to the image plane keeps the size, so the number of covered pixels may change
  // only slightly.
  EXPECT_NEAR(static_cast<double>(after.differingCount), static_cast<double>(before.differingCount),
              0.1 * before.differingCount);
  // One unit in x moves the square to the right; 15 pixels is a lower limit, not the exact
  // distance.
  EXPECT_GT(after.centroidX, before.centroidX + 15.0);
}

TEST_F(OxRenderSceneShapesGui, ACutInAnEarlierGroupIsDrawnRed) {
  // Takes over the points and triangles of the plain square and adds the cut facets separately.
  OxCuttingPhysicalExtent cutting;
  OxTriPhysicalExtent const mesh = oxSquareMesh({2}, false);
  cutting.setPoints(mesh.points());
  cutting.setNormalsAndTriangles(mesh.normals(), mesh.surfKeyTriVecPairVector());
  // Points 0 to 2 lie to the right of the square, from x = 1.5 to 2.5, and points 3 to 5 to the
  // left, from -1.5 to -0.5. The view is centred on x = 0.5, so the two cuts fall into different
  // halves of the image.
  OxXmlVectorVector points;
  for (OxVector const& p : {OxVector(1.5, 0, 0.5), OxVector(2.5, 0, 0.5), OxVector(1.5, 1, 0.5),
                            OxVector(-1.5, 0, 0.5), OxVector(-0.5, 0, 0.5), OxVector(-1.5, 1, 0.5)})
    points.pushBack(p);
  cutting.setNewPointsForNewFacetAfterCut(points);
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(0, 0, 1));
  cutting.setNormalsForNewFacetAfterCut(normals);
  // The group cut0 is present in both rounds, first empty and then with the left triangle, while
  // cut1 holds the right triangle each time. A node that watched only the last group's size would
  // see no change.
  auto const setCuts = [&cutting](unsigned int firstCount) {
    OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
    OxTriPhysicalExtent::TriangleVector first;
    if (firstCount > 0) first = oneTriangle(3);
    groups.pushBack(OxTriPhysicalExtent::SurfKeyTriVecPair(OxXmlBasicType<std::string>("cut0"), first));
    groups.pushBack(
        OxTriPhysicalExtent::SurfKeyTriVecPair(OxXmlBasicType<std::string>("cut1"), oneTriangle(0)));
    cutting.setNewFacetAfterCut(groups);
  };

  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&cutting, OxRenderShape::SurfaceMap());
  show(node.get());
  setCuts(0);
  node->update(&cutting);
  OxImage const one = frame();
  unsigned int const half = theWidth / 2;
  // Red on the right comes from cut1; the left quarter, columns 0 to 39, must stay nearly free of
  // it while cut0 is empty.
  EXPECT_GT(dominant(one, 0, half, theWidth), 50u) << "the later group's cut";
  EXPECT_LT(dominant(one, 0, 0, half / 2), 5u);

  // Only the earlier group grows; the last group's count stays 1.
  setCuts(1);
  node->update(&cutting);
  OxImage const two = frame();
  EXPECT_GT(dominant(two, 0, 0, half / 2 + 10), 50u) << "the earlier group's cut";
  // The later group's cut must still be there after the earlier one has been added in front of it.
  EXPECT_GT(dominant(two, 0, half, theWidth), 50u);
}

TEST_F(OxRenderSceneShapesGui, ARayCastVolumeShowsItsTableColour) {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  std::filesystem::path const root =
      std::filesystem::temp_directory_path() / ("oxVolumeToolkits" + std::to_string(::getpid()));
  std::filesystem::path const folder = root / "software/render/src/rendCore";
  std::filesystem::create_directories(folder);
  for (char const* file : {"oxPlumeShader.vert", "oxPlumeShader.frag"})
    std::filesystem::copy_file(std::filesystem::path(OX_TEST_DATA_DIR) / "../../rendCore" / file,
                               folder / file, std::filesystem::copy_options::overwrite_existing);
  // Must be set before init() runs. The shader files have been laid out below this folder in the
  // source tree's own structure.
  setenv("OX_TOOLKITS", root.c_str(), 1);

  OxGridPhysicalExtent grid;
  // Four cells along each axis, which is why 64 bricks are added below.
  grid.setVolumeValues(1.0, OxVector(0, 0, 0), OxVector(1, 1, 1), OxVector(4, 4, 4), OxVector(0, 0, 0));
  OxXmlVectorType<OxBrick> bricks;
  OxBrick brick;
  brick.setData(0.9);
  for (unsigned int k = 0; k < 64; ++k) bricks.pushBack(brick);
  grid.setBricks(bricks);
  OxXmlVectorVector table;
  // A table with a single entry, pure green, so that red pixels would have to come from somewhere
  // else.
  table.pushBack(OxVector(0, 1, 0));
  grid.setLutTable(table);
  // The variable is unset and the folder removed right after this call and before the first frame,
  // so init() has to have read the shaders by the time it returns.
  osg::ref_ptr<osg::Geode> volume = OxRenderGridPhysicalExtent::init(&grid);
  unsetenv("OX_TOOLKITS");
  // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  // Checked only after the clean-up, so a failure here leaves neither the folder nor the variable
  // behind.
  ASSERT_TRUE(volume);

  show(volume.get());
  OxImage const image = frame();
  EXPECT_GT(dominant(image, 1, 0, theWidth), 200u);
  EXPECT_EQ(dominant(image, 0, 0, theWidth), 0u);
  OxImageStatistics const drawn = statistics(image);
  // The volume is centred in the view, so its centroid lies near column 80.
  EXPECT_NEAR(drawn.centroidX, theWidth / 2.0, 4.0);
}

// The render window's transparent-display step reaches the shapes of
// deformable links.
TEST(OxRenderWindowDeformableGui, TransparentDisplayTurnsADeformableShapeTransparent) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator sphere = builder.testDeformableSphere();
  // Set before the manipulator is passed on in an initializer list, which copies it; a later
  // change to this object would not reach the system.
  sphere.setDeformable(true);
  OxStatedSystem system;
  system.setSystem(OxManipulatorSystem::sampleSystem({sphere}));
  OxRenderWindow window;
  window.setWindowSize(theWidth, theHeight);
  window.setHideWindow(true);
  ASSERT_TRUE(window.setStatedSystem(system));
  // The first frame builds the nodes. The node fetched below is then expected to be updated in
  // place by the second frame.
  ASSERT_TRUE(window.renderScene(false));
  ASSERT_EQ(window.renderManipulators().size(), 1u);
  OxRenderManipulator::ShapeMap const& shapes = window.renderManipulators()[0]->getMap();
  ASSERT_EQ(shapes.size(), 1u);
  auto* node = dynamic_cast<OxRenderDeformationShape*>(shapes.begin()->second.get());
  ASSERT_NE(node, nullptr);

  // Manipulator 0, link -2 and shape 0. Link -2 is the base, which the shape map lists as
  // 4294967294.
  system.addModifiedShapeKeyVec(OxShapeStateCacheKey(0, -2, 0));
  system.setTransparencyAlpha(0.25);
  system.setIsTransparentDisplay(true);
  ASSERT_TRUE(window.renderScene(false));
  ASSERT_NE(node->getStateSet(), nullptr);
  auto const* material =
      dynamic_cast<osg::Material const*>(node->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL));
  ASSERT_NE(material, nullptr);
  EXPECT_FLOAT_EQ(material->getDiffuse(osg::Material::FRONT).a(), 0.25f);
  // Alpha below 1 is not enough for a correct picture: the hint moves the shape into the
  // transparent bin, which is drawn after the opaque shapes.
  EXPECT_EQ(node->getStateSet()->getRenderingHint(), static_cast<int>(osg::StateSet::TRANSPARENT_BIN));
}

// A structural change rebuilds the nodes from the undeformed model: the
// first frame of the new scene shows the deformation and the transparency
// reached, without a new change of either.
TEST(OxRenderWindowDeformableGui, ARebuiltSceneShowsTheDeformationAndTransparencyAtOnce) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator sphere = builder.testDeformableSphere();
  sphere.setDeformable(true);
  OxStatedSystem system;
  system.setSystem(OxManipulatorSystem::sampleSystem({sphere}));
  // The deformation states hold the shapes that are changed here; they have to exist before one
  // can be asked for by link and shape.
  system.initializeDeformationStates();
  OxShapeStateCacheKey const key(0, -2, 0);
  // Announces the change before the modifiable shape is fetched.
  system.aboutToModifyDeformationState();
  OxShape* deformed = system.deformationStates()[0].getDeformableShape(key.linkID(), key.shapeID());
  ASSERT_NE(deformed, nullptr);
  // Looking the shape up by key must lead to the deformed one, or the edits below would be made to
  // a mesh the system does not answer with.
  ASSERT_EQ(system.shapeByKey(key), deformed);
  OxBasePhysicalExtent* const mesh = deformed->physicalExtent();
  ASSERT_NE(mesh, nullptr);

  OxRenderWindow window;
  window.setWindowSize(theWidth, theHeight);
  window.setHideWindow(true);
  ASSERT_TRUE(window.setStatedSystem(system));
  ASSERT_TRUE(window.renderScene(false));

  // The unit sphere moved by 2 along x, every triangle of its one group
  // listed.
  OxXmlVectorVector points = mesh->points();
  for (unsigned int k = 0; k < points.size(); ++k) points[k] = points[k] + OxVector(2, 0, 0);
  mesh->setPoints(points);
  // The mesh is asked for its triangles to learn how many facets have to be listed.
  boost::shared_ptr<OxTriPhysicalExtent const> const triangles = OxRenderShape::triangleForm(mesh);
  ASSERT_TRUE(triangles);
  // allFacets() lists group 0 only, so one single group is needed for the list to be complete.
  ASSERT_EQ(triangles->surfKeyTriVecPairVector().size(), 1u);
  mesh->setModifiedFacetIndices(allFacets(triangles->surfKeyTriVecPairVector()[0].second().size()));
  system.addModifiedShapeKeyVec(key);
  system.setTransparencyAlpha(0.25);
  system.setIsTransparentDisplay(true);
  // Finds the node anew on each call, because the structural change replaces the nodes and a
  // pointer kept from before would be stale.
  auto const shown = [&window](char const* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(window.renderManipulators().size(), 1u);
    OxRenderManipulator::ShapeMap const& shapes = window.renderManipulators()[0]->getMap();
    ASSERT_EQ(shapes.size(), 1u);
    auto* node = dynamic_cast<OxRenderDeformationShape*>(shapes.begin()->second.get());
    ASSERT_NE(node, nullptr);
    auto const* vertices =
        dynamic_cast<osg::Vec3Array const*>(node->getDrawable(0)->asGeometry()->getVertexArray());
    ASSERT_NE(vertices, nullptr);
    ASSERT_GT(vertices->size(), 0u);
    // The unit sphere spans x from -1 to 1 and after the shift from 1 to 3, so the lowest vertex
    // should lie near 1. Vertices left in place would reach down to -1.
    float lowest = (*vertices)[0].x();
    for (osg::Vec3 const& vertex : *vertices) lowest = std::min(lowest, vertex.x());
    EXPECT_GT(lowest, 0.9f) << "every vertex moved";
    ASSERT_NE(node->getStateSet(), nullptr);
    auto const* material =
        dynamic_cast<osg::Material const*>(node->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->getDiffuse(osg::Material::FRONT).a(), 0.25f);
  };
  // Two frames: the second one starts the extent's modification record
  // afresh, so that no facet is listed any more.
  ASSERT_TRUE(window.renderScene(false));
  ASSERT_TRUE(window.renderScene(false));
  // A precondition for the second half: with no facet listed, the rebuilt scene cannot get the
  // deformation from the list of changes and has to take it from the current shape.
  ASSERT_EQ(mesh->modifiedFacetIndices().size(), 0u);
  shown("deformed");

  // Reports a structural change although nothing else is altered, which is enough to make the next
  // frame rebuild the scene.
  system.aboutToModifySystem();
  ASSERT_TRUE(window.renderScene(false));
  // The cleared flag shows that the frame has dealt with the structural change.
  ASSERT_FALSE(system.isSystemModified());
  shown("rebuilt");
}

TEST_F(OxRenderSceneShapesGui, MarkingPaintsTheLineIntoTheShapeTexture) {
  OxTriPhysicalExtent mesh = oxSquareMesh({2}, true);
  using Descriptor = OxGeometryOverwriteDescriptor;
  // A reference into the mesh, so the settings made here are what the node finds there, and the
  // overWritten flag can be read from it later.
  Descriptor& descriptor = mesh.geometryOverwriteDescriptor();
  descriptor.setIsActivatedForMarking(OxXmlBasicType<bool>(true));
  // In a texture of 64 by 64 pixels this line runs from column 16 to column 48 at row 32.
  descriptor.setMarkedUvCoordinates(
      Descriptor::UvSegment(Descriptor::UvPoint(OxXmlBasicType<double>(0.25), OxXmlBasicType<double>(0.5)),
                            Descriptor::UvPoint(OxXmlBasicType<double>(0.75), OxXmlBasicType<double>(0.5))));
  descriptor.setMarkedLinecolor(OxColor(0.0, 1.0, 0.0, 1.0));
  descriptor.setMarkedLineWidth(OxXmlBasicType<double>(3.0));

  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&mesh, OxRenderShape::SurfaceMap());
  osg::ref_ptr<osg::Image> grey = new osg::Image;
  grey->allocateImage(64, 64, 1, GL_RGB, GL_UNSIGNED_BYTE);
  // Three bytes per pixel in rows of 192 bytes without padding. Grey 100 is well below the green
  // threshold of 150 used later, so an unpainted pixel cannot count as marked.
  std::fill_n(grey->data(), 64 * 64 * 3, 100);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(grey.get());
  osg::Geometry* geometry = node->getDrawable(0)->asGeometry();
  // The texture must be in place before update(), which replaces it with the one that gets
  // painted.
  geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
  show(node.get());

  mesh.setModifiedFacetIndices(allFacets(2));
  node->update(&mesh);
  auto const* marking = dynamic_cast<osg::Texture2D const*>(
      geometry->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  ASSERT_NE(marking, nullptr);
  // The marking goes into a texture of the shape's own, so the texture set above is no longer the
  // one in use.
  ASSERT_NE(marking, texture.get());
  // The flag and the pixels are read only after some frames have been drawn with the new texture.
  for (int f = 0; f < 3; ++f) frame();
  EXPECT_TRUE(descriptor.overWritten());

  osg::Image const* painted = marking->getImage();
  ASSERT_NE(painted, nullptr);
  ASSERT_EQ(painted->s(), 64);
  // Pure green passes. The grey background fails on all three conditions, and a pixel half blended
  // with it may fail too.
  auto const isGreen = [painted](int x, int y) {
    unsigned char const* pixel = painted->data(x, y);
    return pixel[1] > 150 && pixel[0] < 80 && pixel[2] < 80;
  };
  // The searched area, columns 20 to 44 and rows 28 to 36, stays four pixels inside both ends of
  // the line. It is 25 columns wide, so more than 40 green pixels need more than a single row.
  unsigned int onLine = 0;
  for (int y = 28; y <= 36; ++y)
    for (int x = 20; x <= 44; ++x) onLine += isGreen(x, y) ? 1 : 0;
  EXPECT_GT(onLine, 40u);
  // Six points far above and below the line, which must have kept the grey.
  for (int y : {8, 56})
    for (int x : {8, 32, 56}) EXPECT_FALSE(isGreen(x, y)) << x << ", " << y;
  EXPECT_FALSE(isGreen(4, 32)) << "the line stops at u = 0.25";
}
