/*
 * Exercises the base behaviour of shapes through two small test shapes and through real spheres,
 * capsules and meshes. A shape owns a chain of ever coarser bounding volumes, each linked back to
 * the finer one above it, and the first tests cover walking, numbering, copying and transforming
 * that chain. The next group fits volumes to a shape and checks their surfaces, their meshes and
 * their place in a document. The rest covers the shape's own mesh: how it is subdivided, limited
 * in detail, and used for normals, support points, capsules and boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "tests/geometry/oxMeshFixtures.h"
#include "tests/geometry/oxTestShapes.h"

using oxtest::TestBall;
using oxtest::TestBlock;

namespace {

/// A ball with two bounding volumes below it: ball -> block -> ball.
TestBall chainOfThree() {
  // Each added volume goes to the coarse end of the chain and does not replace the one before, so
  // the ball of radius 2 ends up below the block. If the return copies the shape, the copy has to
  // own a chain whose back links lead to itself.
  TestBall shape(OxVector(0, 0, 0), 1.0);
  shape.addExplicitBoundingVolume(TestBlock(OxVector(0, 0, 0), OxVector(1, 1, 1)));
  shape.addExplicitBoundingVolume(TestBall(OxVector(0, 0, 0), 2.0));
  return shape;
}

// Separates the members that equality looks at from those it leaves out: the level in the chain,
// the chain itself, the database index and the support point id.
TEST(OxShape, EqualityComparesMembersButNotTheChain) {
  TestBall a, b;
  EXPECT_EQ(a, b);
  b.setBVHLevel(4);
  // One ball now has a bounding volume and another level, yet the two still have to be equal.
  b.addExplicitBoundingVolume(TestBlock());
  EXPECT_EQ(a, b);

  struct Case {
    char const* name;
    void (*change)(TestBall&);
  };
  // The link numbers its shapes, and GJK moves the support point id of a
  // queried shape; a document holds neither: a numbered, queried shape still
  // equals its read-back.
  {
    TestBall numbered;
    unsigned int next = 5;
    std::map<std::string, OxShape const*> ids;
    std::vector<OxShape*> shapes;
    numbered.setIndexAndBackPointer(next, nullptr, ids, shapes);
    // Confirms that numbering really took place; otherwise the equality below would prove nothing.
    ASSERT_EQ(numbered.proximityDatabaseIndex(), 5u);
    numbered.setSupportPointID(2);
    EXPECT_EQ(numbered, a);
    OxSphere sphere = OxSphere::testObject();
    next = 3;
    sphere.setIndexAndBackPointer(next, nullptr, ids, shapes);
    sphere.setSupportPointID(7);
    std::string text;
    ASSERT_TRUE(sphere.writeToBuffer(text, OxSphere::classToken()));
    OxSphere back;
    ASSERT_TRUE(back.readFromBuffer(text));
    // The sphere has index 3 and support point id 7, and neither is in its document. The read-back
    // must be equal all the same.
    EXPECT_EQ(back, sphere);
  }

  // Each row changes one member that does count, starting from an otherwise default ball.
  Case const cases[] = {
      {"detailLevel", [](TestBall& s) { s.setDetailLevel(4); }},
      {"identifier", [](TestBall& s) { s.setIdentifier("x"); }},
      {"surface", [](TestBall& s) { s.setSurfaceProperty("x"); }},
      {"deformable", [](TestBall& s) { s.setDeformable(true); }},
      {"canDeform", [](TestBall& s) { s.setCanDeform(true); }},
      {"useAABB", [](TestBall& s) { s.setUseAABB(true); }},
      {"bypassDynamics", [](TestBall& s) { s.setBypassDynamics(true); }},
      {"surfaces", [](TestBall& s) { s.surfaces().add(std::string("red"), OxDataMap::redColor()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TestBall changed;
    c.change(changed);
    EXPECT_NE(a, changed);
  }
}

// Follows the chain down and back up, then asks for volumes by level with two functions that treat
// a level past the end differently.
TEST(OxShape, FidelityChainWalks) {
  TestBall shape = chainOfThree();
  OxShape const* first = shape.lowerFidelityRepresentation();
  ASSERT_NE(first, nullptr);
  OxShape const* second = first->lowerFidelityRepresentation();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(first->higherFidelityRepresentation(), &shape);
  EXPECT_EQ(second->higherFidelityRepresentation(), first);
  // Adding a volume gives it the surface name "Bounding" and a map with that single entry.
  EXPECT_EQ(first->surfaceProperty(), "Bounding");
  EXPECT_EQ(first->surfaces().size(), 1u);
  OxDataMap const* bounding = nullptr;
  EXPECT_TRUE(first->lookup("Bounding", bounding));
  ASSERT_NE(bounding, nullptr);
  EXPECT_EQ(*bounding, OxDataMap::boundingColor());

  // The level is the largest number of steps to take down the chain. Level 0 is the shape itself,
  // and level 5 stops at the last volume because only two exist.
  EXPECT_EQ(shape.lowestFidelityNotToExceed(0), &shape);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(1), first);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(2), second);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(5), second);

  struct Case {
    unsigned int level;
    OxShape const* expected;
  };
  // Here levels 0 and 1 both give the first volume. A level beyond the chain, such as 3, gives an
  // empty list and not the last volume.
  for (Case const c : {Case{0, first}, Case{1, first}, Case{2, second}, Case{3, nullptr}, Case{5, nullptr}}) {
    SCOPED_TRACE(c.level);
    std::vector<OxShape const*> list;
    shape.boundingVolumes(list, c.level);
    if (c.expected) {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0], c.expected);
    } else {
      EXPECT_TRUE(list.empty());
    }
  }

  // This destroys the volumes, so first and second must not be used afterwards.
  shape.deleteBoundingVolumes();
  EXPECT_EQ(shape.lowerFidelityRepresentation(), nullptr);
}

// Levels restart at 0 for each shape, while index numbers run on across shapes through the counter
// that the caller passes in.
TEST(OxShape, LevelsAndNumberingFollowTheChain) {
  TestBall shape = chainOfThree();
  unsigned int level = 0;
  // The counter goes in as the level of the head and comes out as the first unused level: 0, 1 and
  // 2 are given out, and 3 is left.
  shape.mapBVHLevel(level);
  EXPECT_EQ(level, 3u);
  EXPECT_EQ(shape.bvhLevel(), 0u);
  EXPECT_EQ(shape.lowerFidelityRepresentation()->bvhLevel(), 1u);
  EXPECT_EQ(shape.lowerFidelityRepresentation()->lowerFidelityRepresentation()->bvhLevel(), 2u);

  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap ids;
  std::vector<OxShape*> shapes;
  shape.setIndexAndBackPointer(next, nullptr, ids, shapes);
  EXPECT_EQ(next, 3u);
  ASSERT_EQ(shapes.size(), 3u);
  // A shape's index is also its position in the list, which holds as long as the counter and the
  // list start together at 0 and empty.
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(shapes[i]->proximityDatabaseIndex(), i);
  EXPECT_EQ(shapes[0], &shape);
  EXPECT_EQ(shapes[1], shape.lowerFidelityRepresentation());
  // Every shape without an identifier shares the key "": the last one wins.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[""], shapes[2]);

  TestBall a, b;
  a.setIdentifier("same");
  b.setIdentifier("same");
  // The counter, map and list are used again, so these balls get indices 3 and 4. For a shared
  // identifier the map keeps the later shape.
  a.setIndexAndBackPointer(next, nullptr, ids, shapes);
  b.setIndexAndBackPointer(next, nullptr, ids, shapes);
  EXPECT_EQ(ids["same"], &b);
  EXPECT_EQ(next, 5u);
}

// Copying a shape copies its whole chain. Sharing the volumes would leave one shape with dangling
// pointers once the other was destroyed.
TEST(OxShape, CopiesAndAssignmentsOwnTheirChain) {
  TestBall source = chainOfThree();
  TestBall copy(source);
  ASSERT_NE(copy.lowerFidelityRepresentation(), nullptr);
  EXPECT_NE(copy.lowerFidelityRepresentation(), source.lowerFidelityRepresentation());
  // The copied volume has to link back to the copy; a link taken over unchanged would lead to the
  // source.
  EXPECT_EQ(copy.lowerFidelityRepresentation()->higherFidelityRepresentation(), &copy);
  EXPECT_EQ(copy.higherFidelityRepresentation(), nullptr);
  EXPECT_TRUE(copy.lowerFidelityRepresentation()->equality(source.lowerFidelityRepresentation()));
  ASSERT_NE(copy.lowerFidelityRepresentation()->lowerFidelityRepresentation(), nullptr);

  TestBall target;
  // The target starts with its own volume and level. Assignment replaces the volume with copies
  // from the source but keeps level 7, since the level describes the target's own place in a
  // chain.
  target.addExplicitBoundingVolume(TestBlock(OxVector(5, 5, 5), OxVector(1, 2, 3)));
  target.setBVHLevel(7);
  target = source;
  EXPECT_EQ(target.bvhLevel(), 7u);
  ASSERT_NE(target.lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(target.lowerFidelityRepresentation()->higherFidelityRepresentation(), &target);
  EXPECT_TRUE(target.lowerFidelityRepresentation()->equality(source.lowerFidelityRepresentation()));

  // Assigns the shape to itself through a second name. Freeing the old chain before copying from
  // it would lose the volumes.
  auto const& sameTarget = target;
  target = sameTarget;
  EXPECT_NE(target.lowerFidelityRepresentation(), nullptr);

  // Assigning a shape from its own chain copies it before the chain goes.
  TestBall head = chainOfThree();
  auto const* lowest = dynamic_cast<TestBall const*>(head.lowestFidelityNotToExceed(2));
  ASSERT_NE(lowest, nullptr);
  // The source lies inside the chain that this assignment deletes. Its radius, 2, has to arrive
  // before it is destroyed, and lowest must not be used after this line.
  head = *lowest;
  EXPECT_EQ(head.radius(), 2.0);
  EXPECT_EQ(head.lowerFidelityRepresentation(), nullptr);
}

// All three shapes start at the origin, so one translation by (1, 2, 3) on the head must bring
// every centre to that point.
TEST(OxShape, TransformationPassesDownTheChain) {
  TestBall shape = chainOfThree();
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3));
  shape.transformBy(xf);
  EXPECT_EQ(shape.centre(), OxVector(1, 2, 3));
  auto const* block = dynamic_cast<TestBlock const*>(shape.lowerFidelityRepresentation());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->centre(), OxVector(1, 2, 3));
  auto const* ball = dynamic_cast<TestBall const*>(block->lowerFidelityRepresentation());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->centre(), OxVector(1, 2, 3));
}

// A shape without surfaces still presents one default surface to readers, while its own map
// remains empty until something is really stored.
TEST(OxShape, SurfacesShowADefaultWithoutChangingTheShape) {
  TestBall shape;
  EXPECT_EQ(shape.surfaces().size(), 0u);
  // The const overload shows the default entry; the non-const one returns the real map, which has
  // none.
  TestBall const& constShape = shape;
  ASSERT_EQ(constShape.surfaces().size(), 1u);
  OxDataMap const* properties = nullptr;
  EXPECT_TRUE(shape.lookup("default", properties));
  EXPECT_EQ(*properties, OxDataMap::defaultManipColor());
  // Asking changed nothing: the shape still equals one never asked, and its
  // document stays as it was.
  EXPECT_EQ(shape.surfaces().size(), 0u);
  EXPECT_EQ(shape, TestBall());
  // Repeats the check with a written document: asking for the surfaces between two writes must not
  // add anything to the text.
  OxSphere const sphere;
  std::string before, after;
  ASSERT_TRUE(sphere.writeToBuffer(before, OxSphere::classToken()));
  ASSERT_EQ(sphere.surfaces().size(), 1u);
  ASSERT_TRUE(sphere.writeToBuffer(after, OxSphere::classToken()));
  EXPECT_EQ(after, before);

  // Properties can be set only for a name that can be found. An unknown name is refused and not
  // added, and a failed lookup sets the caller's pointer to null.
  EXPECT_FALSE(shape.setSurfaceProperties("missing", OxDataMap::redColor()));
  EXPECT_FALSE(shape.lookup("missing", properties));
  EXPECT_EQ(properties, nullptr);
  // The name "default" is accepted although the map is empty. Setting it stores a real entry, so
  // the size becomes 1.
  EXPECT_TRUE(shape.setSurfaceProperties("default", OxDataMap::redColor()));
  EXPECT_TRUE(shape.lookup("default", properties));
  EXPECT_EQ(*properties, OxDataMap::redColor());
  EXPECT_EQ(shape.surfaces().size(), 1u);

  shape.setSurfaceProperty("default");
  // A plain shape has one surface, so any facet number, here 17, gives its own surface name.
  EXPECT_EQ(shape.impactedSurface(17), "default");
}

TEST(OxShape, SurfaceLookupAgreesWithTheMapsOwnSearch) {
  // Maps below and above the size searched by a scan; names before, between
  // and after the stored ones, and prefixes of them.
  for (unsigned int count : {1u, 3u, 8u, 9u, 20u}) {
    SCOPED_TRACE(count);
    OxShape::SurfaceMap map;
    // The names take even numbers only: three entries give surface10, surface12 and surface14.
    for (unsigned int k = 0; k < count; ++k)
      map.add("surface" + std::to_string(2 * k + 10),
              k % 2 ? OxDataMap::redColor() : OxDataMap::boundingColor());
    TestBall shape;
    shape.setSurfaces(map);
    std::vector<std::string> names = {"", "a", "surface", "surface1", "zzz"};
    // Asks for odd and even numbers, so hits and misses alternate. One stored entry is queried
    // with 10 to 13, of which only 10 exists.
    for (unsigned int k = 0; k < 2 * count + 2; ++k) names.push_back("surface" + std::to_string(k + 10));
    for (std::string const& name : names) {
      OxDataMap const* found = nullptr;
      bool const ok = shape.lookup(name, found);
      EXPECT_EQ(ok, found != nullptr) << name;
      // Compares addresses, so lookup has to return the very entry in the shape's map and not an
      // equal one elsewhere.
      EXPECT_EQ(found, shape.surfaces().lookupPointer(name)) << name;
    }
  }
}

// A shape that is not a compound has no children and counts as one, namely itself.
TEST(OxShape, PlainShapeHasNoChildren) {
  TestBall shape;
  EXPECT_TRUE(shape.children().empty());
  EXPECT_EQ(shape.numberOfShapes(), 1u);
}

}  // namespace

namespace {

// The segment from z = 0 to z = 2 with radius 0.5 has its middle at z = 1 and reaches 1.5 from
// there, which gives the expected sphere. The capsule volume keeps the shape's radius.
TEST(OxShapeBoundingVolumes, FittedToTheShapeItself) {
  OxCapsule shape(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 0.5);
  ASSERT_TRUE(shape.addBoundingVolume(OxShape::OxCapsuleType));
  ASSERT_TRUE(shape.addBoundingVolume(OxShape::OxSphereType));
  auto const* capsule = dynamic_cast<OxCapsule const*>(shape.lowerFidelityRepresentation());
  ASSERT_NE(capsule, nullptr);
  auto const* sphere = dynamic_cast<OxSphere const*>(capsule->lowerFidelityRepresentation());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->higherFidelityRepresentation(), capsule);
  EXPECT_EQ(capsule->radius(), 0.5);
  EXPECT_EQ(sphere->center(), OxVector(0, 0, 1));
  EXPECT_DOUBLE_EQ(sphere->radius(), 1.5);
  EXPECT_EQ(sphere->surfaceProperty(), "Bounding");
  EXPECT_EQ(shape.capsuleBoundingVolume(), capsule);

  // The replacement is written into the existing volume. The pointer taken earlier stays valid and
  // shows the new segment and radius.
  OxCapsule replacement(OxLineSegment(OxVector(1, 0, 0), OxVector(2, 0, 0)), 0.25);
  shape.setCapsuleBoundingVolume(replacement);
  EXPECT_EQ(capsule->lineSegment(), replacement.lineSegment());
  EXPECT_EQ(capsule->radius(), 0.25);
}

// On a mesh the two volumes differ from one fitted to the other: the sphere
// must still hold every vertex as tightly as a sphere fitted to them alone.
TEST(OxShapeBoundingVolumes, OnAPolygonMeshBothVolumesFitTheMesh) {
  OxPolyPhysicalExtent mesh = OxMeshFixtures::grid(3);
  ASSERT_TRUE(mesh.addBoundingVolume(OxShape::OxCapsuleType));
  ASSERT_TRUE(mesh.addBoundingVolume(OxShape::OxSphereType));
  auto const* capsule = dynamic_cast<OxCapsule const*>(mesh.lowerFidelityRepresentation());
  ASSERT_NE(capsule, nullptr);
  auto const* sphere = dynamic_cast<OxSphere const*>(capsule->lowerFidelityRepresentation());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(mesh.capsuleBoundingVolume(), capsule);

  // The expected volumes are fitted straight to the mesh. A third one, fitted to the capsule,
  // stands for the result that must not occur.
  OxCapsule fittedCapsule;
  ASSERT_TRUE(fittedCapsule.fitFromShape(mesh));
  OxSphere fittedSphere, aroundCapsule;
  ASSERT_TRUE(fittedSphere.fitFromShape(mesh));
  ASSERT_TRUE(aroundCapsule.fitFromShape(fittedCapsule));
  ASSERT_GT(std::abs(aroundCapsule.radius() - fittedSphere.radius()), 0.1);  // the case tells them apart
  // The same fit on the same mesh gives the same numbers, so these comparisons are exact.
  EXPECT_EQ(capsule->lineSegment(), fittedCapsule.lineSegment());
  EXPECT_EQ(capsule->radius(), fittedCapsule.radius());
  EXPECT_EQ(sphere->center(), fittedSphere.center());
  EXPECT_EQ(sphere->radius(), fittedSphere.radius());
}

// A primitive volume's mesh is built when first asked for, also on a copy
// made before that, and is the primitive's: it reaches as far as the
// primitive does in each direction, to within its tessellation.
TEST(OxShapeBoundingVolumes, PrimitiveVolumeMeshedWhenFirstAsked) {
  OxCapsule shape(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 0.5);
  ASSERT_TRUE(shape.addBoundingVolume(OxShape::OxCapsuleType));
  ASSERT_TRUE(shape.addBoundingVolume(OxShape::OxSphereType));
  // Copied before any mesh was asked for, so the copied volumes have to be able to build their own
  // later.
  OxCapsule const copy(shape);
  Ox::PrintCapture capture;
  // Starts below the shape, so just the capsule and the sphere volume are examined.
  for (OxShape const* volume = shape.lowerFidelityRepresentation(); volume;
       volume = volume->lowerFidelityRepresentation()) {
    SCOPED_TRACE(volume->type());
    OxBasePhysicalExtent const* mesh = volume->physicalExtent();
    ASSERT_NE(mesh, nullptr);
    for (OxVector const& direction :
         {OxVector(0, 0, 1), OxVector(1, 0, 0), OxVector(-1, 1, -1).unitVector()}) {
      double const exact = volume->supportPoint(direction).dot(direction);
      // The tolerance is a tenth of the reach and needs that reach to be positive. It is for every
      // direction used: along z both volumes reach 2.5, and along x the capsule reaches 0.5.
      EXPECT_NEAR(mesh->supportPoint(direction).dot(direction), exact, 0.1 * exact);
    }
  }
  OxShape const* volume = shape.lowerFidelityRepresentation();
  OxShape const* copied = copy.lowerFidelityRepresentation();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->physicalExtent(), nullptr);
  EXPECT_EQ(copied->physicalExtent()->points(), volume->physicalExtent()->points());
  // Building the meshes must not print any message.
  EXPECT_EQ(capture.text(), "");
}

// Each volume gets the bounding surface map the link step used to build for
// it, its own copy: a volume whose surfaces change leaves the next volume's
// alone.
TEST(OxShapeBoundingVolumes, EveryVolumeWearsItsOwnBoundingSurfaces) {
  OxXmlBasicType<std::string> const changed(std::string("changed"));
  OxShape::SurfaceMap built;
  built.add(OxXmlBasicType<std::string>(std::string("Bounding")), OxDataMap::boundingColor());
  // The seed is fixed, so each run tries the same lengths and a failure can be repeated.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> length(0.1, 3.0);
  for (unsigned trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    OxCapsule shape(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, length(random))), length(random));
    for (OxShape::OxShapeValues kind :
         {OxShape::OxCapsuleType, OxShape::OxSphereType, OxShape::OxCapsuleType, OxShape::OxBaseMeshType}) {
      SCOPED_TRACE(kind);
      // Finds the end of the chain before the new volume is added; afterwards the volume directly
      // below that shape is the new one.
      OxShape* coarsest = &shape;
      while (coarsest->lowerFidelityRepresentation()) coarsest = coarsest->lowerFidelityRepresentation();
      ASSERT_TRUE(shape.addBoundingVolume(kind));
      OxShape* volume = coarsest->lowerFidelityRepresentation();
      ASSERT_NE(volume, nullptr);
      OxShape::SurfaceMap& surfaces = volume->surfaces();
      EXPECT_EQ(surfaces, built);
      // Changes this volume's map after checking it. If the volumes shared one map, the next round
      // would find the extra "changed" entry.
      surfaces.add(changed, OxDataMap::redColor());
    }
  }
}

// Two kinds of refusal: kinds that are not offered as bounding volumes return false silently,
// while a volume that cannot be fitted returns false with a message.
TEST(OxShapeBoundingVolumes, KindsThatAddNothing) {
  OxSphere shape(OxVector(0, 0, 0), 1.0, 3);
  Ox::PrintCapture capture;
  for (OxShape::OxShapeValues kind : {OxShape::OxGridMeshType, OxShape::OxUnionType,
                                      OxShape::OxIntersectionType, static_cast<OxShape::OxShapeValues>(15)}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(shape.addBoundingVolume(kind));
    EXPECT_EQ(shape.lowerFidelityRepresentation(), nullptr);
  }
  EXPECT_EQ(capture.text(), "");

  // A volume that cannot be fitted to the shape is not linked.
  oxtest::TestBlock block;
  // The test block gives a sphere nothing to fit to. The volume must be dropped and not left in
  // the chain half made.
  EXPECT_FALSE(block.addBoundingVolume(OxShape::OxSphereType));
  EXPECT_EQ(block.lowerFidelityRepresentation(), nullptr);
  EXPECT_NE(capture.text().find("not supported"), std::string::npos);
}

// A bounding volume is written inside the element of the shape it bounds, which is how reading
// knows where to attach it.
TEST(OxShapeBoundingVolumes, NestedVolumeInTheContainersDocument) {
  OxShapeContainer container = OxShapeContainer::testObject();
  ASSERT_NE(container.topElement(), nullptr);
  ASSERT_TRUE(container.addBoundingVolume(OxShape::OxCapsuleType));
  std::string buffer;
  ASSERT_TRUE(container.writeToBuffer(buffer, OxGeom::OxShapeContainerToken));
  std::size_t const sphere = buffer.find("<sphere>");
  std::size_t const capsule = buffer.find("<capsule>");
  ASSERT_NE(sphere, std::string::npos);
  ASSERT_NE(capsule, std::string::npos);
  EXPECT_LT(sphere, capsule);
  // The capsule has to start before the sphere's closing tag; after it, the capsule would be a
  // sibling.
  EXPECT_LT(capsule, buffer.find("</sphere>"));
  OxShapeContainer read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(read, container);
  ASSERT_NE(read.topElement()->lowerFidelityRepresentation(), nullptr);
  // The chain needs its own comparison, because shape equality does not look at it.
  EXPECT_TRUE(read.topElement()->lowerFidelityRepresentation()->equality(
      container.topElement()->lowerFidelityRepresentation()));

  // The expressions are kinds of the container: a link's intersection reads
  // back from the link's document.
  Ox::PrintCapture capture;
  OxShapeContainer other;
  EXPECT_TRUE(other.readFromBuffer("<mn:shapeContainer xmlns:mn=\"" + OxGeom::OxGeomNamespace +
                                   "\"><mn:extentIntersection/></mn:shapeContainer>"));
  ASSERT_NE(other.topElement(), nullptr);
  EXPECT_EQ(other.topElement()->type(), static_cast<unsigned int>(OxShape::OxIntersectionType));
}

}  // namespace

namespace {

// Every subdivision splits a triangle into four, so depth n gives 20 * 4^n facets and 10 * 4^n + 2
// points. For depth 2 that is 320 and 162. Points shared by neighbouring triangles must be stored
// once, or the point count would be higher.
TEST(OxShapeMeshes, IcosahedronSpheres) {
  struct Case {
    unsigned int depth, points, facets;
  };
  for (Case const c : {Case{0, 12, 20}, Case{1, 42, 80}, Case{2, 162, 320}, Case{6, 40962, 81920}}) {
    SCOPED_TRACE(c.depth);
    TestBall ball(OxVector(1, -2, 0.5), 1.5);
    ball.setSurfaceProperty("skin");
    OxPolyPhysicalExtent mesh;
    ball.icosahedron(mesh, 1.5, OxVector(1, -2, 0.5), c.depth);
    ASSERT_EQ(mesh.points().size(), c.points);
    EXPECT_EQ(mesh.totalNumberOfFacets(), c.facets);
    EXPECT_TRUE(mesh.isConvex());
    for (unsigned int i = 0; i < mesh.points().size(); ++i) {
      // New points have to be pushed out onto the sphere; a midpoint left on its edge would be
      // closer to the centre than 1.5.
      EXPECT_NEAR((mesh.points()[i] - OxVector(1, -2, 0.5)).mag(), 1.5, 1e-12);
    }
    // Every facet faces away from the centre.
    for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g) {
      EXPECT_EQ(mesh.getGroupSurfaceKey(g), "skin");
      for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
        OxVector const& p0 = mesh.points()[mesh.getFacetPointIndex(g, f, 0)];
        OxVector const& p1 = mesh.points()[mesh.getFacetPointIndex(g, f, 1)];
        OxVector const& p2 = mesh.points()[mesh.getFacetPointIndex(g, f, 2)];
        // The vector (3, -6, 1.5) is three times the centre, so the difference points from the
        // centre towards the facet's middle. A positive product with the normal means that the
        // corners run counter-clockwise seen from outside.
        EXPECT_GT((p1 - p0).cross(p2 - p0).dot(p0 + p1 + p2 - OxVector(3, -6, 1.5)), 0.0);
      }
    }
  }
}

// A primitive's mesh carries the surfaces the shape had when it was built:
// a surface changed through the map handed out for changes is in the next
// mesh, not the old one.
TEST(OxShapeMeshes, ASurfaceChangedInTheShapesMapReachesItsMesh) {
  OxSphere sphere;
  sphere.setRadius(0.5);
  // Builds a mesh before any surface is changed, so the loop starts with one that is already out
  // of date.
  ASSERT_NE(sphere.physicalExtent(), nullptr);
  OxXmlBasicType<std::string> const metal(std::string("metal"));
  for (OxDataMap const& properties : {OxDataMap::redColor(), OxDataMap::blueColor()}) {
    sphere.surfaces().add(metal, properties);
    // The mesh is asked for again after each change, because one obtained earlier has the older
    // colours.
    OxBasePhysicalExtent const* mesh = sphere.physicalExtent();
    ASSERT_NE(mesh, nullptr);
    OxDataMap const* drawn = mesh->surfaces().lookupPointer(metal);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(*drawn, properties);
  }
}

// Checks which stored point a subdivision takes when the midpoint it needs is already present more
// than once.
TEST(OxShapeMeshes, SubdivisionReusesTheLastCoincidingPoint) {
  TestBall ball(OxVector(0, 0, 0), 1.0);
  OxVector const a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  OxVector const ab = (a + b).unitVector();
  OxXmlVectorVector points;
  // The edge midpoint of a and b is stored twice, as points 3 and 4, so the two candidates can be
  // told apart by index.
  for (OxVector const& p : {a, b, c, ab, ab}) points.pushBack(p);
  OxXmlVectorType<OxPolygonWithKey> polygons;
  unsigned int const face[3] = {0, 1, 2};
  ball.subdivide(points, polygons, face, 1);
  // The midpoints of b-c and c-a are new; a-b takes the later of its copies.
  ASSERT_EQ(points.size(), 7u);
  // One triangle becomes four. Two of its three midpoints are new, which raises the five points to
  // seven.
  ASSERT_EQ(polygons.size(), 4u);
  std::vector<unsigned int> const corner = {polygons[0].pointIndex(0), polygons[0].pointIndex(1),
                                            polygons[0].pointIndex(2)};
  EXPECT_NE(std::find(corner.begin(), corner.end(), 4u), corner.end());
  EXPECT_EQ(std::find(corner.begin(), corner.end(), 3u), corner.end());
  EXPECT_TRUE(points[5].approxEq((b + c).unitVector(), 1e-15));
  EXPECT_TRUE(points[6].approxEq((c + a).unitVector(), 1e-15));
}

// The highest level is 6. Setting a higher one stores 6 and prints a message; reading a higher one
// from a document does the same and makes the read fail as well.
TEST(OxShapeMeshes, DetailLevelsAboveTheHighestAreRefused) {
  Ox::PrintCapture capture;
  TestBall ball(OxVector(0, 0, 0), 1.0);
  // The limit itself is allowed, so nothing may be printed yet.
  ball.setDetailLevel(OxShape::maxDetailLevel());
  EXPECT_EQ(ball.detailLevel(), OxShape::maxDetailLevel());
  EXPECT_EQ(capture.text(), "");
  ball.setDetailLevel(40);
  EXPECT_EQ(ball.detailLevel(), OxShape::maxDetailLevel());
  EXPECT_NE(capture.text().find("detail level 40 above the highest, 6"), std::string::npos);

  auto document = [](unsigned int level) {
    return "<mn:sphere xmlns:mn=\"" + OxGeom::OxGeomNamespace + "\"><mn:detailLevel>" +
           std::to_string(level) + "</mn:detailLevel><mn:radius>1</mn:radius></mn:sphere>";
  };
  OxSphere fine;
  EXPECT_TRUE(fine.readFromBuffer(document(6)));
  EXPECT_EQ(fine.detailLevel(), 6u);
  OxSphere hostile;
  // This number still fits into 32 bits, so it is refused for being above the limit and not for
  // being unreadable.
  EXPECT_FALSE(hostile.readFromBuffer(document(4000000000u)));
  EXPECT_NE(capture.text().find("detail level 4000000000 above the highest, 6"), std::string::npos);
  EXPECT_EQ(hostile.detailLevel(), OxShape::maxDetailLevel());
}

// The segment is given in its own frame, and the normal has to come back in that frame. A normal
// is a direction, so the rotation applies to it and the translation does not.
TEST(OxShapeMeshes, NormalOfIntersectionTurnsButDoesNotMove) {
  TestBall ball(OxVector(0, 0, 0), 1.0);
  OxLineSegment const segment(OxVector(0, 0, 0), OxVector(5, 0, 0));
  OxVector normal(7, 7, 7);
  // Without a mesh there is nothing to hit. The call returns false and leaves the caller's vector
  // untouched.
  EXPECT_FALSE(ball.normalOfIntersection(segment, OxCoordinateSystemTransformation(), normal));
  EXPECT_EQ(normal, OxVector(7, 7, 7));

  ball.buildMesh(2);
  OxOrientation q;
  q.setFromAngleAxis(0.9, OxVector(0, 0, 1));
  // The segment's frame: a rotation and a long translation into the ball's.
  OxCoordinateSystemTransformation const xf(OxVector(-10, 0, 0), q);
  // Maps both ends back through the inverse, so that in the ball's frame the segment runs from the
  // centre to (5, 0, 0) and leaves the ball near (1, 0, 0).
  OxLineSegment const far(OxCoordinateSystemTransformation(xf.inverse()) * OxVector(0, 0, 0),
                          OxCoordinateSystemTransformation(xf.inverse()) * OxVector(5, 0, 0));
  ASSERT_TRUE(ball.normalOfIntersection(far, xf, normal));
  // If the translation of 10 were applied to the normal as well, its length would be far from 1.
  EXPECT_NEAR(normal.mag(), 1.0, 1e-9);
  // Back in the segment's frame the normal points along the segment.
  OxVector const along = (far.endpoint1() - far.endpoint0()).unitVector();
  // The mesh has flat facets, so its normal is only close to the exact direction of the sphere.
  EXPECT_GT(normal.dot(along), 0.95);

  // This segment stays about 7 away from the centre, well outside the unit ball.
  OxLineSegment const miss(OxVector(0, 5, 5), OxVector(1, 5, 5));
  normal = OxVector(7, 7, 7);
  EXPECT_FALSE(ball.normalOfIntersection(miss, OxCoordinateSystemTransformation(), normal));
  EXPECT_EQ(normal, OxVector(7, 7, 7));
}

TEST(OxShapeMeshes, SupportPointsComeFromTheMeshOnlyWhenDeformed) {
  TestBall ball(OxVector(0, 0, 0), 1.0);
  ball.buildMesh(0);
  OxVector const d(0.3, 0.2, 1.0);
  // The shape has a mesh here, yet the exact support point is used as long as the shape is not
  // deformable.
  EXPECT_EQ(ball.computeSupportPoint(d), ball.supportPoint(d));
  // Deformed: the mesh's own support point, a vertex of the mesh.
  ball.setDeformable(true);
  OxVector const fromMesh = ball.computeSupportPoint(d);
  EXPECT_NE(fromMesh, ball.supportPoint(d));
  OxXmlVectorVector const& vertices = ball.physicalExtent()->points();
  // Finds the farthest reach by trying every vertex, as an independent check on the mesh's own
  // search.
  double best = -1e300;
  bool isVertex = false;
  for (unsigned int i = 0; i < vertices.size(); ++i) {
    best = std::max(best, vertices[i].dot(d));
    isVertex = isVertex || vertices[i] == fromMesh;
  }
  EXPECT_TRUE(isVertex);
  EXPECT_NEAR(fromMesh.dot(d), best, 1e-12);
  // The shape takes over the id of the vertex that its mesh selected.
  EXPECT_EQ(ball.supportPointID(), ball.physicalExtent()->supportPointID());
}

}  // namespace

namespace {

// Volumes derived from the mesh need that mesh first: without one the capsule is null and a
// message names the reason.
TEST(OxShapeMeshes, CapsulesAndBoxesOfTheMesh) {
  TestBall ball(OxVector(1, 0, 0), 1.0);
  Ox::PrintCapture capture;
  EXPECT_EQ(ball.capsuleBoundingVolume(), nullptr);
  EXPECT_EQ(capture.text(), "OxShape::capsuleBoundingVolume(): the shape has no mesh\n");

  ball.buildMesh(1);
  OxCapsule const* capsule = ball.capsuleBoundingVolume();
  ASSERT_NE(capsule, nullptr);
  OxXmlVectorVector const& vertices = ball.physicalExtent()->points();
  // The capsule has to hold every vertex; the small margin allows for rounding.
  for (unsigned int i = 0; i < vertices.size(); ++i) EXPECT_LE(capsule->distanceTo(vertices[i]), 1e-9);

  OxAxisAlignedBoundingBox box;
  // The box also has to hold all vertices, checked on each axis with the same margin.
  ball.axisAlignedBoundingBoxInPrimary(box);
  for (unsigned int i = 0; i < vertices.size(); ++i) {
    for (unsigned int k = 0; k < 3; ++k) {
      EXPECT_LE(box.minimum()[k], vertices[i][k] + 1e-9);
      EXPECT_GE(box.maximum()[k], vertices[i][k] - 1e-9);
    }
  }

  OxXmlVectorType<OxCapsule> capsules;
  std::vector<unsigned int> ids;
  // Numbering starts at 4, so the id returned with the capsule can be recognised as the shape's
  // database index and not a position in the list.
  unsigned int next = 4;
  OxShape::ShapeByIdentifierMap byId;
  std::vector<OxShape*> shapes;
  ball.setIndexAndBackPointer(next, nullptr, byId, shapes);
  ball.capsuleBoundingVolumeVectorInPrimary(capsules, ids);
  // A single shape adds one capsule and one id, and entries at the same position in the two lists
  // belong together.
  ASSERT_EQ(capsules.size(), 1u);
  EXPECT_EQ(capsules[0], *capsule);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], 4u);
}

}  // namespace
