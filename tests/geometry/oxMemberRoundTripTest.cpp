// Objects whose every member is set away from its default keep all of it
// through the document, a copy, an assignment over an object that holds
// other values, and a clone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxBbTreeHeuristic.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLine.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// All texts are written under this one root, so two texts differ only where the objects do.
OxToken const theRoot = OxGeom::OxGeomNamespace + "sample";

/// Makes the shapes nested in a shape read into a fresh one.
OxShapeContainer const& factory() {
  // Made on first use and kept until the program ends. The shapes are given its address, so it has
  // to outlive every one of them.
  static OxShapeContainer const container;
  return container;
}

template <class T>
void place(T& object) {
  // The test is made at compile time, so types that are not shapes and have no setContainer can go
  // through the same helper unchanged.
  if constexpr (std::is_base_of_v<OxShape, T>) object.setContainer(&factory());
}

std::string textOf(OxXmlObject const& object) {
  std::string text;
  // A fatal assertion cannot be used in a function that returns a value, so a failed write is
  // reported and the text so far is still returned.
  EXPECT_TRUE(object.writeToBuffer(text, theRoot));
  return text;
}

/// What a shape answers from its members and what it derives from them:
/// distances to a few points and its mesh's vertex count (built on first use).
template <class T>
std::string answersOf(T const& object) {
  // For a type that is not a shape this stays empty, and comparing two answers then adds nothing
  // to the text and equality checks.
  std::string answers;
  if constexpr (std::is_base_of_v<OxShape, T>) {
    // std::to_string keeps six decimals, so distances that differ only in later digits count as
    // equal. The point (1, 2, 3) is also the position that many of the samples are built around.
    for (OxVector const& p : {OxVector(0.3, 0.7, -0.2), OxVector(5, -4, 3), OxVector(1, 2, 3)})
      answers += std::to_string(object.distanceTo(p)) + " ";
    OxBasePhysicalExtent const* mesh = object.physicalExtent();
    // A shape without a mesh gives a fixed word instead of a count, so a mesh that appears or
    // vanishes also shows as a difference.
    answers += mesh ? std::to_string(mesh->points().size()) : std::string("no mesh");
    if constexpr (std::is_base_of_v<OxBasePhysicalExtent, T>) {
      // The capsule is compared by its written text and not by its address, since two objects each
      // have their own.
      OxCapsule const* capsule = object.capsuleBoundingVolume();
      answers += capsule ? " capsule " + textOf(*capsule) : std::string(" no capsule");
    }
  }
  return answers;
}

/// The written text of `sample` read into a fresh object and into `holder`
/// (which holds other values), copied, assigned over another `holder` and
/// cloned: each compares equal and writes the same text.
template <class T>
void expectKeepsEverything(T const& given, std::function<T()> const& makeHolderUnplaced) {
  // The working copy is needed because place() changes the object, while the argument is const.
  // This text and its answers are the reference for every block below.
  T sample(given);
  place(sample);
  // Each block asks for its own holder, so what one block does to it cannot help or hide a failure
  // in the next.
  auto makeHolder = [&] {
    T held = makeHolderUnplaced();
    place(held);
    return held;
  };
  std::string const text = textOf(sample);
  // The expected document is printed with any failure below, which tells the many instantiations
  // of this template apart.
  SCOPED_TRACE(text);
  {
    T fresh;
    place(fresh);
    EXPECT_TRUE(fresh.readFromBuffer(text));
    EXPECT_TRUE(fresh.equality(&sample)) << "read into a fresh object";
    EXPECT_EQ(textOf(fresh), text) << "read into a fresh object";
    EXPECT_EQ(answersOf(fresh), answersOf(sample)) << "read into a fresh object";
  }
  {
    T held = makeHolder();
    place(held);
    // A holder equal to the sample would make the read pass even if it did nothing, so the block
    // stops here in that case.
    ASSERT_NE(textOf(held), text) << "the holder must differ";
    // The result is dropped on purpose: asking makes the holder build its mesh and, for meshes,
    // its capsule from the old values. If the read left those in place, the answers compared below
    // would differ from the sample's.
    answersOf(held);
    EXPECT_TRUE(held.readFromBuffer(text));
    EXPECT_TRUE(held.equality(&sample)) << "read over other values";
    EXPECT_EQ(textOf(held), text) << "read over other values";
    EXPECT_EQ(answersOf(held), answersOf(sample)) << "read over other values";
  }
  {
    T const copied(sample);
    EXPECT_TRUE(copied.equality(&sample)) << "copy";
    EXPECT_EQ(textOf(copied), text) << "copy";
    EXPECT_EQ(answersOf(copied), answersOf(sample)) << "copy";
  }
  {
    T assigned = makeHolder();
    // Again only for its effect: data derived from the holder's old values must not survive the
    // assignment.
    answersOf(assigned);
    assigned = sample;
    EXPECT_TRUE(assigned.equality(&sample)) << "assignment";
    EXPECT_EQ(textOf(assigned), text) << "assignment";
    EXPECT_EQ(answersOf(assigned), answersOf(sample)) << "assignment";
    // The object is assigned to itself through a reference. An operator that cleared its target
    // before copying would lose the values here.
    T& self = assigned;
    assigned = self;
    EXPECT_TRUE(assigned.equality(&sample)) << "self-assignment";
    EXPECT_EQ(textOf(assigned), text) << "self-assignment";
  }
  {
    // clone() hands over a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr. Its static type is the base class, so only equality and the text are compared,
    // not the shape answers.
    std::unique_ptr<OxXmlObject> clone(sample.clone());
    EXPECT_TRUE(clone->equality(&sample)) << "clone";
    EXPECT_EQ(textOf(*clone), text) << "clone";
  }
  {
    // Guards the checks above: an equality that returned true for everything would pass all of
    // them and fail here.
    T changed = makeHolder();
    EXPECT_FALSE(changed.equality(&sample)) << "a holder compares unequal";
  }
}

/// The shape members away from their defaults, `variant` choosing one of two sets.
void decorate(OxShape& shape, int variant) {
  // The map gets one entry, and its key is the same word that setSurfaceProperty receives below,
  // so in both variants the property names a surface that the map holds.
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(variant ? std::string("wood") : std::string("steel")),
               variant ? OxDataMap::blueColor() : OxDataMap::defaultManipColor());
  shape.setSurfaces(surfaces);
  shape.setDetailLevel(variant ? 1 : 2);
  shape.setSurfaceProperty(variant ? "wood" : "steel");
  shape.setIdentifier(variant ? "other" : "tip");
  // A flag has only two values, so the variants take opposite ones. Sample and holder then differ
  // in each flag, and one that was not carried over would show.
  shape.setDeformable(variant == 0);
  shape.setCanDeform(variant == 0);
  shape.setBypassDynamics(variant == 0);
  shape.setUseAABB(variant == 0);
}

}  // namespace

TEST(MemberRoundTrip, Elements) {
  // The type is given explicitly because it cannot be deduced from a lambda passed as a
  // std::function. The direction (0, 0.6, 0.8) has length 1, as 0.36 + 0.64 = 1, so normalising it
  // would change it by rounding at most.
  expectKeepsEverything<OxLine>(OxLine(OxVector(1, 2, 3), OxVector(0, 0.6, 0.8)),
                                [] { return OxLine(OxVector(-1, 0, 5), OxVector(1, 0, 0)); });
  expectKeepsEverything<OxLineSegment>(OxLineSegment(OxVector(1, 2, 3), OxVector(4, 5, 7)),
                                       [] { return OxLineSegment(OxVector(-1, 0, 5), OxVector(1, 0, 0)); });
  expectKeepsEverything<OxPlane>(OxPlane(OxVector(1, 2, 3), OxVector(0, 0.6, 0.8)),
                                 [] { return OxPlane(OxVector(-1, 0, 5), OxVector(1, 0, 0)); });
  expectKeepsEverything<OxCircle>(OxCircle(OxPlane(OxVector(1, 2, 3), OxVector(0, 0.6, 0.8)), 2.5),
                                  [] { return OxCircle(OxPlane(OxVector(-1, 0, 5), OxVector(1, 0, 0)), 0.5); });
  // The two edges differ in length and axis, so exchanging them would change the text.
  expectKeepsEverything<OxRectangle>(OxRectangle(OxVector(1, 2, 3), OxVector(2, 0, 0), OxVector(0, 3, 0)),
                                     [] { return OxRectangle(OxVector(0, 0, 1), OxVector(0, 1, 0), OxVector(0, 0, 4)); });
  expectKeepsEverything<OxGeomTriangle>(OxGeomTriangle(OxVector(1, 2, 3), OxVector(2, 0, 0), OxVector(0, 3, 0)),
                                        [] { return OxGeomTriangle(OxVector(0, 0, 1), OxVector(0, 1, 0), OxVector(0, 0, 4)); });
  // The event is filled through setters, so a lambda called on the spot builds it as a single
  // argument. The holder leaves the impact flag untouched, which makes the read set the flag as
  // well as the distance.
  expectKeepsEverything<OxShapePointEvent>(
      [] {
        OxShapePointEvent e;
        e.setDistance(0.25);
        e.setIsImpacted(true);
        return e;
      }(),
      [] {
        OxShapePointEvent e;
        e.setDistance(4);
        return e;
      });
}

TEST(MemberRoundTrip, Spatial) {
  expectKeepsEverything<OxGeneralMotion>(OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)),
                                         [] { return OxGeneralMotion(OxVector(7, 8, 9), OxVector(1, 0, 0)); });
  expectKeepsEverything<OxGeneralForce>(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)),
                                        [] { return OxGeneralForce(OxVector(7, 8, 9), OxVector(1, 0, 0)); });
  expectKeepsEverything<OxPlanarVector>(OxPlanarVector(0.125, -3), [] { return OxPlanarVector(7, 8); });
  // The last value is 9.5 because with 9 the three vectors would be linearly dependent and the
  // determinant 0; with 9.5 it is -1.5.
  expectKeepsEverything<OxSpatialMatrix>(
      OxSpatialMatrix(OxVector(1, 2, 3), OxVector(4, 5, 6), OxVector(7, 8, 9.5)),
      [] { return OxSpatialMatrix(OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)); });
  expectKeepsEverything<OxXmlVector>(OxXmlVector(OxVector(1, 2, 3)), [] { return OxXmlVector(OxVector(4, 5, 6)); });
  // The sample has two vectors and the holder one, so reading or assigning over the holder must
  // replace the list: appending would leave three.
  expectKeepsEverything<OxXmlVectorVector>(
      [] {
        OxXmlVectorVector v;
        v.pushBack(OxVector(1, 2, 3));
        v.pushBack(OxVector(4, 5, 6));
        return v;
      }(),
      [] {
        OxXmlVectorVector v;
        v.pushBack(OxVector(7, 8, 9));
        return v;
      });
  // The six bounds are all different, so two of them exchanged on the way would be noticed.
  expectKeepsEverything<OxAxisAlignedBoundingBox>(
      OxAxisAlignedBoundingBox(-1, 4, -2, 5, -3, 6),
      [] { return OxAxisAlignedBoundingBox(0, 1, 0, 1, 0, 1); });
}

TEST(MemberRoundTrip, Primitives) {
  // The shape is taken and returned by value with its own type, so one lambda decorates every
  // primitive without slicing it.
  auto shaped = [](auto shape, int variant) {
    decorate(shape, variant);
    // Only the sample gets an explicit bounding volume. The holder has none, so a read or
    // assignment that skipped it would leave the two unequal.
    if (variant == 0) shape.addExplicitBoundingVolume(OxSphere(OxVector(1, 2, 3), 9, 2));
    return shape;
  };
  // The four orientation numbers have unit length, 0.36 + 0.64 = 1, and the frame is neither
  // unshifted nor unrotated, so a lost position or rotation is visible.
  OxCoordinateSystemTransformation const frame(OxVector(1, 2, 3), OxOrientation(0.6, 0, 0, 0.8));
  expectKeepsEverything<OxSphere>(shaped(OxSphere(OxVector(1, 2, 3), 0.5, 2), 0),
                                  [&] { return shaped(OxSphere(OxVector(0, 2, 3), 1.5, 1), 1); });
  // The extents (1, 2, 3) differ per axis, and the holder has them in reverse order, so a mix-up
  // between axes cannot cancel out.
  expectKeepsEverything<OxBox>(shaped(OxBox(frame, OxVector(1, 2, 3)), 0),
                               [&] { return shaped(OxBox(OxCoordinateSystemTransformation(), OxVector(3, 2, 1)), 1); });
  expectKeepsEverything<OxCapsule>(shaped(OxCapsule(OxLineSegment(OxVector(1, 2, 3), OxVector(2, 2, 3)), 0.5), 0),
                                   [&] { return shaped(OxCapsule::testObject(), 1); });
  expectKeepsEverything<OxCylinder>(shaped(OxCylinder(OxLineSegment(OxVector(1, 2, 3), OxVector(2, 2, 3)), 0.5), 0),
                                    [&] { return shaped(OxCylinder::testObject(), 1); });
  // The two radii differ, so reading them in the wrong order would change the distances and the
  // text.
  expectKeepsEverything<OxCone>(shaped(OxCone(OxLineSegment(OxVector(1, 2, 3), OxVector(2, 2, 3)), 0.5, 0.25), 0),
                                [&] { return shaped(OxCone::testObject(), 1); });
  expectKeepsEverything<OxLozenge>(
      shaped(OxLozenge(OxRectangle(OxVector(1, 2, 3), OxVector(2, 0, 0), OxVector(0, 3, 0)), 0.5), 0),
      [&] { return shaped(OxLozenge::testObject(), 1); });
  expectKeepsEverything<OxTetrahedron>(
      shaped(OxTetrahedron(OxVector(1, 2, 3), OxVector(2, 2, 3), OxVector(1, 3, 3), OxVector(1, 2, 4)), 0),
      [&] { return shaped(OxTetrahedron::testObject(), 1); });
  expectKeepsEverything<OxHalfSpace>(shaped(OxHalfSpace(OxVector(1, 2, 3), OxVector(0, 0.6, 0.8)), 0),
                                     [&] { return shaped(OxHalfSpace::testObject(), 1); });
  expectKeepsEverything<OxEllipsoid>(shaped(OxEllipsoid(1, 2, 3, frame), 0),
                                     [&] { return shaped(OxEllipsoid::testObject(), 1); });
}

/// An expression's own shape members are not written: only its operands
/// and its bounding volume travel.
TEST(MemberRoundTrip, Expressions) {
  // The members that are not written are left alone here: setting them on the union would make the
  // object read back differ from the sample. The decorated shape is an operand instead.
  auto unionOf = [](OxShape const& a, OxShape const& b, int variant) {
    OxExtentUnion u;
    u.setLeft(a);
    u.setRight(b);
    if (variant == 0) u.addExplicitBoundingVolume(OxSphere(OxVector(1, 2, 3), 9, 2));
    return u;
  };
  OxSphere a(OxVector(1, 2, 3), 0.5, 2);
  decorate(a, 0);
  OxCapsule const b(OxLineSegment(OxVector(1, 2, 3), OxVector(2, 2, 3)), 0.5);
  // The holder has the same two operands on opposite sides, so left and right must each be
  // replaced and must not be mixed up.
  expectKeepsEverything<OxExtentUnion>(unionOf(a, b, 0), [&] { return unionOf(b, a, 1); });
  auto intersectionOf = [](OxShape const& a, OxShape const& b, int variant) {
    OxExtentIntersection u;
    u.setLeft(a);
    u.setRight(b);
    if (variant == 0) u.addExplicitBoundingVolume(OxSphere(OxVector(1, 2, 3), 9, 2));
    return u;
  };
  expectKeepsEverything<OxExtentIntersection>(intersectionOf(a, b, 0), [&] { return intersectionOf(b, a, 1); });
}

TEST(MemberRoundTrip, Meshes) {
  auto meshed = [](auto mesh, int variant) {
    decorate(mesh, variant);
    mesh.setIsConvex(variant == 0);
    OxXmlVectorVector normals;
    // One normal per vertex, pointing down in the sample and up in the holder. An empty mesh gets
    // an empty list.
    for (unsigned i = 0; i < mesh.points().size(); ++i) normals.pushBack(OxVector(0, 0, variant ? 1 : -1));
    mesh.setNormals(normals);
    OxBasePhysicalExtent::RasterMapPoints uv;
    // Each vertex gets its own coordinate, 0.5 * i: vertex 3 of the sample has (1.5, 0). A change
    // in the order of the list would therefore show.
    for (unsigned i = 0; i < mesh.points().size(); ++i) uv.pushBack(OxPlanarVector(0.5 * i, variant));
    mesh.setRasterMapPoints(uv);
    mesh.setTipPointIndex(variant ? 0 : 1);
    mesh.setEndPointIndex(variant ? 1 : 2);
    if (variant == 0) mesh.addExplicitBoundingVolume(OxSphere(OxVector(1, 2, 3), 9, 2));
    return mesh;
  };
  // This holder starts from a mesh without vertices, so the read has to fill every list from
  // nothing.
  expectKeepsEverything<OxPolyPhysicalExtent>(meshed(OxPolyPhysicalExtent::testObject(), 0),
                                              [&] { return meshed(OxPolyPhysicalExtent(), 1); });
  expectKeepsEverything<OxTriPhysicalExtent>(meshed(OxTriPhysicalExtent::testObject(), 0),
                                             [&] { return meshed(OxTriPhysicalExtent::testObject2(), 1); });
  expectKeepsEverything<OxCuttingPhysicalExtent>(
      [&] {
        OxCuttingPhysicalExtent c;
        // Assigning through the base reference fills only the triangle mesh part of the cutting
        // mesh. initForCuttingProcess() has to follow, because it must work on the mesh that has
        // just been put in.
        static_cast<OxTriPhysicalExtent&>(c) = meshed(OxTriPhysicalExtent::testObject(), 0);
        c.initForCuttingProcess();
        return c;
      }(),
      [&] {
        OxCuttingPhysicalExtent c;
        static_cast<OxTriPhysicalExtent&>(c) = meshed(OxTriPhysicalExtent::testObject2(), 1);
        c.initForCuttingProcess();
        return c;
      });
  auto gridded = [&](int variant) {
    OxGridPhysicalExtent grid = OxGridPhysicalExtent::testObject();
    decorate(grid, variant);
    // The variant moves the first argument, the z of the second and the z of the last, so the
    // grids differ in several values while sharing the rest.
    grid.setVolumeValues(variant ? 2.0 : 0.5, OxVector(-1, -2, -3 - variant), OxVector(4, 5, 6), OxVector(0.5, 0.25, 0.125),
                         OxVector(0.1, 0.2, 0.3 + variant));
    grid.setDataFormat(variant ? 1u : 2u);
    OxXmlVectorType<OxBrick> bricks;
    OxBrick brick;
    // Both values are exact binary fractions, so they come back from text without rounding.
    brick.setData(variant ? 0.5 : 0.75);
    bricks.pushBack(brick);
    grid.setBricks(bricks);
    return grid;
  };
  expectKeepsEverything<OxGridPhysicalExtent>(gridded(0), [&] { return gridded(1); });
}

TEST(MemberRoundTrip, FacetRecords) {
  auto polygon = [](int variant) {
    OxPolygonWithKey p;
    if (variant) {
      // The first argument is the number of indices that follow and has to match them. The holder
      // has three corners and the sample four, so the lists must also change length.
      p.setPointIndices(3, 4u, 5u, 6u);
      p.setNormalIndices(3, 7u, 8u, 9u);
      p.setRasterMapIndices(3, 1u, 2u, 3u);
      p.setSurfaceKey("wood");
    } else {
      p.setPointIndices(4, 0u, 1u, 2u, 3u);
      p.setNormalIndices(4, 3u, 2u, 1u, 0u);
      p.setRasterMapIndices(4, 5u, 6u, 7u, 8u);
      p.setSurfaceKey("steel");
    }
    return p;
  };
  expectKeepsEverything<OxPolygonWithKey>(polygon(0), [&] { return polygon(1); });
  // The argument binds to the OxPolygon part of the keyed polygon and the sample copies only that
  // part, so this run covers the base class without the key.
  expectKeepsEverything<OxPolygon>(polygon(0), [&] { return OxPolygon(polygon(1)); });
  auto triangle = [](unsigned k) {
    OxTriangle t;
    // The nine indices run on without a repeat: for k = 1 the points are 1, 2, 3, the normals 4,
    // 5, 6 and the raster indices 7, 8, 9. Two lists exchanged would be noticed.
    t.setPointIndices(k, k + 1, k + 2);
    t.setNormalIndices(k + 3, k + 4, k + 5);
    t.setRasterMapIndices(k + 6, k + 7, k + 8);
    return t;
  };
  expectKeepsEverything<OxTriangle>(triangle(1), [&] { return triangle(20); });
  auto brick = [](unsigned k) {
    OxBrick b;
    OxBrick::IndexVector indices;
    // The length grows with k as well: k = 0 gives 0, 7, 14 and k = 1 gives 1, 8, 15, 22.
    for (unsigned i = 0; i < 3 + k; ++i) indices.pushBack(OxXmlBasicType<unsigned>(i * 7 + k));
    b.setIndices(indices);
    b.setData(0.25 + k);
    return b;
  };
  expectKeepsEverything<OxBrick>(brick(0), [&] { return brick(1); });
  expectKeepsEverything<OxXmlOrientation>(OxXmlOrientation(OxOrientation(0.6, 0, 0, 0.8)),
                                          [] { return OxXmlOrientation(OxOrientation(0, 0.8, 0.6, 0)); });
}
/// A mesh read over one that was in use holds only what it read: the
/// capsule fitted to the old vertices, the old render link, a marking in
/// progress and the renderer's clean-up flag do not outlive the read.
TEST(MemberRoundTrip, ReadingAMeshStartsItsRunTimeStateAfresh) {
  // Both meshes come in by value with their own type, so the body may change them freely and runs
  // once for each mesh class.
  auto expectFreshAfterRead = [](auto sample, auto held) {
    using Mesh = decltype(sample);
    std::string const text = textOf(sample);
    // A mesh that never held anything else, read from the same text, is the reference for what the
    // used one must become.
    Mesh fresh;
    ASSERT_TRUE(fresh.readFromBuffer(text));

    // Asking for the capsule now makes it exist for the old vertices. Without this call there
    // would be nothing stale for the read to drop.
    ASSERT_NE(held.capsuleBoundingVolume(), nullptr);
    boost::shared_ptr<int> owner(new int(0));
    // This pointer shares ownership with the int and merely carries its address under another
    // type. No osg::Node exists there, so it must never be dereferenced; only its lifetime counts
    // here.
    boost::shared_ptr<osg::Node> node(owner, reinterpret_cast<osg::Node*>(owner.get()));
    held.setRenderNode(node);
    held.setGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor::testObject());
    held.setModIsCleanedUp(true);
    // Called for its effect with the answer ignored: the flag is asked for once before the read,
    // so that the true expected afterwards comes from the read itself.
    held.isModified();
    ASSERT_TRUE(held.readFromBuffer(text));

    // owner and node are still alive at this point, so an expired link can only mean that the read
    // reset it, not that the node has gone.
    EXPECT_TRUE(held.getRenderNode().expired()) << "render link";
    EXPECT_TRUE(held.geometryOverwriteDescriptor() == OxGeometryOverwriteDescriptor()) << "marking";
    EXPECT_FALSE(held.modIsCleanedUp()) << "clean-up flag";
    EXPECT_TRUE(held.isModified()) << "modified flag";
    EXPECT_TRUE(held.equality(&fresh));
    ASSERT_NE(held.capsuleBoundingVolume(), nullptr);
    // Compared by value with the capsule of the fresh mesh. One left from the old vertices would
    // lie around x = 10 to 12.
    EXPECT_TRUE(*held.capsuleBoundingVolume() == *fresh.capsuleBoundingVolume()) << "capsule";
  };
  OxXmlVectorVector far;
  far.pushBack(OxVector(10, 0, 0));
  far.pushBack(OxVector(12, 0, 0));
  // Only the vertices are set, without facets; two points far from the origin are enough to give
  // the old capsule a clearly different place.
  auto placedFar = [&](auto mesh) {
    mesh.setPoints(far);
    return mesh;
  };
  {
    SCOPED_TRACE("polygon mesh");
    expectFreshAfterRead(OxPolyPhysicalExtent::testObject(), placedFar(OxPolyPhysicalExtent()));
  }
  {
    SCOPED_TRACE("triangle mesh");
    expectFreshAfterRead(OxTriPhysicalExtent::testObject(), placedFar(OxTriPhysicalExtent()));
  }
  {
    SCOPED_TRACE("cutting mesh");
    // The cutting mesh is filled through its base part and then initialised, in that order, as in
    // the mesh round trip above.
    OxCuttingPhysicalExtent sample;
    static_cast<OxTriPhysicalExtent&>(sample) = OxTriPhysicalExtent::testObject();
    sample.initForCuttingProcess();
    expectFreshAfterRead(sample, placedFar(OxCuttingPhysicalExtent()));
  }
  {
    SCOPED_TRACE("grid");
    OxGridPhysicalExtent sample = OxGridPhysicalExtent::testObject();
    // The grid borrows the vertices of the polygon mesh, so its text carries points from which a
    // capsule can be fitted after the read.
    sample.setPoints(OxPolyPhysicalExtent::testObject().points());
    expectFreshAfterRead(sample, placedFar(OxGridPhysicalExtent()));
  }
}
