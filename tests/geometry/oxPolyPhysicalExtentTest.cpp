/*
 * Exercises a polygon mesh from construction to deformation: grouping of facets by surface key,
 * XML round trips, refusal of malformed input, intersection and distance queries, hulls, merging,
 * bounding capsules and triangulation. A typical test sets the points first, because facets are
 * checked against them, then hands over polygons and reads back groups, normals and the
 * vertex-to-facet table. Boxes, grids and other small meshes keep the expected numbers within
 * reach of hand calculation. Printed messages are captured and often compared word for word, so
 * rewording one breaks tests here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "tests/geometry/oxMeshFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using namespace OxMeshFixtures;
using Mesh = OxPolyPhysicalExtent;

// Reduces a facet to its corner indices, so that two facets compare equal whatever their keys,
// normal indices or raster-map indices are.
std::vector<unsigned> corners(OxPolygon const& p) {
  std::vector<unsigned> out;
  for (unsigned k = 0; k < p.numPoints(); ++k) out.push_back(p.pointIndex(k));
  return out;
}

// Takes corner lists that a mesh will not accept as well as good ones: BadFacetsAreRefused passes
// two corners, and an index equal to the vertex count.
OxPolygonWithKey keyed(std::vector<unsigned> const& points, std::string const& key) {
  OxPolygonWithKey p;
  for (unsigned v : points) p.addPointIndex(v);
  p.setSurfaceKey(key);
  return p;
}

// A failed write is recorded with EXPECT because ASSERT needs a function returning void; the
// caller then goes on with whatever text was made.
std::string written(Mesh const& m) {
  std::string text;
  EXPECT_TRUE(m.writeToBuffer(text, Mesh::classToken()));
  return text;
}

using U = std::vector<unsigned>;

// Building and facet access.

TEST(PolyMeshBuilding, GroupsInOrderOfFirstKey) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}));
  Keyed polygons;
  char const* keys[] = {"a", "b", "a", "c", "b"};
  // Corners by i: 0 gives {0, 1, 4}, 1 gives {1, 2, 3}, 2 gives {2, 3, 4} and 3 gives {0, 4, 3}.
  // The facet for 4 is replaced by the next statement. The indices stay below the five vertices,
  // so none of these facets is refused.
  for (unsigned i = 0; i < 5; ++i) polygons.pushBack(keyed({i % 3, (i + 1) % 5, 4 - i % 2 * 1u}, keys[i]));
  polygons[4] = keyed({0, 1, 3}, "b");
  ASSERT_TRUE(m.setPolygons(polygons));
  ASSERT_EQ(m.numberOfGroups(), 3u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "a");
  EXPECT_EQ(m.getGroupSurfaceKey(1), "b");
  EXPECT_EQ(m.getGroupSurfaceKey(2), "c");
  // The keys alternate, yet input order holds inside a group: inputs 0 and 2 make up "a", inputs 1
  // and 4 make up "b".
  EXPECT_EQ(corners(m.getPolygon(0, 1)), corners(polygons[2]));
  EXPECT_EQ(corners(m.getPolygon(1, 1)), corners(polygons[4]));
  EXPECT_EQ(m.numberOfFacetsInGroup(2), 1u);
  // Requests out of range get an ordinary value instead of a failure: group 7 answers with the
  // first group's key, a facet of group 5 has no corners, and corner 3 of a triangle reads as
  // index 0. As 0 is also a real vertex, callers have to check the counts first.
  EXPECT_EQ(m.getGroupSurfaceKey(7), "a");
  EXPECT_EQ(m.surfaceProperty(), "a");
  EXPECT_EQ(m.numberOfPointsInFacet(5, 0), 0u);
  EXPECT_EQ(m.getFacetPointIndex(0, 0, 3), 0u);
  EXPECT_EQ(m.totalNumberOfFacets(), 5u);

  // An empty list keeps the groups and still marks the mesh modified.
  m.isModified();
  ASSERT_TRUE(m.setPolygons(Keyed()));
  EXPECT_EQ(m.numberOfGroups(), 3u);
  EXPECT_TRUE(m.isModified());
  // A new list replaces every old group.
  Keyed one;
  one.pushBack(keyed({0, 1, 2}, ""));
  ASSERT_TRUE(m.setPolygons(one));
  EXPECT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "");
}

TEST(PolyMeshBuilding, FacetsPointAtTheMeshsOwnVertices) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  for (unsigned k = 0; k < 4; ++k)
    EXPECT_EQ(cube.getPolygon(0, 2).point(k), cube.points()[cube.getPolygon(0, 2).pointIndex(k)]);
  // Facets reach their coordinates through a pointer to the mesh's point list. A copy or clone
  // must aim that pointer at its own list; otherwise its facets would follow later changes to the
  // source and dangle once the source is gone.
  Mesh const copy(cube);
  std::unique_ptr<OxXmlObject> cloned(cube.clone());
  auto const* clone = static_cast<Mesh const*>(cloned.get());
  EXPECT_EQ(copy.getPolygon(0, 0).pointCollectionPointer(), &copy.points());
  EXPECT_EQ(clone->getPolygon(0, 0).pointCollectionPointer(), &clone->points());
  EXPECT_EQ(copy, cube);
  EXPECT_TRUE(clone->equality(&cube));
  // Flat normals were computed, one per facet.
  ASSERT_EQ(cube.normals().size(), 6u);
  // With flat shading the corners of a facet share one normal, so even the last corner of facet f
  // names normal f.
  for (unsigned f = 0; f < 6; ++f) EXPECT_EQ(cube.getFacetNormalIndex(0, f, 3), f);
}

TEST(PolyMeshBuilding, OneSurfaceForAllFacets) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  Keyed polygons;
  polygons.pushBack(keyed({0, 1, 2}, "x"));
  polygons.pushBack(keyed({0, 1, 3}, "y"));
  polygons.pushBack(keyed({0, 2, 3}, "y"));
  polygons.pushBack(keyed({1, 2, 3}, "z"));
  polygons.pushBack(keyed({0, 3, 1}, "z"));
  polygons.pushBack(keyed({0, 2, 1}, "y"));
  m.setPolygons(polygons);
  ASSERT_EQ(m.numberOfGroups(), 3u);
  // The groups are joined one after another, not resorted into input order. "x" held input 0, "y"
  // inputs 1, 2 and 5, and "z" inputs 3 and 4, so the single group runs 0, 1, 2, 5, 3, 4 and its
  // facet 3 is {0, 2, 1}.
  m.setPolygonSurface("steel");
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "steel");
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 6u);
  EXPECT_EQ(corners(m.getPolygon(0, 1)), (U{0, 1, 3}));
  EXPECT_EQ(corners(m.getPolygon(0, 3)), (U{0, 2, 1}));
  // Table entries are pairs of group and facet number. Joining the groups makes the old group
  // numbers 1 and 2 invalid, so the table has to be renumbered along with them.
  for (unsigned v = 0; v < 4; ++v)
    for (unsigned e = 0; e < m.vertexNeighborFacetsVector()[v].size(); ++e)
      EXPECT_EQ(m.vertexNeighborFacetsVector()[v][e].first().value(), 0u);
  m.setSurfaceProperty("wood");
  EXPECT_EQ(m.getGroupSurfaceKey(0), "wood");
  EXPECT_EQ(m.numberOfGroups(), 1u);

  // Without a group there is no key to report, and the surface property falls back to the base
  // class's own.
  Mesh none;
  EXPECT_EQ(none.getGroupSurfaceKey(0), "");
  EXPECT_EQ(none.surfaceProperty(), none.OxShape::surfaceProperty());
}

TEST(PolyMeshBuilding, OutOfRangeFacetsAnswerNeutrally) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  Ox::PrintCapture capture;
  // Addresses are compared, because the fallback is a reference to the mesh's first facet itself.
  // The box has facets 0 to 5 in one group, so facet 6 and group 4 are both outside.
  EXPECT_EQ(&cube.getPolygon(0, 6), &cube.getPolygon(0, 0));
  EXPECT_EQ(&cube.getPolygon(4, 0), &cube.getPolygon(0, 0));
  EXPECT_EQ(
      capture.text(),
      "OxPolyPhysicalExtent::getPolygon out of bound \nOxPolyPhysicalExtent::getPolygon out of bound \n");
  capture.clear();
  // A plane has a null object to return, so unlike getPolygon this does not fall back to facet 0.
  EXPECT_EQ(cube.getFacetPlane(0, 9), OxPlane::nullObject());
  EXPECT_EQ(capture.text(), "OxPolyPhysicalExtent::getFacetPlane out of bound \n");
  capture.clear();
  EXPECT_FALSE(cube.checkFacetIntersect(1, 0, OxVector()));
  EXPECT_EQ(capture.text(), "OxPolyPhysicalExtent::checkFacetIntersect out of bound \n");
  // With no first facet to fall back on, the answer is a facet without corners.
  EXPECT_EQ(Mesh().getPolygon(0, 0).numPoints(), 0u);
}

TEST(PolyMeshBuilding, BadFacetsAreRefused) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  Keyed polygons;
  polygons.pushBack(keyed({0, 1, 2}, ""));
  polygons.pushBack(keyed({0, 1, 3}, ""));
  polygons.pushBack(keyed({0, 1}, ""));
  Ox::PrintCapture capture;
  // False says that something was refused, not that nothing was built: the good facet stays. The
  // messages number facets by their place in the input, which is why the third is facet 2 although
  // only one was accepted before it.
  EXPECT_FALSE(m.setPolygons(polygons));
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent: facet 1 of group 0 refused: point index 3, the mesh has 3 vertices.\n"
            "OxPolyPhysicalExtent: facet 2 of group 0 refused: 2 corners, expected at least 3.\n");
  ASSERT_EQ(m.numberOfFacetsInGroup(0), 1u);
  // The table has an entry for each of the three vertices, whatever number of facets was refused.
  EXPECT_EQ(m.vertexNeighborFacetsVector().size(), 3u);
  EXPECT_TRUE(m.initNeighborInformation());
}

// XML.

TEST(PolyMeshXml, RoundTrips) {
  struct Case {
    char const* name;
    Mesh mesh;
  };
  // Different keys keep the merged boxes in two groups, and the special indices 3 and 5 give the
  // document values that differ from the unset ones.
  Mesh grouped = Mesh::testBox(3, 1, 2, "steel");
  grouped.mergeWith(Mesh::testBox(1, 1, 1, "wood"));
  grouped.setTipPointIndex(3);
  grouped.setEndPointIndex(5);
  Case const cases[] = {{"test object", Mesh::testObject()},
                        {"box", Mesh::testBox(2, 4, 6, "steel")},
                        {"two groups", grouped},
                        {"empty", Mesh()}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh back;
    ASSERT_TRUE(back.readFromBuffer(written(c.mesh)));
    EXPECT_EQ(back, c.mesh);
    // Normals are compared on their own, so the round trip covers them whatever operator== takes
    // into account.
    EXPECT_EQ(back.normals(), c.mesh.normals());
    EXPECT_EQ(back.geometryOverwriteDescriptor(), OxGeometryOverwriteDescriptor());
  }
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(Mesh().selfTest());
  }
}

TEST(PolyMeshXml, MissingSpecialIndicesStayUnset) {
  std::string text = written(Mesh::testBox(2, 2, 2, "steel"));
  for (char const* tag : {"tipPointIndex", "endPointIndex"}) {
    std::size_t const a = text.find(std::string("<") + tag);
    // The closing tag is the name plus three characters, "</" and ">". For the 13 letters of
    // tipPointIndex, b lands 16 past the start of the closing tag, and the erase removes the whole
    // element.
    std::size_t const b = text.find(std::string("</") + tag + ">") + std::string(tag).size() + 3;
    text.erase(a, b - a);
  }
  Mesh back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // An index missing from the document reads as 2^32 - 1, the largest unsigned 32-bit value, which
  // cannot be mistaken for a vertex of this eight-vertex box.
  EXPECT_EQ(back.tipPointIndex().value(), 4294967295u);
  EXPECT_EQ(back.endPointIndex().value(), 4294967295u);
}

TEST(PolyMeshXml, EqualityAgainstOtherKinds) {
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  OxSphere const sphere;
  EXPECT_FALSE(cube.equality(&sphere));
  EXPECT_FALSE(cube.equality(nullptr));
}

// Hostile documents: every one is refused (false) without a crash, and no
// facet of the result names a vertex outside the list.
TEST(PolyMeshXml, HostileDocumentsAreRefused) {
  std::string const good = written(Mesh::testBox(2, 2, 2, "steel"));
  // Swaps the first occurrence only. The patterns repeat the writer's exact column spacing, so a
  // change of layout shows up as a failure here instead of a case that silently tests the
  // unchanged document. The second check keeps npos away from replace, which would throw.
  auto replaced = [&](std::string const& from, std::string const& to) {
    std::string text = good;
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    char const* name;
    std::string text;
  };
  Case const cases[] = {
      {"point index past the vertices", replaced("  4   7   6   5", "  4   7   6 99999")},
      {"index near 2^32", replaced("  4   7   6   5", "  4   7   6 4294967295")},
      {"raster-map index past its list", replaced("<rasterMapPointIndices size=\"4\">  0   1   2   3",
                                                  "<rasterMapPointIndices size=\"4\">  0   1   2   9")},
      {"two corners",
       replaced("<pointIndices size=\"4\">  0   1   2   3", "<pointIndices size=\"2\">  0   1")},
      {"count beyond 16 bits",
       replaced("<pointIndices size=\"4\">  0   1   2   3", "<pointIndices size=\"70000\">  0   1   2   3")},
      {"huge size attribute", replaced("<second size=\"6\">", "<second size=\"4000000000\">")},
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not XML", "this is not a mesh"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture quiet;
    Mesh m;
    bool const read = m.readFromBuffer(c.text);
    // Here the size attribute claims four billion entries while the six facets that follow are
    // intact. Either result of the read is accepted; the conditions below still have to hold.
    if (std::string(c.name) != "huge size attribute") {
      EXPECT_FALSE(read);
    }
    // Whatever was read before a refusal must be consistent: facets have at least three corners,
    // corners lie below the vertex count, and the table has one entry per vertex. An empty
    // document gives n = 0 and skips the loops.
    unsigned const n = m.points().size();
    for (unsigned g = 0; g < m.numberOfGroups(); ++g)
      for (unsigned f = 0; f < m.numberOfFacetsInGroup(g); ++f) {
        EXPECT_GE(m.numberOfPointsInFacet(g, f), 3u);
        for (unsigned k = 0; k < m.numberOfPointsInFacet(g, f); ++k)
          EXPECT_LT(m.getFacetPointIndex(g, f, k), n);
      }
    EXPECT_EQ(m.vertexNeighborFacetsVector().size(), n);
    // The results are dropped; the calls must merely get through a mesh that may be empty or
    // partly filled.
    m.initNeighborInformation();
    m.supportPoint(OxVector(1, 1, 1));
  }
  {
    Ox::PrintCapture capture;
    Mesh m;
    // Picked by position, so the document with index 99999 has to stay first in the table.
    EXPECT_FALSE(m.readFromBuffer(cases[0].text));
    EXPECT_NE(
        capture.text().find("OxPolyPhysicalExtent: facet 1 of group 0 refused: point index 99999, the mesh "
                            "has 8 vertices.\n"),
        std::string::npos);
    // Only the facet with the bad index is lost; the other five of the box's six remain.
    EXPECT_EQ(m.numberOfFacetsInGroup(0), 5u);
  }
}

// Queries.

TEST(PolyMeshQueries, PointInsideTheConvexCube) {
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  // The box is centred on the origin and reaches from -1 to 1 on each axis. The second point lies
  // on the face x = 1 and counts as inside, while 1.01 is just beyond it.
  EXPECT_TRUE(cube.checkIntersect(OxVector(0, 0, 0)));
  EXPECT_TRUE(cube.checkIntersect(OxVector(1, 0.2, 0.3)));
  EXPECT_FALSE(cube.checkIntersect(OxVector(1.01, 0, 0)));
  // A convex mesh without facets has no plane that could exclude a point, so even a distant one
  // counts as inside. Without the convex flag the same empty mesh contains nothing.
  Mesh noFacets;
  noFacets.setIsConvex(true);
  EXPECT_TRUE(noFacets.checkIntersect(OxVector(5, 5, 5)));
  noFacets.setIsConvex(false);
  EXPECT_FALSE(noFacets.checkIntersect(OxVector(5, 5, 5)));
}

TEST(PolyMeshQueries, SegmentsAndFirstHits) {
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  // A segment of no length inside the cube crosses no face; it is a hit because its point lies
  // within the solid.
  EXPECT_TRUE(cube.checkIntersect(OxLineSegment(OxVector(0.5, 0, 0), OxVector(0.5, 0, 0))));
  EXPECT_TRUE(cube.checkIntersect(OxLineSegment(OxVector(-5, 0, 0), OxVector(5, 0, 0))));
  EXPECT_FALSE(cube.checkIntersect(OxLineSegment(OxVector(-5, 3, 0), OxVector(5, 3, 0))));

  // Length 10 crossing the cube between the parameters 0.4 and 0.6.
  OxShapePointEvent event;
  // The distance is a length from the segment's start, not a parameter: from x = -5 to the face at
  // x = -1 it is 4.
  cube.intersectLineSegment(OxLineSegment(OxVector(-5, 0.1, 0.2), OxVector(5, 0.1, 0.2)), event);
  EXPECT_TRUE(event.isImpacted());
  EXPECT_NEAR(event.distance(), 4.0, 1e-12);
  // The event still holds the first hit. This segment starts at x = -6 and meets the face after 5,
  // farther than the recorded 4, so the nearer distance stays.
  cube.intersectLineSegment(OxLineSegment(OxVector(-6, 0.1, 0.2), OxVector(4, 0.1, 0.2)), event);
  EXPECT_NEAR(event.distance(), 4.0, 1e-12);
  // The miss needs a fresh event, since the one above already reports an impact.
  OxShapePointEvent missed;
  cube.intersectLineSegment(OxLineSegment(OxVector(-5, 3, 0), OxVector(5, 3, 0)), missed);
  EXPECT_FALSE(missed.isImpacted());
  Ox::PrintCapture capture;
  cube.intersectLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 0)), missed);
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent::intersectLineSegment() two endpoints of lineSegment are same.\n");
}

TEST(PolyMeshQueries, DistancesLookAtVertices) {
  Mesh const m = mesh({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, {{0, 1, 2}});
  // The nearest vertices are sqrt(2) away although the edge from (0, 0, 0) to (2, 0, 0) passes at
  // distance 1: point distances are taken to vertices only.
  EXPECT_DOUBLE_EQ(m.distanceTo(OxVector(1, 1, 0)), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(m.distanceTo(OxLineSegment(OxVector(0, 3, 0), OxVector(2, 3, 0))), 3.0);
  EXPECT_EQ(Mesh().distanceTo(OxVector()), 1e300);
  EXPECT_EQ(Mesh().distanceTo(OxLineSegment()), 1e300);
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  OxGeomTriangle const above(OxVector(0, 0, 3), OxVector(1, 0, 3), OxVector(0, 1, 3));
  // The triangle lies in the plane z = 3 and the cube's top at z = 1, hence 2.
  EXPECT_NEAR(cube.distanceTo(above), 2.0, 1e-6);
  OxRectangle beside;
  beside.setOrigin(OxVector(4, -1, -1));
  beside.setEdges(OxVector(0, 2, 0), OxVector(0, 0, 2));
  // The rectangle stands at x = 4 opposite the face x = 1, hence 3.
  EXPECT_NEAR(cube.distanceTo(beside), 3.0, 1e-6);
  // Three vertices: the triangle's own closed form.
  Mesh const single = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // The planes z = 0 and z = 3 are 3 apart. The closed form is held to 1e-12, while the cube's
  // distances above are allowed 1e-6.
  EXPECT_NEAR(single.distanceTo(above), 3.0, 1e-12);

  // Mesh to mesh through the shape framework's GJK.
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  OxCoordinateSystemTransformation const apart(OxVector(5, 0, 0));
  // The centres are 5 apart and each cube takes up 1 of that, which leaves 3.
  EXPECT_NEAR(cube.distanceTo(cube, apart, OxShapeProximityDescriptor(), state), 3.0, 1e-6);
}

TEST(PolyMeshQueries, MeshAgainstMeshUsesThePlacement) {
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  OxShapeProximityDescriptor const descriptor;
  OxSystemShapeProximityState state;
  // Despite its name this points at a real state object, which the calls below dereference to pass
  // on.
  auto* noState = &state;
  struct Case {
    char const* name;
    OxVector shift;
    bool touches;
  };
  // The cubes are 2 wide, so along x they part once the shift exceeds 2: a shift of 1.5 still
  // overlaps, while 2.01 leaves a gap of 0.01.
  Case const cases[] = {{"same place", {0, 0, 0}, true},
                        {"overlapping", {1.5, 0.5, 0}, true},
                        {"far apart", {10, 0, 0}, false},
                        {"just apart", {2.01, 0, 0}, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxCoordinateSystemTransformation const xf(c.shift);
    EXPECT_EQ(cube.checkIntersect(cube, xf, descriptor, *noState, nullptr), c.touches);
  }
  // A small triangle piercing one face: none of the cube's edges touches it,
  // only its own edges cross the face.
  Mesh const pin = mesh({{-0.1, 0, 0.5}, {0.1, 0, 0.5}, {0, 0, 1.5}}, {{0, 1, 2}});
  // Asked both ways round, since the crossing edges belong to the argument in one call and to the
  // mesh itself in the other. The pin runs from z = 0.5 to 1.5 and so passes through the face z =
  // 1.
  EXPECT_TRUE(cube.checkIntersect(pin, OxCoordinateSystemTransformation(), descriptor, *noState, nullptr));
  EXPECT_TRUE(pin.checkIntersect(cube, OxCoordinateSystemTransformation(), descriptor, *noState, nullptr));
  EXPECT_TRUE(cube.checkIntersect(
      OxGeomTriangle(OxVector(-0.1, 0, 0.5), OxVector(0.1, 0, 0.5), OxVector(0, 0, 1.5))));
  EXPECT_FALSE(cube.checkIntersect(OxGeomTriangle(OxVector(5, 0, 0), OxVector(6, 0, 0), OxVector(5, 1, 0))));

  OxSphere const sphere;
  Ox::PrintCapture capture;
  // The mesh does not handle a sphere as partner. It prints a message and returns false or
  // failedDistance(), so false alone does not prove that the two shapes are apart.
  EXPECT_FALSE(
      cube.checkIntersect(sphere, OxCoordinateSystemTransformation(), descriptor, *noState, nullptr));
  EXPECT_EQ(cube.distanceTo(sphere, OxCoordinateSystemTransformation(), descriptor, *noState),
            OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent::checkIntersect-->Check from shapeID (1) to shapeID (3) not supported\n"
            "OxPolyPhysicalExtent::distanceTO-->Check from shapeID (1) to shapeID (3) not supported\n");
}

TEST(PolyMeshQueries, SurfaceUnderAVertex) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}}));
  Keyed polygons;
  polygons.pushBack(keyed({0, 1, 2}, "a"));
  polygons.pushBack(keyed({0, 1, 3}, "b"));
  m.setPolygons(polygons);
  // Vertex 0 belongs to both facets, and the first one listed under it decides: "a". Vertex 3 is
  // used by the second facet only.
  EXPECT_EQ(m.impactedSurface(0), "a");
  EXPECT_EQ(m.impactedSurface(3), "b");
  Ox::PrintCapture capture;
  // Index 9 is past the five vertices. That gives the literal "default", unlike an existing vertex
  // without facets, which gets the first group's surface.
  EXPECT_EQ(m.impactedSurface(9), "default");
  EXPECT_EQ(capture.text(), "OxBasePhysicalExtent::impactedSurface-->No polygons in physical extent\n");
  // A vertex that no facet uses: the first group's surface.
  capture.clear();
  EXPECT_EQ(m.impactedSurface(4), "a");
  EXPECT_EQ(capture.text(), "OxBasePhysicalExtent::impactedSurface-->No closest polygon found\n");
}

TEST(PolyMeshQueries, NeighbourSteps) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  // Corner 0 is (+,+,+); its facets hold every corner but 6, (-,-,-).
  cube.supportPoint(OxVector(0, 0, 0));
  // The zero direction gives the same dot product for all corners, so the search stays at corner
  // 0, the start the following steps rely on.
  ASSERT_EQ(cube.supportPointID(), 0u);
  double best = 0;
  unsigned index = 99;
  ASSERT_TRUE(cube.bestNeighbor(OxVector(-1, -1, 0), best, index));
  // Corner 7 is (-1, -1, 1), whose dot product with (-1, -1, 0) is 1 + 1 + 0 = 2. Corner 6 would
  // score the same but shares no facet with corner 0.
  EXPECT_EQ(best, 2.0);
  EXPECT_EQ(index, 7u);
  // Every corner it looked at is marked: a second step finds nothing, which
  // ends the climb.
  ASSERT_FALSE(cube.bestNeighbor(OxVector(-1, -1, 0), best, index));
  // A failed step overwrites both outputs. Since 0 is also a valid corner, the return value must
  // be tested before the index is used.
  EXPECT_EQ(best, -1e16);
  EXPECT_EQ(index, 0u);
  // Three ring corners lie at squared distance 4 from (-,-,-); the first met
  // wins, and 6 itself is outside the ring.
  EXPECT_EQ(cube.getClosestPointID(OxVector(-1, -1, -1), 0), 2u);
  // Corners run from 0 to 7; a start of 8 has no ring, and the answer is 0.
  EXPECT_EQ(cube.getClosestPointID(OxVector(), 8), 0u);

  // One past the last corner, so the next step has no table entry to read. It reports this and
  // returns false instead of indexing beyond the table.
  cube.setSupportPointID(8);
  Ox::PrintCapture capture;
  EXPECT_FALSE(cube.bestNeighbor(OxVector(1, 0, 0), best, index));
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent::bestNeighbor index to m_VertexNeighborFacetsVector out of bound");
  OxPlane const p = cube.plane();
  EXPECT_EQ(p.basePoint(), cube.points()[0]);
  EXPECT_TRUE(p.normal().approxEq(OxVector(0, 1, 0), 1e-15));
}

TEST(PolyMeshQueries, ClosestPointStaysInTheOneRing) {
  // One call looks at a single ring and then stops, so coming closer to vertex 24 would take
  // further calls from the vertex found.
  Mesh const g = grid(4);
  // Vertex 0's ring is vertices 1, 5 and 6; vertex 24 is nearest the target.
  unsigned const found = g.getClosestPointID(OxVector(4, 4, 0), 0);
  EXPECT_EQ(found, 6u);
}

// Editing.

TEST(PolyMeshEditing, ConvexHull) {
  Mesh m;
  // The eight corners plus the centre as index 8. The centre is inside the hull, so no hull facet
  // may name it, and the six square faces split into two triangles each, which makes 12.
  OxXmlVectorVector points = Mesh::testBox(2, 2, 2, "").points();
  points.pushBack(OxVector(0, 0, 0));
  ASSERT_TRUE(m.convexHull(points));
  EXPECT_TRUE(m.isConvex());
  EXPECT_EQ(m.identifier(), "qHull");
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 12u);
  for (unsigned f = 0; f < 12; ++f)
    for (unsigned k = 0; k < 3; ++k) EXPECT_LT(m.getFacetPointIndex(0, f, k), 8u);
  m.init();
  EXPECT_TRUE(m.checkIntersect(OxVector(0.9, 0.9, 0.9)));
  EXPECT_FALSE(m.checkIntersect(OxVector(1.1, 0, 0)));

  Mesh empty;
  // With no points at all the call still succeeds and leaves one group. This differs from the
  // two-point case below, which spans no volume and fails.
  ASSERT_TRUE(empty.convexHull());
  EXPECT_EQ(empty.numberOfGroups(), 1u);
  EXPECT_EQ(empty.getGroupSurfaceKey(0), "");

  Mesh flat;
  Ox::PrintCapture capture;
  EXPECT_FALSE(flat.convexHull(pointList({{0, 0, 0}, {1, 0, 0}})));
  EXPECT_NE(capture.text().find("OxPolyPhysicalExtent::convexHull() calculation failed.\n"),
            std::string::npos);

  // fitFromShape: a non-convex mesh gives its hull; a sphere changes nothing.
  Mesh target;
  Mesh source = Mesh::testBox(2, 2, 2, "steel");
  source.setIsConvex(false);
  EXPECT_TRUE(target.fitFromShape(source));
  EXPECT_TRUE(target.isConvex());
  EXPECT_EQ(target.totalNumberOfFacets(), 12u);
  // A convex source with fewer vertices than this mesh's facets name.
  Mesh box = Mesh::testBox(2, 2, 2, "steel");
  EXPECT_TRUE(box.fitFromShape(tetrahedron()));
  // The box had eight vertices and the tetrahedron has four. If old facets survived, they could
  // name vertices 4 to 7, so points, facets and table have to be replaced together.
  EXPECT_EQ(box.points().size(), 4u);
  for (unsigned f = 0; f < box.numberOfFacetsInGroup(0); ++f)
    for (unsigned k = 0; k < box.numberOfPointsInFacet(0, f); ++k)
      EXPECT_LT(box.getFacetPointIndex(0, f, k), 4u);
  EXPECT_EQ(box.vertexNeighborFacetsVector().size(), 4u);
  Mesh untouched = Mesh::testBox(2, 2, 2, "steel");
  untouched.fitFromShape(OxSphere());
  EXPECT_EQ(untouched, Mesh::testBox(2, 2, 2, "steel"));
}

TEST(PolyMeshEditing, ValidateNormals) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  OxXmlVectorVector const flat = cube.normals();
  cube.validateNormals();
  // Normals whose indices are in range are left exactly as they were.
  EXPECT_EQ(cube.normals(), flat);
  // One facet pointing past the list makes every facet flat-shaded again.
  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector groups = cube.surfKeyPolyVecPairVector();
  groups[0].second()[3].clearNormalIndices();
  // The box has six normals, 0 to 5, so index 6 is the first one out of range.
  groups[0].second()[3].setNormalIndices(4, 0u, 1u, 2u, 6u);
  cube.setSurfKeyPolyVecPairVector(groups);
  ASSERT_EQ(cube.normals().size(), 6u);
  EXPECT_EQ(cube.getFacetNormalIndex(0, 3, 3), 3u);
}

TEST(PolyMeshEditing, MergeRenamesClashingSurfaces) {
  OxDataMap red;
  red.add("red", 255u);
  OxDataMap blue;
  blue.add("blue", 255u);
  Mesh::SurfaceMap redSurfaces;
  // Both maps use the key "metal" but with different data, which is the clash the merge has to
  // resolve. Equal keys with equal data are tried at the end of the test.
  redSurfaces.add(OxXmlBasicType<std::string>(std::string("metal")), red);
  Mesh::SurfaceMap blueSurfaces;
  blueSurfaces.add(OxXmlBasicType<std::string>(std::string("metal")), blue);

  Mesh m = Mesh::testBox(2, 2, 2, "metal");
  m.setSurfaces(redSurfaces);
  Mesh incoming = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {1, 2, 3}}, "metal");
  incoming.setSurfaces(blueSurfaces);
  ASSERT_TRUE(m.mergeWith(incoming));
  EXPECT_EQ(m.points().size(), 12u);
  // Box and addition each carry their own shape; their union is no longer marked convex.
  EXPECT_FALSE(m.isConvex());
  ASSERT_EQ(m.numberOfGroups(), 2u);
  // The incoming group is renamed and the existing "metal" keeps its name, so facets already in
  // the mesh do not change their look.
  EXPECT_EQ(m.getGroupSurfaceKey(1), "metal-0");
  // Incoming indices are shifted by the eight vertices already there: {1, 2, 3} becomes {9, 10,
  // 11}.
  EXPECT_EQ(corners(m.getPolygon(1, 1)), (U{9, 10, 11}));
  OxDataMap const* data = nullptr;
  // The renamed surface must be in the merged map with the incoming data, or the new key would
  // lead nowhere.
  ASSERT_TRUE(m.lookup("metal-0", data));
  EXPECT_EQ(*data, blue);
  // The same mesh again, this time through its base class. "metal-0" is now taken, so the suffix
  // counts on to "metal-1", and 12 + 4 vertices make 16.
  ASSERT_TRUE(m.mergeWith(static_cast<OxBasePhysicalExtent const&>(incoming)));
  EXPECT_EQ(m.getGroupSurfaceKey(2), "metal-1");
  EXPECT_EQ(m.points().size(), 16u);
  EXPECT_EQ(m.vertexNeighborFacetsVector().size(), 16u);
  EXPECT_EQ(m.getPolygon(2, 0).pointCollectionPointer(), &m.points());

  // Equal data: the facets join the existing group.
  Mesh same = Mesh::testBox(2, 2, 2, "metal");
  same.setSurfaces(redSurfaces);
  Mesh more = incoming;
  more.setSurfaces(redSurfaces);
  ASSERT_TRUE(same.mergeWith(more));
  EXPECT_EQ(same.numberOfGroups(), 1u);
  // The box's six facets and the incoming two.
  EXPECT_EQ(same.numberOfFacetsInGroup(0), 8u);
}

TEST(PolyMeshEditing, MergeIntoEmptyAndWithoutSurfaces) {
  Mesh empty;
  Mesh const box = Mesh::testBox(2, 2, 2, "steel");
  ASSERT_TRUE(empty.mergeWith(box));
  EXPECT_EQ(empty, box);

  Mesh plain = Mesh::testBox(2, 2, 2, "default");
  Mesh other = tetrahedron();
  ASSERT_TRUE(plain.mergeWith(other));
  OxDataMap const* data = nullptr;
  EXPECT_TRUE(plain.lookup("default", data));

  // A group whose key is no surface keeps its facets, under a default surface.
  Mesh target = Mesh::testBox(2, 2, 2, "steel");
  Mesh::SurfaceMap steel;
  steel.add(OxXmlBasicType<std::string>(std::string("steel")), OxDataMap::redColor());
  target.setSurfaces(steel);
  Mesh stray = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "glass");
  stray.setSurfaces(steel);
  Ox::PrintCapture capture;
  // An unknown surface is reported but does not fail the merge.
  ASSERT_TRUE(target.mergeWith(stray));
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent::mergeWith(): surface \"glass\" is unknown; its facets get the default "
            "surface.\n");
  ASSERT_EQ(target.numberOfGroups(), 2u);
  EXPECT_EQ(target.getGroupSurfaceKey(1), "glass");
  EXPECT_EQ(target.numberOfFacetsInGroup(1), 1u);
  // The default data is stored under the stray key itself, so a later lookup by the group's key
  // succeeds.
  ASSERT_TRUE(target.lookup("glass", data));
  EXPECT_EQ(*data, OxDataMap::defaultManipColor());
}

TEST(PolyMeshEditing, CapsuleBoundingVolume) {
  Mesh box = Mesh::testBox(2, 2, 6, "steel");
  OxCapsule const* fitted = box.capsuleBoundingVolume();
  ASSERT_NE(fitted, nullptr);
  // Distance 0 would mean inside or on the capsule; 1e-9 leaves room for rounding at vertices that
  // touch its surface.
  for (OxVector const& p : box.points().vectorContainer()) EXPECT_LE(fitted->distanceTo(p), 1e-9);
  EXPECT_TRUE(box.expandCapsule());  // no lower-fidelity chain: nothing changes

  // A capsule that holds every vertex is kept as set.
  OxCapsule big(OxLineSegment(OxVector(0, 0, -3), OxVector(0, 0, 3)), 5.0);
  box.setCapsuleBoundingVolume(big);
  EXPECT_EQ(box.capsuleBoundingVolume()->radius(), 5.0);
  // A small one grows to hold them.
  OxCapsule small(OxLineSegment(OxVector(0, 0, -3), OxVector(0, 0, 3)), 0.1);
  box.setCapsuleBoundingVolume(small);
  // The corners (±1, ±1, ±3) are level with the ends of the axis and sqrt(1 + 1) away from it, so
  // the radius grows from 0.1 to sqrt(2).
  EXPECT_NEAR(box.capsuleBoundingVolume()->radius(), std::sqrt(2.0), 1e-12);

  // Set before any fit (a mesh read from a document has fitted none): the
  // next request fits the vertices.
  Mesh copy;
  ASSERT_TRUE(copy.readFromBuffer(written(Mesh::testBox(2, 2, 2, "steel"))));
  copy.setCapsuleBoundingVolume(big);
  // The fitted capsule replaces the one that was set; were the latter kept, the radius would be 5.
  EXPECT_LT(copy.capsuleBoundingVolume()->radius(), 5.0);
}

TEST(PolyMeshEditing, CapsuleOfTheLowerFidelityChain) {
  Mesh box = Mesh::testBox(2, 2, 6, "steel");
  // This capsule reaches only to z = ±1.5, while the box extends to ±3, so it cannot hold the
  // vertices as given.
  box.addExplicitBoundingVolume(OxCapsule(OxLineSegment(OxVector(0, 0, -1), OxVector(0, 0, 1)), 0.5));
  OxCapsule const* chain = box.capsuleBoundingVolume();
  ASSERT_NE(chain, nullptr);
  // The same object is returned, not a copy. The expansion below works on it in place, which is
  // why the old pointer can be used to check the grown capsule.
  EXPECT_EQ(chain, box.lowerFidelityRepresentation());
  // True means here that the capsule grew. A mesh without a chain also returns true, as the
  // previous test shows, so the result alone does not tell the two apart.
  EXPECT_TRUE(box.expandCapsule());  // it had to grow
  for (OxVector const& p : box.points().vectorContainer()) EXPECT_LE(chain->distanceTo(p), 1e-9);
  EXPECT_TRUE(box.recalculateCapsule());
  EXPECT_FALSE(box.expandCapsule());  // refitted: nothing to grow
  // Merging drops the chain, which no longer matches.
  box.mergeWith(Mesh::testBox(1, 1, 1, "steel"));
  EXPECT_EQ(box.lowerFidelityRepresentation(), nullptr);
  // Losing the chain does not leave the mesh without a capsule; a request still yields one.
  EXPECT_NE(box.capsuleBoundingVolume(), nullptr);
}

TEST(PolyMeshEditing, FiniteSpheresMoveTheContactRegion) {
  Mesh g = grid(6);
  OxXmlVectorVector const rest = g.points();
  // The grid has 7 x 7 = 49 vertices; row 3, column 3 is index 24, the middle one. Index 49 is
  // therefore the first invalid contact and is refused.
  unsigned const contact = 3 * 7 + 3;
  EXPECT_FALSE(g.deformUsingMFS(49, OxVector(), OxVector(0, 0, -0.1), 1.5, OxVector(), rest));
  g.initModifiedFacetIndices();
  ASSERT_TRUE(g.deformUsingMFS(contact, OxVector(), OxVector(0, 0, -0.1), 1.5, OxVector(), rest));
  // The contact vertex has to follow the given displacement, here -0.1 along z.
  EXPECT_NEAR(g.points()[contact].z, -0.1, 1e-9);
  EXPECT_GT(g.modifiedFacetIndices().size(), 0u);
  for (unsigned k = 0; k < rest.size(); ++k) {
    EXPECT_TRUE(std::isfinite(g.points()[k].x) && std::isfinite(g.points()[k].z));
    // Vertices at the radius 1.5 or beyond are outside the region and must keep their rest
    // positions exactly, hence no tolerance.
    if ((rest[k] - rest[contact]).mag() >= 1.5) {
      EXPECT_EQ(g.points()[k], rest[k]) << k;
    }
  }
}

// The model is made once, for the vertices the mesh had then: vertices
// added since have no sphere and stay at their rest positions.
TEST(PolyMeshEditing, FiniteSpheresLeaveVerticesAddedAfterTheModelAtRest) {
  Mesh g = grid(6);
  unsigned const contact = 3 * 7 + 3;
  OxXmlVectorVector const rest = g.points();
  ASSERT_TRUE(g.deformUsingMFS(contact, OxVector(), OxVector(0, 0, -0.1), 1.5, OxVector(), rest));
  ASSERT_TRUE(g.mergeWith(grid(6)));
  // Taken after the first deformation, so the contact vertex already sits lower. The second call
  // moves it by -0.1 from this position, and the check compares with grown instead of rest.
  OxXmlVectorVector const grown = g.points();
  ASSERT_EQ(grown.size(), 2 * rest.size());
  ASSERT_TRUE(g.deformUsingMFS(contact, OxVector(), OxVector(0, 0, -0.1), 1.5, OxVector(), grown));
  EXPECT_NEAR(g.points()[contact].z, grown[contact].z - 0.1, 1e-9);
  // Indices 49 to 97 came in with the merge.
  for (unsigned k = rest.size(); k < grown.size(); ++k) EXPECT_EQ(g.points()[k], grown[k]) << k;
}

TEST(PolyMeshEditing, FiniteSpheresRefuseFacetsWithoutArea) {
  // Vertices 0, 1 and 2 lie on one line, so the first facet has area 0. The second facet is sound,
  // but one without area is enough to refuse the whole model.
  Mesh m = mesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 3}});
  OxXmlVectorVector const rest = m.points();
  Ox::PrintCapture capture;
  EXPECT_FALSE(m.deformUsingMFS(0, OxVector(), OxVector(0, 0, 1), 2.0, OxVector(), rest));
  // A refusal leaves the vertices untouched.
  EXPECT_EQ(m.points(), rest);
  EXPECT_EQ(capture.text(),
            "OxPolyPhysicalExtent::deformUsingMFSNeighbor(): facet of group 0 has no area; no finite-sphere "
            "model.\n");
}

TEST(PolyMeshEditing, SampleMeshes) {
  Mesh const t = Mesh::testObject();
  EXPECT_EQ(t.points().size(), 3u);
  EXPECT_EQ(t.getGroupSurfaceKey(0), "metal");
  EXPECT_TRUE(t.isConvex());
  OxDataMap const* metal = nullptr;
  ASSERT_TRUE(t.lookup("metal", metal));
  unsigned red = 0;
  EXPECT_TRUE(metal->lookup("red", red));
  EXPECT_EQ(red, 150u);
  Mesh const box = Mesh::testBox(4, 2, 6, "k");
  // Corner 6 is minus half of each edge length: 4, 2 and 6 give (-2, -1, -3).
  EXPECT_EQ(box.points()[6], OxVector(-2, -1, -3));
  EXPECT_EQ(box.rasterMapPoints().size(), 4u);
}

TEST(PolyPhysicalExtentTriangulize, FansKeepGroupsRasterPointsAndSurfaces) {
  Mesh mesh;
  OxXmlVectorVector points;
  for (OxVector const& p :
       {OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(1, 1, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)})
    points.pushBack(p);
  mesh.setPoints(points);
  OxXmlVectorType<OxPolygonWithKey> polygons;
  OxPolygonWithKey square = keyed({0, 1, 2, 3}, "a");
  // Raster-map indices are stored apart from the point indices; only the square gets them, one per
  // corner.
  for (unsigned v : {0u, 1u, 2u, 3u}) square.addRasterMapPointIndex(v);
  polygons.pushBack(square);
  polygons.pushBack(keyed({0, 1, 4}, "b"));
  polygons.pushBack(keyed({1, 2, 4}, "a"));
  mesh.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  OxBasePhysicalExtent::RasterMapPoints raster;
  for (int i = 0; i < 5; ++i) raster.pushBack(OxPlanarVector(0.25 * i, 0.5));
  mesh.setRasterMapPoints(raster);
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("a"), OxDataMap::redColor());
  mesh.setSurfaces(surfaces);

  OxTriPhysicalExtent triangles;
  // The vertices are taken over unchanged, still five, and only the facets are split. The surface
  // map keeps its single entry although group "b" has none.
  ASSERT_TRUE(mesh.triangulize(triangles));
  EXPECT_EQ(triangles.points().size(), 5u);
  EXPECT_EQ(triangles.rasterMapPoints().size(), 5u);
  EXPECT_EQ(triangles.surfaces().size(), 1u);
  ASSERT_EQ(triangles.numberOfGroups(), 2u);
  EXPECT_EQ(triangles.getGroupSurfaceKey(0), "a");
  EXPECT_EQ(triangles.numberOfFacetsInGroup(0), 3u);  // the square's fan and the triangle of "a"
  EXPECT_EQ(triangles.numberOfFacetsInGroup(1), 1u);
  // The square is split as a fan around its first corner, into {0, 1, 2} and {0, 2, 3}. The second
  // triangle's last corner is the square's corner 3, and its raster-map index 3 has to come along.
  OxTriangle const& second = triangles.surfKeyTriVecPairVector()[0].second()[1];
  EXPECT_EQ(second.pointIndex(1), 2u);
  EXPECT_EQ(second.pointIndex(2), 3u);
  EXPECT_EQ(second.rasterMapIndex(2), 3u);
}

}  // namespace
