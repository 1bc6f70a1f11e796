// The cutting processor: which side is cut, the first-contact branch with
// and without a pending clean-up, the release, and the missing pieces
// that make it refuse.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "oxDeformationFixture.h"

using namespace OxDeformationFixture;

namespace {

unsigned const theSide = 6;
// Index of the vertex in column i and row j, stored row by row: at(1, 2) is 2 * 6 + 1 = 13. As the
// spacing is 1, the vertex also lies at (i, j, 0).
unsigned at(unsigned i, unsigned j) { return j * theSide + i; }
char const* const theNullExtent = "OxCuttingProcessor::process OxCuttingPhysicalExtent pointer is null";

/// A flat 6 x 6 vertex mesh in z = 0, spacing 1, facing +z, ready to cut.
OxCuttingPhysicalExtent cuttable(bool canDeform = true) {
  OxCuttingPhysicalExtent mesh;
  OxXmlVectorVector points;
  for (unsigned j = 0; j < theSide; ++j)
    for (unsigned i = 0; i < theSide; ++i) points.pushBack(OxVector(i, j, 0));
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  groups[0].first() = std::string("skin");
  for (unsigned j = 0; j + 1 < theSide; ++j)
    for (unsigned i = 0; i + 1 < theSide; ++i) {
      OxTriangle t;
      // Each square is split along its diagonal, with both triangles counter-clockwise seen from
      // +z. The first square gives 0, 1, 7 and 0, 7, 6; the 25 squares give 50 triangles.
      t.setPointIndices(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      groups[0].second().pushBack(t);
      t.setPointIndices(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      groups[0].second().pushBack(t);
    }
  mesh.setPoints(points);
  mesh.setNormalsAndTriangles(OxXmlVectorVector(), groups);
  // Comes after the points and triangles are set, since the cutting preparation needs the finished
  // mesh.
  mesh.initForCuttingProcess();
  mesh.setDeformable(canDeform);
  return mesh;
}

// The cast to a reference throws std::bad_cast if the mesh is of another kind, so a wrong scene
// cannot go unnoticed.
OxCuttingPhysicalExtent& cutOf(Scene& s, unsigned m) { return dynamic_cast<OxCuttingPhysicalExtent&>(s.mesh(m)); }

// Compares the working points with the model's exactly. It sees moved vertices only, not changes
// to the triangles.
bool unchanged(Scene& s, unsigned m) { return s.mesh(m).points() == s.rest(m).points(); }

/// The tool (the other body's contact point) above vertex (1, 2) of the
/// mesh it cuts; both meshes share one frame.
OxDeformationProcessorInput toolOnA(Scene const& s) {
  // A is touched at its vertex (1, 2), and B's contact point, 0.2 above the sheet, plays the tool.
  return s.input(OxVector(1, 2, 0), OxVector(1.1, 2.3, 0.2), at(1, 2), at(1, 2));
}

bool run(Scene& s, OxDeformationProcessorInput const& in) {
  return OxCuttingProcessor().process(in, s.active, s.states, s.forces);
}

}  // namespace

// Both shapes could be cut here, which is what makes the order visible: A is taken and B left
// alone.
TEST(CuttingProcessor, CutsOnlyTheFirstCuttableShape) {
  Scene s(cuttable(), cuttable());
  OxXmlVectorType<OxManipulatorExternalForce> const before = s.forces;
  ASSERT_TRUE(run(s, toolOnA(s)));
  // Vertex (1, 2) of A snaps to the tool's proxy; B is not looked at.
  EXPECT_TRUE(s.mesh(0).points()[at(1, 2)].approxEq(OxVector(1.1, 2.3, 0), 1e-12));
  EXPECT_TRUE(unchanged(s, 1));
  EXPECT_TRUE(s.forces == before);
  // With A rigid, B is cut at A's contact point.
  Scene rigidA(cuttable(false), cuttable());
  // The roles are swapped: A's point is now the tool and B is touched at vertex (3, 2), index 15.
  // The vertex moves to (3.1, 2.3) but stays at z = 0, as the tool's height is dropped.
  ASSERT_TRUE(run(rigidA, rigidA.input(OxVector(3.1, 2.3, 0.2), OxVector(0, 0, 0), 0, at(3, 2))));
  EXPECT_TRUE(rigidA.mesh(1).points()[at(3, 2)].approxEq(OxVector(3.1, 2.3, 0), 1e-12));
}

TEST(CuttingProcessor, AFirstContactStartsACutOrRestoresAMarkedMesh) {
  Scene s(cuttable(), cuttable(false));
  ASSERT_TRUE(run(s, toolOnA(s)));
  // Without a real cut first, the later checks for a restored mesh would pass trivially.
  ASSERT_FALSE(unchanged(s, 0));
  s.setFirstCollision(true);
  {
    SCOPED_TRACE("without clean-up: the shape is recorded and the cut starts afresh");
    // Cleared so that the key found afterwards can only have been recorded by the coming call.
    s.active.setModifiedShapeKey(OxShapeStateCacheKey());
    ASSERT_TRUE(run(s, toolOnA(s)));
    EXPECT_TRUE(s.active.modifiedShapeKey() == s.key(0));
    EXPECT_EQ(s.mesh(0).modifiedFacetIndices().size(), 0u);
    EXPECT_FALSE(cutOf(s, 0).cleanupCut());
  }
  {
    SCOPED_TRACE("with clean-up: back to the original, flag cleared");
    // These two flags put the mesh in the state of a cut that still waits for its clean-up, which
    // selects the restoring branch.
    cutOf(s, 0).setCleanupCut(true);
    cutOf(s, 0).setModIsCleanedUp(false);
    ASSERT_TRUE(run(s, toolOnA(s)));
    EXPECT_TRUE(unchanged(s, 0));
    EXPECT_FALSE(cutOf(s, 0).cleanupCut());
    EXPECT_TRUE(cutOf(s, 0).modIsCleanedUp());
    // The triangles are compared as well, because matching points alone would not show that the
    // facets were put back.
    EXPECT_TRUE(cutOf(s, 0).surfKeyTriVecPairVector() == cutOf(s, 0).originalCopyOfFacet());
  }
}

TEST(CuttingProcessor, AReleaseRestoresAAndOnlyMarksB) {
  Scene s(cuttable(), cuttable());
  ASSERT_TRUE(run(s, toolOnA(s)));
  // B was not cut, so one of its vertices is moved by hand. Otherwise a restored B could not be
  // told from an untouched one.
  OxXmlVectorVector moved = s.mesh(1).points();
  moved[0] = OxVector(0, 0, 0.5);
  s.mesh(1).setPoints(moved);
  ASSERT_TRUE(run(s, s.release()));
  EXPECT_TRUE(unchanged(s, 0));
  EXPECT_TRUE(cutOf(s, 0).cleanupCut());
  EXPECT_TRUE(cutOf(s, 1).cleanupCut());
  // B keeps its displaced vertex after the release: it is only marked for clean-up.
  EXPECT_TRUE(s.mesh(1).points()[0] == OxVector(0, 0, 0.5));
}

TEST(CuttingProcessor, RefusesWhatItCannotCut) {
  {
    SCOPED_TRACE("neither shape deformable");
    Scene s(cuttable(false), cuttable(false));
    Ox::PrintCapture capture;
    // Having nothing to cut counts as success, unlike the cases below, and is silent.
    EXPECT_TRUE(run(s, toolOnA(s)));
    EXPECT_EQ(capture.count(), 0);
  }
  {
    SCOPED_TRACE("manipulator out of range: false without a message");
    Scene s(cuttable(), cuttable());
    OxDeformationProcessorInput in = toolOnA(s);
    // The scene has manipulators 0 and 1, so index 2 is the first one out of range.
    in.setShapeKeyA(OxShapeStateCacheKey(2, -2, 0));
    Ox::PrintCapture capture;
    EXPECT_FALSE(run(s, in));
    EXPECT_EQ(capture.count(), 0);
  }
  {
    SCOPED_TRACE("a mesh that cannot be cut, on B after A's first-contact work");
    // B can deform, but its mesh is a plain triangle mesh. It is reached because a first contact
    // deals with both shapes, and A's key stays recorded although the call fails.
    Scene s(cuttable(), deformable(grid(4, 0, "skin")));
    s.setFirstCollision(true);
    Ox::PrintCapture capture;
    EXPECT_FALSE(run(s, toolOnA(s)));
    EXPECT_EQ(capture.text(), theNullExtent);
    EXPECT_TRUE(s.active.modifiedShapeKey() == s.key(0));
  }
  {
    SCOPED_TRACE("no proximity record for the pair");
    Scene s(cuttable(), cuttable());
    OxSystemActiveState empty;
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxCuttingProcessor().process(toolOnA(s), empty, s.states, s.forces));
    EXPECT_EQ(capture.text(), "OxCuttingProcessor::process(): no proximity record for the pair\n");
    EXPECT_TRUE(unchanged(s, 0));
  }
  {
    SCOPED_TRACE("no undeformed original");
    Scene s(cuttable(), cuttable());
    // Removes the undeformed link while the working mesh remains, as the next line confirms, so
    // the failure concerns the original alone.
    s.states[0].deformableManipulatorLinkVector()[0].setpLink(nullptr);
    ASSERT_NE(s.working(0), nullptr);
    Ox::PrintCapture capture;
    EXPECT_FALSE(run(s, toolOnA(s)));
    EXPECT_EQ(capture.text(), "OxCuttingProcessor::process(): the cut shape has no undeformed mesh\n");
  }
}

TEST(CuttingProcessor, LooksUpTheShapesSurfaceWithoutADefault) {
  OxCuttingPhysicalExtent skin = cuttable();
  setSurface(skin, "skin", {{"oxShininess", 4}});
  Scene s(skin, cuttable());
  OxCuttingProcessor const cutting;
  OxDataMap const* map = nullptr;
  ASSERT_TRUE(cutting.lookupSurfaceProperty(s.system.manipulators()[0], 0, at(1, 1), map));
  double shininess = 0;
  EXPECT_TRUE(map->lookup("oxShininess", shininess));
  EXPECT_EQ(shininess, 4);
  // B has no surface map. The lookup must report that and reset the pointer, which still holds A's
  // map from the call above, instead of falling back on the default properties.
  EXPECT_FALSE(cutting.lookupSurfaceProperty(s.system.manipulators()[1], 0, at(1, 1), map));
  EXPECT_EQ(map, nullptr);
  double k = 0;
  EXPECT_TRUE(OxCuttingProcessor::defaultSurfaceProperty().lookup("oxSurfaceTensionSpringConstant", k));
  EXPECT_EQ(k, 800);
}
