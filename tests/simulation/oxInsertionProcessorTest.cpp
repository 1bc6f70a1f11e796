// The insertion and the finite-sphere processors: who is dented by how
// much, restores, the tool orientation and force, and the finite-sphere
// processor's own surface rule.
#include <gtest/gtest.h>

#include <cmath>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"
#include "oxDeformationFixture.h"

using namespace OxDeformationFixture;

namespace {

// An 8 x 8 grid has 9 x 9 vertices, so the middle one is 4 * 9 + 4 = 40. The index is tied to that
// grid size.
unsigned const theCentre = 40;  // (0, 0) of an 8 x 8 grid

/// The tool A at z = 0 and the tissue B 0.04 below, both 8 x 8 grids in
/// one frame; the tool's contact point is the tissue's centre vertex, the
/// tissue's the tool's.
OxTriPhysicalExtent tool(double k, bool canDeform = true) {
  OxTriPhysicalExtent m = deformable(grid(8, 0.0, "steel"), canDeform);
  setSurface(m, "steel", {{"springConstant", k}});
  return m;
}

OxTriPhysicalExtent tissue(double k, bool canDeform = true) {
  OxTriPhysicalExtent m = deformable(grid(8, -0.04, "liver"), canDeform);
  setSurface(m, "liver", {{"springConstant", k}});
  return m;
}

OxDeformationProcessorInput contact(Scene const& s) {
  return s.input(OxVector(0, 0, -0.04), OxVector(0, 0, 0), theCentre, theCentre);
}

// Processing updates the scene's own active, states and forces, so a release has to run on the
// same Scene as the contact it undoes.
bool run(OxBaseDeformationProcessor const& p, Scene& s, OxDeformationProcessorInput const& in) {
  return p.process(in, s.active, s.states, s.forces);
}

// Compares with == and not approxEq, so a restore has to bring back the rest coordinates
// themselves; a vertex that is merely close counts as moved.
bool atRest(Scene& s, unsigned m) {
  for (unsigned v = 0; v < s.rest(m).points().size(); ++v)
    if (!(s.mesh(m).points()[v] == s.rest(m).points()[v])) return false;
  return true;
}

}  // namespace

// The tissue's share of the 0.04 depth is the tool's spring constant over the sum: 300 / (300 +
// 100) * 0.04 = 0.03. A rigid tool leaves the whole 0.04 to the tissue, and a rigid tissue takes
// none. The tool stays at rest in all three cases, even when it may deform, and the run still
// reports success.
TEST(InsertionProcessor, DentsOnlyTheTissueByItsShare) {
  struct Case {
    char const* name;
    bool toolDeforms;
    bool tissueDeforms;
    double dent;
  };
  for (Case const& c : {Case{"both deformable", true, true, 0.03}, Case{"only the tissue", false, true, 0.04},
                        Case{"only the tool", true, false, 0.0}}) {
    SCOPED_TRACE(c.name);
    Scene s(tool(300, c.toolDeforms), tissue(100, c.tissueDeforms));
    ASSERT_TRUE(run(OxInsertionProcessor(), s, contact(s)));
    EXPECT_TRUE(atRest(s, 0));
    EXPECT_NEAR(s.moved(1, theCentre).z, -c.dent, 1e-12);
    // Vertex 42 is two steps from the centre on the same grid line, where the dent has fallen to
    // three quarters: 0.0225 for a dent of 0.03.
    EXPECT_NEAR(s.moved(1, 42).z, -0.75 * c.dent, 1e-12);
  }
}

TEST(InsertionProcessor, ARestorePutsBothBodiesBackAndClearsTheirMarkings) {
  Scene s(tool(300), tissue(100));
  OxInsertionProcessor const insertion;
  ASSERT_TRUE(run(insertion, s, contact(s)));
  // Without a real dent first, the restore check below would pass with nothing to undo.
  ASSERT_FALSE(atRest(s, 1));
  // Marking is switched on by hand for both bodies, so the release has something to clear on the
  // tool too, whose vertices did not move.
  for (unsigned m : {0u, 1u}) s.mesh(m).geometryOverwriteDescriptor().setIsActivatedForMarking(true);
  ASSERT_TRUE(run(insertion, s, s.release()));
  for (unsigned m : {0u, 1u}) {
    EXPECT_TRUE(atRest(s, m));
    EXPECT_FALSE(s.mesh(m).geometryOverwriteDescriptor().isActivatedForMarking().value());
  }
}

TEST(InsertionProcessor, ToolMotionTurnsTheFirstDirectionIntoTheSecond) {
  struct Case {
    char const* name;
    OxVector a;
    OxVector b;
  };
  OxInsertionProcessor const insertion;
  // Parallel and opposite directions are the special cases: their cross product is zero and gives
  // no rotation axis. For opposite directions any perpendicular axis will do, so the loop checks
  // only where the first direction ends up, not which axis was used.
  for (Case const& c : {Case{"quarter turn", OxVector(1, 0, 0), OxVector(0, 1, 0)},
                        Case{"oblique", OxVector(0, 0.6, 0.8), OxVector(1, 0, 0)},
                        Case{"same direction", OxVector(0, 0, 1), OxVector(0, 0, 1)},
                        Case{"opposite x", OxVector(1, 0, 0), OxVector(-1, 0, 0)},
                        Case{"opposite oblique", OxVector(0, 0.6, 0.8), OxVector(0, -0.6, -0.8)}}) {
    SCOPED_TRACE(c.name);
    OxCoordinateSystemTransformation motion;
    // The motion starts with a translation to show that only its orientation is replaced.
    motion.setTranslation(OxVector(1, 2, 3));
    insertion.calculateToolMotion(c.a, c.b, motion);
    EXPECT_TRUE(motion.translation() == OxVector(1, 2, 3));
    // Subtracting the image of the origin cancels the translation and leaves the purely rotated
    // direction, which can be compared with b.
    OxVector const turned = motion * c.a - motion * OxVector(0, 0, 0);
    EXPECT_TRUE(turned.approxEq(c.b, 1e-12)) << turned.x << " " << turned.y << " " << turned.z;
  }
  OxCoordinateSystemTransformation quarter;
  insertion.calculateToolMotion(OxVector(1, 0, 0), OxVector(0, 1, 0), quarter);
  double angle = 0;
  OxVector axis;
  // Many rotations carry x into y. This pins the direct one, a quarter turn about +z, with no
  // extra spin about the target direction.
  quarter.orientation().getAngleAxis(angle, axis);
  EXPECT_NEAR(angle, M_PI / 2, 1e-12);
  EXPECT_TRUE(axis.approxEq(OxVector(0, 0, 1), 1e-12));
}

TEST(InsertionProcessor, InsertionForceGoesOnTheFirstBase) {
  OxInsertionProcessor const insertion;
  OxXmlVectorType<OxManipulatorExternalForce> forces(2);
  // The second manipulator gets a force of its own beforehand, so that any change to it would
  // show.
  forces[1].setBaseForce(OxGeneralForce(OxVector(0, 1, 0), OxVector(0, 0, 1)));
  // The scalar 5 becomes the x component of the first vector, and the second vector is zero.
  insertion.setInsertionForce(5, forces);
  EXPECT_TRUE(forces[0].baseForce() == OxGeneralForce(OxVector(5, 0, 0), OxVector(0, 0, 0)));
  EXPECT_TRUE(forces[1].baseForce() == OxGeneralForce(OxVector(0, 1, 0), OxVector(0, 0, 1)));
  OxXmlVectorType<OxManipulatorExternalForce> none;
  Ox::PrintCapture capture;
  // An empty list is reported and stays empty; no entry is added to hold the force. The capture
  // has to exist before this call to receive the message.
  insertion.setInsertionForce(5, none);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(capture.text(),
            "OxInsertionProcessor::setInsertionForce(): expected at least one manipulator's external forces, got "
            "none\n");
}

// One body without a surface map fails the whole run, and the tissue stays undeformed although it
// has a map.
TEST(MethodOfFiniteSphereProcessor, NeedsASurfaceMapOnEveryBody) {
  OxTriPhysicalExtent bare = deformable(grid(8, 0.0, "unknown"));
  Scene s(bare, tissue(100));
  EXPECT_FALSE(run(OxMethodOfFiniteSphereProcessor(), s, contact(s)));
  EXPECT_TRUE(atRest(s, 0));
  EXPECT_TRUE(atRest(s, 1));
  OxDataMap const dummy;
  // The pointer starts out non-null so that the failed lookup can be seen resetting it to null.
  OxDataMap const* map = &dummy;
  EXPECT_FALSE(OxMethodOfFiniteSphereProcessor().lookupSurfaceProperty(s.system.manipulators()[0], 0, 0, map));
  EXPECT_EQ(map, nullptr);
}

// Two identical scenes are run with one processor, whose Young's modulus and Poisson defaults
// change in between. The vertices must match exactly, so those settings have no effect on the
// shape here. Unlike with the insertion processor, the tool is deformed too.
TEST(MethodOfFiniteSphereProcessor, DeformsBothBodiesWhateverTheMaterialSettings) {
  Scene soft(tool(100), tissue(300));
  Scene stiff(tool(100), tissue(300));
  OxMethodOfFiniteSphereProcessor mfs;
  ASSERT_TRUE(run(mfs, soft, contact(soft)));
  mfs.setDefaultYoungsModulus(2000);
  mfs.setDefaultPoisson(0.45);
  ASSERT_TRUE(run(mfs, stiff, contact(stiff)));
  for (unsigned m : {0u, 1u}) {
    EXPECT_FALSE(atRest(soft, m));
    for (unsigned v = 0; v < soft.rest(m).points().size(); ++v)
      EXPECT_TRUE(soft.mesh(m).points()[v] == stiff.mesh(m).points()[v]);
  }
  // A restore puts the vertices back but leaves a marking.
  soft.mesh(0).geometryOverwriteDescriptor().setIsActivatedForMarking(true);
  // The vertex comparison above has to come before this release, which returns the soft scene to
  // rest.
  ASSERT_TRUE(run(mfs, soft, soft.release()));
  EXPECT_TRUE(atRest(soft, 0));
  EXPECT_TRUE(atRest(soft, 1));
  EXPECT_TRUE(soft.mesh(0).geometryOverwriteDescriptor().isActivatedForMarking().value());
}
