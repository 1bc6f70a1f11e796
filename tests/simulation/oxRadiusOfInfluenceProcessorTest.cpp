// The radius-of-influence processor and the contact steps every processor
// shares: the split of the gap, the stiffness keys, the falloff, restores,
// and the contacts that need nothing or fail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "oxDeformationFixture.h"

using namespace OxDeformationFixture;

namespace {

// An 8 x 8 grid has 9 vertices a row, so vertex (c, r) has index 9r + c: 40 = 9 * 4 + 4, and the
// next two constants add 2 and 4 columns of 0.125 each.
unsigned const theCentre = 40;   // vertex (4, 4) of an 8 x 8 grid: (0, 0)
unsigned const theQuarter = 42;  // vertex (6, 4): (0.25, 0)
unsigned const theEdge = 44;     // vertex (8, 4): (0.5, 0)

// A quarter turn and an offset, so that a result left in A's frame cannot pass for one in B's. A
// move along A's z axis becomes one along y here: (0, 0, -0.01) in A's frame is (0, -0.01, 0) in
// B's.
OxCoordinateSystemTransformation turnedFrame() {
  OxCoordinateSystemTransformation t;
  OxOrientation q;
  q.setFromAngleAxis(M_PI / 2, OxVector(1, 0, 0));
  t.setOrientation(q);
  t.setTranslation(OxVector(1, 2, 3));
  return t;
}

/// A at z = 0 and B 0.04 below, B's mesh given in B's frame, whose
/// placement in A's frame is `bToA`. A's contact point lies at B's mesh
/// centre and B's at A's, so each body's dent is centred on a vertex.
struct Contact {
  OxCoordinateSystemTransformation bToA;
  std::unique_ptr<Scene> scene;
  Contact(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& frame) : bToA(frame) {
    scene.reset(new Scene(a, b));
  }
  // Each point is given in its own body's frame: A's in A's, B's carried over by the inverse of
  // `bToA`. The gap between centre vertex and contact point is 0.04 for either body, whatever the
  // frame.
  OxDeformationProcessorInput input() const {
    return scene->input(OxVector(0, 0, -0.04), bToA.inverse() * OxVector(0, 0, 0), theCentre, theCentre, bToA);
  }
};

// An empty list leaves the mesh without a surface of its own, which makes the processor fall back
// on its default map. That is different from a surface that merely lacks the stiffness keys.
OxTriPhysicalExtent bodyA(std::vector<std::pair<std::string, double>> const& surface, bool canDeform = true) {
  OxTriPhysicalExtent m = deformable(grid(8, 0.0, "a"), canDeform);
  if (!surface.empty()) setSurface(m, "a", surface);
  return m;
}

// The grid's vertices are carried through `bToA.inverse()`, so that placing B by `bToA` puts the
// mesh back at z = -0.04 in A's frame.
OxTriPhysicalExtent bodyB(std::vector<std::pair<std::string, double>> const& surface,
                          OxCoordinateSystemTransformation const& bToA, bool canDeform = true) {
  OxTriPhysicalExtent m = deformable(grid(8, -0.04, "b", bToA.inverse()), canDeform);
  if (!surface.empty()) setSurface(m, "b", surface);
  return m;
}

// Dents land in the scene's own active state, deformation states and forces, so a second call on
// the same scene starts from what the first one left.
bool run(OxBaseDeformationProcessor const& p, Scene& s, OxDeformationProcessorInput const& in) {
  return p.process(in, s.active, s.states, s.forces);
}

}  // namespace

// The shares are crosswise, each body taking the other's stiffness over the sum: A 0.04 * 300 /
// 400 = 0.03, B 0.04 * 100 / 400 = 0.01. The falloff is 1 - (d / 0.5)^2, which gives 1 at the
// centre, 0.75 at d = 0.25 and 0 at d = 0.5.
TEST(RadiusOfInfluenceProcessor, SplitsTheGapByStiffnessAndFallsOffWithTheSquaredDistance) {
  struct Case {
    char const* name;
    OxCoordinateSystemTransformation bToA;
  };
  for (Case const& c : {Case{"common frame", OxCoordinateSystemTransformation()}, Case{"turned B", turnedFrame()}}) {
    SCOPED_TRACE(c.name);
    Contact k(bodyA({{"springConstant", 100}}), bodyB({{"springConstant", 300}}, c.bToA), c.bToA);
    Scene& s = *k.scene;
    OxRadiusOfInfluenceDeformationProcessor const roi;
    ASSERT_TRUE(run(roi, s, k.input()));
    // A, the softer, takes 0.03 towards B; B 0.01 towards A, in its frame.
    EXPECT_TRUE(s.moved(0, theCentre).approxEq(OxVector(0, 0, 0.03), 1e-12));
    EXPECT_TRUE(s.moved(0, theQuarter).approxEq(OxVector(0, 0, 0.75 * 0.03), 1e-12));
    // The tolerance is zero: a vertex on the rim of the dent must not move even by a rounding
    // error.
    EXPECT_TRUE(s.moved(0, theEdge).approxEq(OxVector(0, 0, 0), 0.0));
    // Subtracting the image of the origin cancels the translation of the frame and leaves the
    // turned displacement alone.
    OxVector const down = c.bToA.inverse() * OxVector(0, 0, -0.01) - c.bToA.inverse() * OxVector(0, 0, 0);
    EXPECT_TRUE(s.moved(1, theCentre).approxEq(down, 1e-12));
    EXPECT_TRUE(s.moved(1, theQuarter).approxEq(down * 0.75, 1e-12));
    EXPECT_TRUE(s.moved(1, theEdge).approxEq(OxVector(0, 0, 0), 0.0));
    // Both meshes were dented, yet the active state names one modified shape, and that is B's.
    EXPECT_TRUE(s.active.modifiedShapeKey() == s.key(1));
    // The model's own meshes keep their shape.
    EXPECT_EQ(s.rest(0).points()[theCentre].z, 0.0);
  }
}

// In the second case A has a surface map but neither key in it, so its constant is 1 and not the
// default map's 800: against B's 1 the gap halves. In the third, 100 has to win over 7, which
// would have given A about 0.039. With no surface at all A is at 800, so it takes 0.04 * 200 /
// 1000 = 0.008.
TEST(RadiusOfInfluenceProcessor, ReadsTheSurfaceTensionConstantThenSpringConstantThenOne) {
  struct Case {
    char const* name;
    std::vector<std::pair<std::string, double>> a;
    std::vector<std::pair<std::string, double>> b;
    double shareA;
    bool message;
  };
  double const gap = 0.04;
  for (Case const& c : {
           Case{"spring constants", {{"springConstant", 100}}, {{"springConstant", 300}}, 0.03, false},
           Case{"neither key is 1", {{"oxShininess", 3}}, {{"springConstant", 1}}, 0.02, false},
           Case{"surface tension first",
                {{"oxSurfaceTensionSpringConstant", 100}, {"springConstant", 7}},
                {{"springConstant", 300}},
                0.03,
                false},
           Case{"default map's 800", {}, {{"springConstant", 200}}, gap * 200 / 1000, false},
           Case{"no positive sum", {{"springConstant", -1}}, {{"springConstant", 0}}, 0.02, true},
       }) {
    SCOPED_TRACE(c.name);
    Contact k(bodyA(c.a), bodyB(c.b, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
    // Opened before the run, since the message is printed while the contact is processed.
    Ox::PrintCapture capture;
    ASSERT_TRUE(run(OxRadiusOfInfluenceDeformationProcessor(), *k.scene, k.input()));
    EXPECT_NEAR(k.scene->moved(0, theCentre).z, c.shareA, 1e-12);
    // B moves up towards A by the rest of the gap in size, with the opposite sign to A's move in
    // this frame's expectations, so the two shares always add up to 0.04.
    EXPECT_NEAR(k.scene->moved(1, theCentre).z, -(gap - c.shareA), 1e-12);
    if (c.message) {
      EXPECT_EQ(capture.text(),
                "OxRadiusOfInfluenceDeformationProcessor::process(): spring constants -1 and 0 have no positive "
                "sum, the bodies share the gap equally\n");
    } else {
      // A usable pair of constants must be split silently, so a stray warning fails the case as
      // well.
      EXPECT_EQ(capture.count(), 0);
    }
  }
}

TEST(DeformationContact, InfiniteOrHugeSpringConstantsSplitTheGapByTheirLimit) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    double kA, kB;
    double sA, sB;
    char const* message;
  } const cases[] = {
      {"A infinitely stiff", inf, 300, 0.0, 0.04, ""},
      {"B infinitely stiff", 100, inf, 0.04, 0.0, ""},
      {"A infinitely stiff, B negative", inf, -5, 0.0, 0.04, ""},
      {"a sum beyond the largest real", 1.5e308, 0.5e308, 0.01, 0.03, ""},
      {"both infinitely stiff", inf, inf, 0.02, 0.02,
       "X::process(): spring constants inf and inf are both infinite, the bodies share the gap equally\n"},
      {"a NaN constant", nan, 300, 0.02, 0.02,
       "X::process(): spring constants nan and 300 have no positive sum, the bodies share the gap equally\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // Start values that no share can have, so an output left unset fails the comparison.
    double sA = -1.0, sB = -1.0;
    // The two flags say that both bodies can deform, and "X" is the name that the message begins
    // with.
    OxDeformationContact::splitGap(0.04, c.kA, c.kB, true, true, "X", sA, sB);
    EXPECT_NEAR(sA, c.sA, 1e-15);
    EXPECT_NEAR(sB, c.sB, 1e-15);
    EXPECT_EQ(capture.text(), c.message);
  }
  // Finite constants keep the plain ratio to the last bit.
  double sA = 0.0, sB = 0.0;
  OxDeformationContact::splitGap(0.04, 100, 300, true, true, "X", sA, sB);
  // Compared exactly, and written in the same order of operations on purpose: multiplying before
  // dividing can differ in the last bit from scaling by a ready-made ratio.
  EXPECT_EQ(sA, 0.04 * 300 / 400.0);
  EXPECT_EQ(sB, 0.04 * 100 / 400.0);

  // Through a processor: the infinitely stiff A keeps its mesh, B takes the whole gap.
  Contact k(bodyA({{"springConstant", inf}}), bodyB({{"springConstant", 300}}, OxCoordinateSystemTransformation()),
            OxCoordinateSystemTransformation());
  ASSERT_TRUE(run(OxRadiusOfInfluenceDeformationProcessor(), *k.scene, k.input()));
  EXPECT_EQ(k.scene->moved(0, theCentre).z, 0.0);
  EXPECT_NEAR(k.scene->moved(1, theCentre).z, -0.04, 1e-12);
}

// Both bodies lack a surface, so by stiffness alone they would share equally. That B moves the
// full 0.04 shows that the rigid body drops out of the split.
TEST(RadiusOfInfluenceProcessor, ARigidBodyKeepsItsMeshAndTheOtherTakesTheWholeGap) {
  Contact k(bodyA({}, false), bodyB({}, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
  Scene& s = *k.scene;
  // A rigid body gets no working copy of its mesh, so there is nothing the processor could dent.
  ASSERT_EQ(s.working(0), nullptr);
  ASSERT_TRUE(run(OxRadiusOfInfluenceDeformationProcessor(), s, k.input()));
  EXPECT_TRUE(s.moved(0, theCentre).approxEq(OxVector(0, 0, 0), 0.0));
  EXPECT_NEAR(s.moved(1, theCentre).z, -0.04, 1e-12);
  EXPECT_TRUE(s.active.modifiedShapeKey() == s.key(1));
}

// The input from `release()` asks for the restore. It must undo the dent, the marking flag and the
// list of modified facets together, or the mesh would go on being treated as changed.
TEST(RadiusOfInfluenceProcessor, ARestorePutsBothMeshesBackWithoutContactPoints) {
  Contact k(bodyA({}), bodyB({}, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
  Scene& s = *k.scene;
  OxRadiusOfInfluenceDeformationProcessor const roi;
  ASSERT_TRUE(run(roi, s, k.input()));
  // Without a real dent first, the zero displacements checked below would prove nothing.
  ASSERT_GT(s.moved(0, theCentre).mag(), 0.0);
  // Set by hand so that the restore has a flag to clear.
  s.mesh(0).geometryOverwriteDescriptor().setIsActivatedForMarking(OxXmlBasicType<bool>(true));
  ASSERT_TRUE(run(roi, s, s.release()));
  for (unsigned m : {0u, 1u})
    for (unsigned v : {theCentre, theQuarter}) EXPECT_TRUE(s.moved(m, v).approxEq(OxVector(0, 0, 0), 0.0));
  EXPECT_FALSE(s.mesh(0).geometryOverwriteDescriptor().isActivatedForMarking().value());
  EXPECT_EQ(s.mesh(0).modifiedFacetIndices().size(), 0u);
}

// The return value separates the two kinds: true where there is simply nothing to do, false where
// the contact cannot be handled. In both, the meshes must stay as they were.
TEST(RadiusOfInfluenceProcessor, ContactsThatNeedNothingOrCannotBeHandled) {
  OxRadiusOfInfluenceDeformationProcessor const roi;
  {
    SCOPED_TRACE("manipulator index equal to the number of states");
    Contact k(bodyA({}), bodyB({}, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
    OxDeformationProcessorInput in = k.input();
    // The scene has manipulators 0 and 1, so 2 is the first index out of range, the one that a
    // check with <= would let through.
    in.setShapeKeyB(OxShapeStateCacheKey(2, -2, 0));
    EXPECT_FALSE(run(roi, *k.scene, in));
    // A's key is valid, yet A stays flat too: a contact is refused as a whole and never half
    // applied.
    EXPECT_TRUE(k.scene->moved(0, theCentre).approxEq(OxVector(0, 0, 0), 0.0));
  }
  {
    SCOPED_TRACE("neither body deformable");
    Contact k(bodyA({}, false), bodyB({}, OxCoordinateSystemTransformation(), false),
              OxCoordinateSystemTransformation());
    EXPECT_TRUE(run(roi, *k.scene, k.input()));
  }
  {
    SCOPED_TRACE("coinciding contact points: no direction, nothing moves");
    Contact k(bodyA({}), bodyB({}, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
    OxDeformationProcessorInput in = k.input();
    // B's contact point is the origin too in this common frame, so the gap has length zero and its
    // direction cannot be normalised.
    in.setPointA(OxVector(0, 0, 0));
    EXPECT_TRUE(run(roi, *k.scene, in));
    for (unsigned m : {0u, 1u}) {
      OxVector const d = k.scene->moved(m, theCentre);
      // Dividing by the zero length would show up here as NaN or infinity.
      EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
      EXPECT_TRUE(d.approxEq(OxVector(0, 0, 0), 0.0));
    }
  }
  {
    SCOPED_TRACE("marking a mesh without texture coordinates");
    Contact k(bodyA({}), bodyB({}, OxCoordinateSystemTransformation()), OxCoordinateSystemTransformation());
    OxRadiusOfInfluenceDeformationProcessor marking;
    marking.setActivateTextureMarking(true);
    // The gap itself could be dented, but the marking cannot be done, so the run fails and neither
    // mesh moves.
    EXPECT_FALSE(run(marking, *k.scene, k.input()));
    EXPECT_TRUE(k.scene->moved(0, theCentre).approxEq(OxVector(0, 0, 0), 0.0));
    EXPECT_TRUE(k.scene->moved(1, theCentre).approxEq(OxVector(0, 0, 0), 0.0));
  }
  {
    SCOPED_TRACE("marking a polygon mesh");
    // A 2 x 2 grid has 3 vertices a row, which puts its centre at index 3 * 1 + 1 = 4.
    OxPolyPhysicalExtent poly = OxMeshFixtures::grid(2);
    poly.setDeformable(true);
    Scene s(poly, bodyB({}, OxCoordinateSystemTransformation()));
    OxRadiusOfInfluenceDeformationProcessor marking;
    marking.setActivateTextureMarking(true);
    EXPECT_FALSE(run(marking, s, s.input(OxVector(0, 0, -0.04), OxVector(0, 0, 0), 4, theCentre)));
    EXPECT_TRUE(s.moved(0, 4).approxEq(OxVector(0, 0, 0), 0.0));
  }
}

TEST(RadiusOfInfluenceProcessor, LooksUpTheShapesSurfaceThenTheDefault) {
  Contact k(bodyA({{"springConstant", 5}}), bodyB({}, OxCoordinateSystemTransformation()),
            OxCoordinateSystemTransformation());
  OxRadiusOfInfluenceDeformationProcessor const roi;
  OxDataMap const* map = nullptr;
  ASSERT_TRUE(roi.lookupSurfaceProperty(k.scene->system.manipulators()[0], 0, theCentre, map));
  double value = 0;
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->lookup("springConstant", value));
  EXPECT_EQ(value, 5);
  ASSERT_TRUE(roi.lookupSurfaceProperty(k.scene->system.manipulators()[1], 0, theCentre, map));
  // The address is compared, not the contents: shapes without a surface get the one shared default
  // map.
  EXPECT_EQ(map, &OxRadiusOfInfluenceDeformationProcessor::defaultSurfaceProperty());
  EXPECT_TRUE(map->lookup("oxSurfaceTensionSpringConstant", value));
  EXPECT_EQ(value, 800);
  // The default map carries its stiffness under the surface tension key alone, so a reader that
  // asks just for "springConstant" would miss the 800.
  EXPECT_FALSE(map->lookup("springConstant", value));
  EXPECT_TRUE(map->lookup("oxDiffuseRed", value));
  EXPECT_EQ(value, 0.7);
}

// Copies of a stated system share their deformation states until one asks for its own. A dent
// written before that step would show in the other holder as well, here in `rewind`.
TEST(RadiusOfInfluenceProcessor, DentsOnlyTheHolderThatMadeItsDeformationStatesItsOwn) {
  OxStatedSystem simulated;
  OxCoordinateSystemTransformation const same;
  OxTriPhysicalExtent const a = bodyA({});
  OxTriPhysicalExtent const b = bodyB({}, same);
  for (OxTriPhysicalExtent const* mesh : {&a, &b}) {
    OxIndividualManipulator m;
    m.setShape(*mesh);
    simulated.addManipulator(m, OxPositionState(), OxVelocityState());
  }
  simulated.initializeDeformationStates();
  // Copied after the states are initialized, so that there is something to share; the count above
  // zero confirms it.
  OxStatedSystem const rewind(simulated);
  ASSERT_GT(simulated.deformationShareCount(), 0);

  // Detaches `simulated` and returns a reference into it, so `own` is usable only while
  // `simulated` lives and keeps these states.
  OxXmlVectorType<OxDeformationState>& own = OxDeformationContact::ownDeformationStates(simulated);
  EXPECT_EQ(simulated.deformationShareCount(), 0);
  EXPECT_EQ(&own, &simulated.deformationStates());
  unsigned const shapeA = simulated.system().manipulators()[0].shapeByIndex(0)->proximityDatabaseIndex();
  unsigned const shapeB = simulated.system().manipulators()[1].shapeByIndex(0)->proximityDatabaseIndex();
  OxDeformationProcessorInput in;
  in.setShapeKeyA(OxShapeStateCacheKey(0, -2, int(shapeA)));
  in.setShapeKeyB(OxShapeStateCacheKey(1, -2, int(shapeB)));
  in.setPointA(OxVector(0, 0, -0.04));
  in.setPointIndexA(theCentre);
  in.setPointIndexB(theCentre);
  OxSystemActiveState active;
  OxXmlVectorType<OxManipulatorExternalForce> forces;
  ASSERT_TRUE(OxRadiusOfInfluenceDeformationProcessor().process(in, active, own, forces));

  // Yields -1 when there is no working shape, a height that neither expectation below accepts.
  auto centreZ = [&](OxStatedSystem const& s) {
    OxShape const* w = s.deformationStates()[0].getDeformableShape(theBase, shapeA);
    return w ? w->physicalExtent()->points()[theCentre].z : -1.0;
  };
  // Both meshes use the default stiffness of 800, so A takes half of 0.04.
  EXPECT_NEAR(centreZ(simulated), 0.02, 1e-12);
  EXPECT_EQ(centreZ(rewind), 0.0);
  // Already its own: the same states again.
  EXPECT_EQ(&OxDeformationContact::ownDeformationStates(simulated), &own);
}
