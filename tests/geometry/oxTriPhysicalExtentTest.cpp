/*
 * Exercises the triangle mesh from construction through XML, editing and geometric queries to
 * texture marking and vertex displacement. Small meshes written out by hand give answers that can
 * be worked out on paper, while spheres and rippled grids under seeded random placements are
 * compared with exhaustive searches. Several methods keep state between calls, such as the
 * modified flag, the vertex marks, the search tree and the current stroke, so in those tests the
 * order of the calls is part of what is checked. Printed messages are captured and compared
 * literally, line breaks included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "tests/geometry/oxMeshFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxColor.h"

namespace {

using namespace OxMeshFixtures;
using Mesh = OxTriPhysicalExtent;
using U = std::vector<unsigned>;

// An empty corner list is allowed and gives a polygon without corners, which the builder has to
// skip.
OxPolygonWithKey keyed(std::vector<unsigned> const& points, std::string const& key) {
  OxPolygonWithKey p;
  for (unsigned v : points) p.addPointIndex(v);
  p.setSurfaceKey(key);
  return p;
}

// Keeps the order of the corners, so a comparison also checks the winding of the facet.
U corners(Mesh const& m, unsigned g, unsigned f) {
  return {m.getFacetPointIndex(g, f, 0), m.getFacetPointIndex(g, f, 1), m.getFacetPointIndex(g, f, 2)};
}

std::string written(Mesh const& m) {
  std::string text;
  EXPECT_TRUE(m.writeToBuffer(text, Mesh::classToken()));
  return text;
}

// Sums half the length of the edges' cross product. The sign is lost, so the result checks
// coverage and not orientation.
double area(Mesh const& m) {
  double total = 0.0;
  for (unsigned g = 0; g < m.numberOfGroups(); ++g)
    for (unsigned f = 0; f < m.numberOfFacetsInGroup(g); ++f) {
      U const c = corners(m, g, f);
      total += 0.5 * (m.point(c[1]) - m.point(c[0])).cross(m.point(c[2]) - m.point(c[0])).mag();
    }
  return total;
}

// Draws from the global generator, so a test must call OxRandom::seed first if its placements are
// to repeat.
OxCoordinateSystemTransformation randomPlacement(double spread) {
  OxVector const t(spread * (OxRandom::uniformRandom() - 0.5), spread * (OxRandom::uniformRandom() - 0.5),
                   spread * (OxRandom::uniformRandom() - 0.5));
  OxOrientation const q(OxRandom::uniformRandom() - 0.5, OxRandom::uniformRandom() - 0.5,
                        OxRandom::uniformRandom() - 0.5, OxRandom::uniformRandom() - 0.5);
  return OxCoordinateSystemTransformation(t, q);
}

// The exhaustive mesh contact: every facet edge of each mesh, carried into
// the other's frame, against the other's segment test.
bool bruteTouch(Mesh const& a, Mesh const& b, OxCoordinateSystemTransformation const& xf) {
  // Tests the edges of e, carried by m into the target's frame. It stops at the first hit.
  auto edges = [](Mesh const& e, OxCoordinateSystemTransformation const& m, Mesh const& target) {
    for (unsigned g = 0; g < e.numberOfGroups(); ++g)
      for (unsigned f = 0; f < e.numberOfFacetsInGroup(g); ++f)
        for (unsigned k = 0; k < 3; ++k) {
          // The remainder closes the triangle: k = 2 joins corner 2 to corner 0.
          OxLineSegment const s(m * e.point(e.getFacetPointIndex(g, f, k)),
                                m * e.point(e.getFacetPointIndex(g, f, (k + 1) % 3)));
          if (target.checkIntersect(s)) return true;
        }
    return false;
  };
  // xf takes b's frame into a's, so a's edges need the inverse. Both directions are required: an
  // edge of one mesh can pierce a facet of the other while no edge goes the other way.
  return edges(a, xf.inverse(), b) || edges(b, xf, a);
}

// Building and facet access.

TEST(TriMeshBuilding, PolygonsBecomeFansGroupedByFirstKey) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {-1, 0.5, 0}, {5, 5, 5}}));
  Mesh::KeyedPolygonVector polygons;
  // Five corners become the fan 0 1 2, 0 2 3, 0 3 4, with the first corner shared by all three
  // triangles.
  polygons.pushBack(keyed({0, 1, 2, 3, 4}, "a"));
  polygons.pushBack(keyed({0, 1, 5}, "b"));
  // Gives 1 2 3 and 1 3 0. Its key was seen before "b", so these join group 0 and bring it to five
  // facets.
  polygons.pushBack(keyed({1, 2, 3, 0}, "a"));
  // Reading the flag clears it, so the value read after the call comes from that call.
  m.isModified();
  EXPECT_TRUE(m.setNormalsAndPolygons(OxXmlVectorVector(), polygons));
  EXPECT_TRUE(m.isModified());
  ASSERT_EQ(m.numberOfGroups(), 2u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "a");
  EXPECT_EQ(m.getGroupSurfaceKey(1), "b");
  ASSERT_EQ(m.numberOfFacetsInGroup(0), 5u);
  EXPECT_EQ(corners(m, 0, 0), (U{0, 1, 2}));
  EXPECT_EQ(corners(m, 0, 2), (U{0, 3, 4}));
  EXPECT_EQ(corners(m, 0, 4), (U{1, 3, 0}));
  // The fans keep every polygon's area: pentagon 2.5, quadrilateral 2.
  Mesh groupA = m;
  // A copy cut down to its first group, which leaves m intact for the checks that follow.
  groupA.setSurfKeyTriVecPairVector(Mesh::SurfKeyTriVecPairVector(1, m.surfKeyTriVecPairVector()[0]));
  // The pentagon is a 2 by 1 rectangle with a triangle of area 0.5 on its left side, the
  // quadrilateral is the rectangle alone: 2.5 + 2 = 4.5.
  EXPECT_NEAR(area(groupA), 4.5, 1e-12);
  // Without normal indices the normals are one per facet.
  EXPECT_EQ(m.normals().size(), 6u);
  // Facet 3 uses normal 3 at its corners, as one normal per facet implies.
  EXPECT_EQ(m.getFacetNormalIndex(0, 3, 2), 3u);
  for (unsigned f = 0; f < 5; ++f) EXPECT_EQ(m.getFacetPlane(0, f).normal(), OxVector(0, 0, 1));

  // An empty list leaves the groups and still sets the modified flag.
  EXPECT_TRUE(m.setNormalsAndPolygons(m.normals(), Mesh::KeyedPolygonVector()));
  // The flag was cleared by the read near the top, so it can only have been set again by the call
  // with the empty list.
  EXPECT_TRUE(m.isModified());
  EXPECT_EQ(m.numberOfGroups(), 2u);
}

TEST(TriMeshBuilding, PolygonsOfFewerThanThreeCornersAreSkipped) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  Mesh::KeyedPolygonVector polygons;
  // This key occurs on no other polygon, so skipping the polygon must also leave no empty group
  // behind.
  polygons.pushBack(keyed({0, 1}, "edge"));
  polygons.pushBack(keyed({0, 1, 2}, "s"));
  polygons.pushBack(keyed({}, "s"));
  polygons.pushBack(keyed({1, 2, 3}, "s"));
  Ox::PrintCapture capture;
  // False reports that something was skipped; the usable polygons are stored all the same.
  EXPECT_FALSE(m.setNormalsAndPolygons(OxXmlVectorVector(), polygons));
  // The numbers are positions in the given list, counting the skipped polygons too.
  EXPECT_EQ(capture.text(),
            "OxTriPhysicalExtent::sortPolys polygon 0 has 2 corners, expected at least 3; skipped.\n"
            "OxTriPhysicalExtent::sortPolys polygon 2 has 0 corners, expected at least 3; skipped.\n");
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "s");
  ASSERT_EQ(m.numberOfFacetsInGroup(0), 2u);
  EXPECT_EQ(corners(m, 0, 0), (U{0, 1, 2}));
  EXPECT_EQ(corners(m, 0, 1), (U{1, 2, 3}));
}

TEST(TriMeshBuilding, NormalIndicesAreValidatedAgainstTheNormalList) {
  // The sample's normal indices 0, 1, 2 reach into its three normals.
  Mesh const sample = Mesh::testObject();
  EXPECT_EQ(sample.normals().size(), 3u);
  EXPECT_EQ(sample.getFacetNormalIndex(0, 0, 2), 2u);
  EXPECT_EQ(sample.getGroupSurfaceKey(0), "Metal");
  EXPECT_TRUE(sample.isConvex());
  // One normal for one facet, but an index of 1: below the facet count test
  // would keep it, the normal list does not have it.
  Mesh m = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // The groups are edited in a copy and handed back through the setter, which is where the indices
  // are validated.
  Mesh::SurfKeyTriVecPairVector groups = m.surfKeyTriVecPairVector();
  groups[0].second()[0].setNormalIndices(0, 0, 1);
  OxXmlVectorVector normals;
  // Deliberately not the triangle's own normal, which is (0, 0, 1), so the result shows whether
  // the given list was kept or replaced.
  normals.pushBack(OxVector(1, 0, 0));
  // Index 1 is not below the list length of 1. The given normals are dropped, one is computed per
  // facet and the indices are set to 0.
  m.setNormalsAndTriangles(normals, groups);
  EXPECT_EQ(m.normals().size(), 1u);
  EXPECT_EQ(m.normals()[0], OxVector(0, 0, 1));
  EXPECT_EQ(m.getFacetNormalIndex(0, 0, 2), 0u);
}

TEST(TriMeshBuilding, FacetAccessOutOfRange) {
  Mesh m = triMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
  // Facet 2, group 1 and group 4 are each past the end. The counts answer 0, so a loop over them
  // does nothing.
  EXPECT_EQ(m.numberOfPointsInFacet(0, 2), 0u);
  EXPECT_EQ(m.numberOfNormalsInFacet(1, 0), 0u);
  EXPECT_EQ(m.numberOfFacetsInGroup(4), 0u);
  // A corner past the third also answers 0, which is a valid point index too, so the result does
  // not reveal the bad request.
  EXPECT_EQ(m.getFacetPointIndex(0, 1, 3), 0u);
  for (unsigned f = 0; f < 2; ++f)
    for (unsigned k = 0; k < 3; ++k) {
      // Within range the unchecked access must agree with the checked one; only valid indices are
      // passed to it here.
      EXPECT_EQ(m.getFacetPointIndexNoCheck(0, f, k), m.getFacetPointIndex(0, f, k));
      EXPECT_EQ(m.getFacetNormalIndexNoCheck(0, f, k), m.getFacetNormalIndex(0, f, k));
    }
  OxPolygon const& polygon = m.getPolygon(0, 1);
  ASSERT_EQ(polygon.numPoints(), 3u);
  for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(polygon.point(k), m.point(m.getFacetPointIndex(0, 1, k)));
  Ox::PrintCapture capture;
  // Out of range, getPolygon prints a message and returns the object handed out before, still
  // holding facet 1, whose last corner is point 3.
  OxPolygon const& again = m.getPolygon(3, 0);
  EXPECT_EQ(&again, &polygon);
  EXPECT_EQ(again.pointIndex(2), 3u);
  // Out of range, the plane is the shared null object.
  EXPECT_EQ(m.getFacetPlane(0, 9), OxPlane::nullObject());
  EXPECT_FALSE(m.checkFacetIntersect(2, 0, OxVector()));
  // One message for each of the three refused calls, in call order.
  EXPECT_EQ(capture.text(),
            "OxTriPhysicalExtent::getPolygon out of bound \nOxTriPhysicalExtent::getFacetPlane out of bound \n"
            "OxTriPhysicalExtent::checkFacetIntersect out of bound \n");
  EXPECT_EQ(Mesh().getGroupSurfaceKey(0), "");
  EXPECT_EQ(m.getGroupSurfaceKey(7), "");
  EXPECT_EQ(m.type(), 2u);
  // The mesh is its own physical extent, so both accessors lead back to the same object.
  EXPECT_EQ(m.physicalExtent(), &m);
  EXPECT_EQ(m.triPhysicalExtent().get(), &m);
}

TEST(TriMeshBuilding, OneSurfaceForAllFacets) {
  Mesh m;
  m.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  Mesh::KeyedPolygonVector polygons;
  polygons.pushBack(keyed({0, 2, 1}, "a"));
  polygons.pushBack(keyed({0, 1, 3}, "b"));
  m.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  // Clears the flag that building the facets may have set, so that the next read speaks for
  // setSurfaceProperty alone.
  m.isModified();
  // Puts the facets of both groups into one. Their order stays: the facet of "a" first, then that
  // of "b".
  m.setSurfaceProperty("steel");
  EXPECT_TRUE(m.isModified());
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 2u);
  EXPECT_EQ(m.surfaceProperty(), "steel");
  EXPECT_EQ(corners(m, 0, 1), (U{0, 1, 3}));
  // Renames the surface without raising the flag, which was cleared by the read a few lines above.
  m.setTriSurface("wood");
  EXPECT_FALSE(m.isModified());
  EXPECT_EQ(m.getGroupSurfaceKey(0), "wood");
}

// XML.

TEST(TriMeshXml, RoundTrips) {
  Mesh two = icosphere(1);
  Mesh other = triMesh({{0, 0, 3}, {1, 0, 3}, {0, 1, 3}}, {{0, 1, 2}}, "wood");
  two.mergeWith(other);
  two.setTipPointIndex(3);
  struct Case {
    char const* name;
    Mesh mesh;
  };
  Case const cases[] = {{"test object", Mesh::testObject()}, {"two groups", two}, {"empty", Mesh()}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh back;
    // A fresh mesh is read, so a value missing from the document cannot be covered by one that was
    // there before.
    ASSERT_TRUE(back.readFromBuffer(written(c.mesh)));
    EXPECT_EQ(back, c.mesh);
    // Normals and raster-map points are compared by themselves, so the check does not depend on
    // what == takes in.
    EXPECT_EQ(back.normals(), c.mesh.normals());
    EXPECT_EQ(back.rasterMapPoints(), c.mesh.rasterMapPoints());
  }
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(Mesh().selfTest());
  }
  // The number of groups is written as an attribute of the element.
  EXPECT_NE(written(Mesh::testObject()).find("<surfaceKeyTriangleVectorPairVector size=\"1\">"),
            std::string::npos);
  OxSphere const sphere;
  // Another shape type and a null pointer are both unequal, not errors.
  EXPECT_FALSE(Mesh().equality(&sphere));
  EXPECT_FALSE(Mesh().equality(nullptr));
}

TEST(TriMeshXml, HostileDocumentsAreRefused) {
  std::string const good = written(Mesh::testObject());
  // Replaces the first occurrence. If the text is not found the test fails, since an unchanged
  // document would otherwise pass as an altered one.
  auto replaced = [&](std::string const& from, std::string const& to) {
    std::string text = good;
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Searched without the closing bracket because a size attribute follows the name.
  std::size_t const points = good.find("<pointIndices");
  std::size_t const pointsEnd = good.find("</pointIndices>", points);
  // Runs from the opening tag up to the closing tag but not over it, so the replacements supply an
  // opening tag and values and the document stays well formed.
  std::string const pointElement = good.substr(points, pointsEnd - points);
  std::size_t const raster = good.find("<rasterMapPointIndices");
  std::string const rasterElement = good.substr(raster, good.find("</rasterMapPointIndices>", raster) - raster);
  struct Case {
    char const* name;
    std::string text;
    bool refused;
  };
  // 4294967295 is the largest 32-bit unsigned number, where adding 1 wraps to 0. A range check has
  // to compare the index itself.
  Case const cases[] = {
      {"point index past the vertices", replaced(pointElement, "<pointIndices size=\"3\">0 1 99999"), true},
      {"index near 2^32", replaced(pointElement, "<pointIndices size=\"3\">0 4294967295 2"), true},
      {"raster-map index past its list", replaced(rasterElement, "<rasterMapPointIndices size=\"3\">0 1 7"),
       true},
      {"truncated", good.substr(0, good.size() / 2), true},
      {"empty", "", true},
      {"not XML", "this is not a mesh", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture quiet;
    Mesh m;
    EXPECT_EQ(m.readFromBuffer(c.text), !c.refused);
    unsigned const n = m.points().size();
    // Whatever remains after a refusal must be consistent: no facet may point past the vertices
    // that are left.
    for (unsigned g = 0; g < m.numberOfGroups(); ++g)
      for (unsigned f = 0; f < m.numberOfFacetsInGroup(g); ++f)
        for (unsigned k = 0; k < 3; ++k) EXPECT_LT(m.getFacetPointIndex(g, f, k), n);
    // One neighbour list per vertex, also when there are no vertices at all.
    EXPECT_EQ(m.vertexNeighborFacetsVector().size(), n);
    // The last three calls check no result. They have to get through whatever state a refused
    // document leaves, the empty mesh included.
    m.initNeighborInformation();
    m.supportPoint(OxVector(1, 1, 1));
    m.uvCoordsAtCollisionPoint(0, OxVector(1, 2, 3), OxVector(1, 2, 3), m.points());
  }
  Ox::PrintCapture capture;
  Mesh m;
  EXPECT_FALSE(m.readFromBuffer(cases[0].text));
  EXPECT_NE(capture.text().find("OxTriPhysicalExtent: triangle 0 of group 0 refused: point index 99999, the "
                                "mesh has 3 vertices.\n"),
            std::string::npos);
  // The refused triangle is not kept either, so later queries do not meet its index.
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 0u);
  // A normal index past the normals is no reason to refuse: the normals are
  // computed per facet.
  std::size_t const normals = good.find("<normalIndices");
  std::string const normalElement = good.substr(normals, good.find("</normalIndices>", normals) - normals);
  Mesh n;
  // Unlike point indices, normals can be derived again from the points, so the document is
  // accepted and the index falls back to 0.
  EXPECT_TRUE(n.readFromBuffer(replaced(normalElement, "<normalIndices size=\"3\">0 1 4000000000")));
  EXPECT_EQ(n.normals().size(), 1u);
  EXPECT_EQ(n.getFacetNormalIndex(0, 0, 2), 0u);
}

// Editing.

TEST(TriMeshEditing, MergeJoinsEqualSurfacesAndRenamesClashingOnes) {
  OxDataMap red;
  red.add("red", 255u);
  OxDataMap blue;
  blue.add("blue", 255u);
  // Both maps use the key "steel" but give it different data, which is the clash the merge has to
  // resolve.
  Mesh::SurfaceMap redSurfaces;
  redSurfaces.add(OxXmlBasicType<std::string>(std::string("steel")), red);
  Mesh::SurfaceMap blueSurfaces;
  blueSurfaces.add(OxXmlBasicType<std::string>(std::string("steel")), blue);
  Mesh m = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "steel");
  m.setSurfaces(redSurfaces);
  Mesh incoming = triMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}, {{0, 1, 2}, {1, 3, 2}}, "steel");
  incoming.setSurfaces(redSurfaces);
  // Key and data agree, so the incoming facets join the existing group.
  ASSERT_TRUE(m.mergeWith(incoming));
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 3u);
  // Incoming point indices are shifted by the 3 points already there: facet 1 3 2 becomes 4 6 5.
  EXPECT_EQ(corners(m, 0, 2), (U{4, 6, 5}));
  EXPECT_EQ(m.points().size(), 7u);
  EXPECT_FALSE(m.isConvex());

  incoming.setSurfaces(blueSurfaces);
  // Goes through the overload for the base type, which has to recognise a triangle mesh behind the
  // reference.
  ASSERT_TRUE(m.mergeWith(static_cast<OxBasePhysicalExtent const&>(incoming)));
  ASSERT_EQ(m.numberOfGroups(), 2u);
  // The same key with other data gets a numbered name and a group of its own, so neither surface
  // takes over the other's look.
  EXPECT_EQ(m.getGroupSurfaceKey(1), "steel-0");
  // The shift is now 7, the 3 original points plus the 4 of the first merge.
  EXPECT_EQ(corners(m, 1, 0), (U{7, 8, 9}));
  ASSERT_TRUE(m.mergeWith(incoming));
  // Merged once more, the renamed surface is not recognised as the same one; it gets the next free
  // number.
  EXPECT_EQ(m.getGroupSurfaceKey(2), "steel-1");
  // 3 + 4 + 4 + 4 points, so the neighbour lists have been brought up to date with the merges.
  EXPECT_EQ(m.vertexNeighborFacetsVector().size(), 15u);
  // The facet's polygon must refer to this mesh's own point list and not to that of the merged
  // one.
  EXPECT_EQ(m.getPolygon(2, 0).pointCollectionPointer(), &m.points());

  // A polygon mesh is not merged; a group whose key is no surface is dropped.
  EXPECT_FALSE(m.mergeWith(static_cast<OxBasePhysicalExtent const&>(grid(1))));
  Mesh keyless = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "ghost");
  Ox::PrintCapture capture;
  // The merge succeeds although the group is dropped. The three points are still appended, which
  // gives the 18 below with no new group.
  ASSERT_TRUE(m.mergeWith(keyless));
  EXPECT_EQ(capture.text(), "OxTriPhysicalExtent::mergeWith surface key not found.\n");
  EXPECT_EQ(m.numberOfGroups(), 3u);
  EXPECT_EQ(m.points().size(), 18u);
}

TEST(TriMeshEditing, ConvexHull) {
  Mesh m = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "keep");
  // Replaces the single facet by the hull of the given points, here the four faces of a
  // tetrahedron, and keeps the surface key.
  ASSERT_TRUE(m.convexHull(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}})));
  ASSERT_EQ(m.numberOfGroups(), 1u);
  EXPECT_EQ(m.numberOfFacetsInGroup(0), 4u);
  EXPECT_EQ(m.getGroupSurfaceKey(0), "keep");
  EXPECT_TRUE(m.isConvex());
  EXPECT_EQ(m.identifier(), "qHull");
  m.init();
  // The point lies inside the hull, so a value of at most 0 for each facet shows that the normals
  // point outward.
  for (unsigned f = 0; f < 4; ++f) EXPECT_LE(m.getFacetPlane(0, f).distanceTo(OxVector(0.1, 0.1, 0.1)), 0.0);

  Mesh empty = m;
  empty.mergeWith(triMesh({{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, {{0, 1, 2}}, "keep"));
  // With no points there is no hull to build, yet the call reports success.
  EXPECT_TRUE(empty.convexHull(OxXmlVectorVector()));
  EXPECT_EQ(empty.numberOfGroups(), 1u);
}

// Queries.

TEST(TriMeshQueries, UnsupportedPartnersAreRefused) {
  Mesh const m = icosphere(0);
  OxSphere const sphere;
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  OxCoordinateSystemTransformation const& id = OxCoordinateSystemTransformation::identity();
  Ox::PrintCapture capture;
  // The failure value sets an unsupported pair apart from a real distance.
  EXPECT_EQ(m.distanceTo(sphere, id, OxShapeProximityDescriptor(), state), OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxTriPhysicalExtent::distanceTO-->Check from shapeID (2) to shapeID (3) not supported");
  // Without this the second comparison would also see the first message.
  capture.clear();
  // The partner is a polygon mesh, a type the triangle mesh does not test against.
  EXPECT_FALSE(m.checkIntersect(grid(1), id, OxShapeProximityDescriptor(), state, nullptr));
  EXPECT_EQ(capture.text(),
            "OxTriPhysicalExtent::checkIntersect-->Check from shapeID (2) to shapeID (1) not supported");
}

TEST(TriMeshQueries, SurfaceUnderAVertex) {
  // Point 4 belongs to no facet; it serves the fallback case at the end.
  Mesh m = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}}, {{0, 1, 2}, {0, 1, 3}}, "a");
  Mesh::SurfKeyTriVecPairVector groups = m.surfKeyTriVecPairVector();
  groups.resize(2);
  groups[1].first() = std::string("b");
  // The second facet is copied into the new group before it is erased from the first. The other
  // order would leave nothing to copy.
  groups[1].second().pushBack(groups[0].second()[1]);
  groups[0].second().erase(1);
  m.setSurfKeyTriVecPairVector(groups);
  // Vertex 0 belongs to facets of both groups, and the first group decides.
  EXPECT_EQ(m.impactedSurface(0), "a");
  EXPECT_EQ(m.impactedSurface(3), "b");
  // The triangle mesh's two messages end without a line break.
  Ox::PrintCapture capture;
  // Index 5 is one past the last point.
  EXPECT_EQ(m.impactedSurface(5), "default");
  EXPECT_EQ(capture.text(), "OxBasePhysicalExtent::impactedSurface-->No polygons in physical extent");
  capture.clear();
  // A valid point that no facet uses gets the first group's key, together with a message.
  EXPECT_EQ(m.impactedSurface(4), "a");
  EXPECT_EQ(capture.text(), "OxBasePhysicalExtent::impactedSurface-->No closest polygon found");
}

TEST(TriMeshQueries, FirstHitAlongASegment) {
  // The farther facet, at z = 7, is listed first, so a search that stopped at its first hit would
  // report 7 and not 3.
  Mesh const m = triMesh({{-1, -1, 3}, {1, -1, 3}, {0, 1, 3}, {-1, -1, 7}, {1, -1, 7}, {0, 1, 7}},
                         {{3, 4, 5}, {0, 1, 2}});
  OxShapePointEvent event;
  m.intersectLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 10)), event);
  EXPECT_TRUE(event.isImpacted());
  EXPECT_NEAR(event.distance(), 3.0, 1e-12);
  Mesh const later = triMesh({{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}}, {{0, 1, 2}});
  // The event still holds the hit at 3, which is nearer than this mesh at z = 5, so it stays.
  later.intersectLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 10)), event);
  EXPECT_NEAR(event.distance(), 3.0, 1e-12);
  OxShapePointEvent missed;
  m.intersectLineSegment(OxLineSegment(OxVector(5, 5, 0), OxVector(5, 5, 10)), missed);
  EXPECT_FALSE(missed.isImpacted());
}

TEST(TriMeshQueries, NearestVertexSearches) {
  Mesh m = icosphere(1);
  OxXmlVectorVector const& points = m.points();
  // Equal distances: the first entry.
  EXPECT_EQ(m.pickNearestVertexIndex(OxVector(0, 0, 0), pointList({{1, 0, 0}, {0, 2, 0}, {-1, 0, 0}})), 0u);
  // An empty list also answers 0, so callers must make sure there are points before using the
  // result.
  EXPECT_EQ(m.pickNearestVertexIndex(OxVector(0, 0, 0), OxXmlVectorVector()), 0u);
  OxRandom::seed(7);
  for (unsigned i = 0; i < 20; ++i) {
    OxVector const p = OxRandom::randomUnitVector() * 1.3;
    // The exhaustive search serves as reference. Distances are compared and not indices, because
    // two vertices may be equally near.
    unsigned const nearest = m.pickNearestVertexIndex(p, points);
    // The walk over a convex mesh reaches the global nearest vertex.
    EXPECT_EQ(points[m.getNearestVertexIndex(0, p, points)].distanceTo(p), points[nearest].distanceTo(p));
  }
  // A start whose neighbours are all farther is a local minimum.
  EXPECT_EQ(m.getNearestVertexIndex(5, points[5] * 1.5, points), 5u);
  // Without convexity a walk may stop at a local minimum, so all the points have to be looked at
  // to get from 5 to 7.
  m.setIsConvex(false);
  EXPECT_EQ(m.getNearestVertexIndex(5, points[7] * 1.5, points), 7u);

  // The one ring only, and marks of the first search exclude the second's.
  Mesh fresh = icosphere(1);
  // A mesh of its own is used because getClosestPointID leaves marks on the vertices it has
  // visited.
  unsigned const start = 0;
  OxVector const far = points[11] * 1.1;
  unsigned const first = fresh.getClosestPointID(far, start);
  // Vertex 11 is nearest to the target but is no neighbour of the start, and a single call does
  // not go beyond the neighbours.
  EXPECT_NE(first, 11u);
  // The neighbours are marked by now, so no candidate is left and the start itself comes back.
  EXPECT_EQ(fresh.getClosestPointID(far, start), start);
  // A start one past the last vertex is answered with 0.
  EXPECT_EQ(fresh.getClosestPointID(far, static_cast<unsigned>(points.size())), 0u);
}

TEST(TriMeshQueries, PointAndSegmentTests) {
  Mesh const sphere = icosphere(2);
  EXPECT_TRUE(sphere.checkIntersect(OxVector(0, 0, 0)));
  EXPECT_FALSE(sphere.checkIntersect(OxVector(1.01, 0, 0)));
  // A segment of zero length inside the sphere crosses no facet; for a convex mesh containment is
  // enough.
  EXPECT_TRUE(sphere.checkIntersect(OxLineSegment(OxVector(0.5, 0, 0), OxVector(0.5, 0, 0))));
  EXPECT_TRUE(sphere.checkIntersect(OxLineSegment(OxVector(-3, 0.1, 0.05), OxVector(3, 0.1, 0.05))));
  EXPECT_FALSE(sphere.checkIntersect(OxLineSegment(OxVector(-3, 2, 0), OxVector(3, 2, 0))));
  // The same facets without the convex flag have no known inside. The centre is then no contact,
  // while a segment that crosses the surface still is.
  Mesh open = sphere;
  open.setIsConvex(false);
  EXPECT_FALSE(open.checkIntersect(OxVector(0, 0, 0)));
  EXPECT_TRUE(open.checkIntersect(OxLineSegment(OxVector(0, 0.1, 0.05), OxVector(3, 0.1, 0.05))));
  // Without facets the distance is taken to the vertices. From (1, 1, 0) both are sqrt(2) away,
  // although the line between them would be at distance 1.
  EXPECT_DOUBLE_EQ(triMesh({{0, 0, 0}, {2, 0, 0}}, {}).distanceTo(OxVector(1, 1, 0)), std::sqrt(2.0));
  // An empty mesh is at 1e300, larger than any real distance, so a minimum over several meshes
  // ignores it.
  EXPECT_EQ(Mesh().distanceTo(OxVector(1, 1, 0)), 1e300);
  EXPECT_EQ(Mesh().distanceTo(OxLineSegment(OxVector(), OxVector(1, 0, 0))), 1e300);
  EXPECT_EQ(sphere.plane().normal().mag() > 0.0, true);
}

// Mesh against mesh: the tree-guided test answers as the exhaustive one, on
// random placements that touch, cross and miss.
TEST(TriMeshQueries, MeshContactAgreesWithTheExhaustiveTest) {
  struct Case {
    char const* name;
    Mesh a;
    Mesh b;
    double spread;
  };
  Case const cases[] = {{"two spheres", icosphere(2), icosphere(1, 0.7), 3.0},
                        {"sphere and bumpy grid", bumpyGrid(6, 0.5, 0.5), icosphere(2, 0.6), 3.0},
                        {"two grids", bumpyGrid(5, 0.3, 0.4), bumpyGrid(4, 0.4, 0.5), 2.0},
                        // Steep ripples, tilted: thin slanted patches.
                        {"sphere and tilted steep grid",
                         transform(OxCoordinateSystemTransformation(OxVector(-1.2, -1.0, 0.3),
                                                                    OxOrientation(std::cos(0.4), std::sin(0.4), 0, 0)),
                                   bumpyGrid(12, 0.5, 0.2)),
                         icosphere(2, 0.4), 3.0}};
  // A single state serves all the pairs, so nothing kept from one query may leak into the next.
  OxSystemShapeProximityState state;
  OxRandom::seed(11);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned touching = 0;
    for (unsigned i = 0; i < 60; ++i) {
      OxCoordinateSystemTransformation const xf = randomPlacement(c.spread);
      bool const expected = bruteTouch(c.a, c.b, xf);
      // The bool counts as 0 or 1.
      touching += expected;
      EXPECT_EQ(c.a.checkIntersect(c.b, xf, OxShapeProximityDescriptor(), state, nullptr), expected) << i;
    }
    // Of 60 placements 6 to 54 must touch, so a test that gave a constant answer could not pass.
    EXPECT_GT(touching, 5u);
    EXPECT_LT(touching, 55u);
  }
  // A sphere inside the other, surfaces apart: the convex point test.
  OxCoordinateSystemTransformation const& id = OxCoordinateSystemTransformation::identity();
  // The two orders are both tried, since the containing sphere may be the caller or the argument.
  EXPECT_TRUE(icosphere(2).checkIntersect(icosphere(1, 0.3), id, OxShapeProximityDescriptor(), state, nullptr));
  EXPECT_TRUE(icosphere(1, 0.3).checkIntersect(icosphere(2), id, OxShapeProximityDescriptor(), state, nullptr));
  // Two pieces, one inside the sphere and one outside, surfaces apart: the
  // piece inside makes the contact; an open convex mesh tests every corner.
  Mesh::SurfaceMap surfaces;
  // mergeWith drops a group whose key is not among the surfaces, so both pieces are given the same
  // map.
  surfaces.add(OxXmlBasicType<std::string>(std::string("")), OxDataMap());
  Mesh pieces = transform(OxCoordinateSystemTransformation(OxVector(5, 0, 0)), icosphere(1, 0.3));
  pieces.setSurfaces(surfaces);
  Mesh inner = icosphere(1, 0.2);
  inner.setSurfaces(surfaces);
  pieces.mergeWith(inner);
  // 80 facets from each piece in one group, which confirms that the merge joined them.
  ASSERT_EQ(pieces.numberOfFacetsInGroup(0), 160u);
  EXPECT_TRUE(icosphere(2).checkIntersect(pieces, id, OxShapeProximityDescriptor(), state, nullptr));
  EXPECT_EQ(icosphere(2).checkIntersect(pieces, id, OxShapeProximityDescriptor(), state, nullptr),
            bruteTouch(icosphere(2), pieces, id));
  // One triangle marked convex has everything behind its plane as its inside. The small sphere at
  // z = -2 therefore counts as contact although it is nowhere near the triangle.
  Mesh cap = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "", true);
  Mesh below = transform(OxCoordinateSystemTransformation(OxVector(3, 3, -2)), icosphere(1, 0.3));
  EXPECT_TRUE(cap.checkIntersect(below, id, OxShapeProximityDescriptor(), state, nullptr));
  EXPECT_TRUE(bruteTouch(cap, below, id));
  // The tree follows the vertices when they move.
  Mesh moved = icosphere(1, 0.3);
  // Asked for its effect: the tree has to exist before the vertices move.
  moved.checkIntersect(icosphere(1), id, OxShapeProximityDescriptor(), state, nullptr);
  // Scaling comes before the shift. The other way round the centre would end at x = 0.5, inside
  // the unit sphere, and contact would be right.
  moved.scaleBy(0.1);
  moved.transformBy(OxCoordinateSystemTransformation(OxVector(5, 0, 0)));
  EXPECT_FALSE(moved.checkIntersect(icosphere(1), id, OxShapeProximityDescriptor(), state, nullptr));
  EXPECT_TRUE(icosphere(2).checkIntersect(OxGeomTriangle(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0))));
  EXPECT_FALSE(icosphere(2).checkIntersect(OxGeomTriangle(OxVector(3, 0, 0), OxVector(4, 0, 0), OxVector(3, 1, 0))));
}

// Convex mesh distances against the brute-force minimum over facet pairs.
TEST(TriMeshQueries, MeshDistanceAgreesWithBruteForceOverFacets) {
  Mesh const a = icosphere(2);
  Mesh const b = icosphere(1, 0.5);
  OxRandom::seed(5);
  for (unsigned i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    OxCoordinateSystemTransformation xf = randomPlacement(1.0);
    // Keeps the random rotation but sets the centres at least 1.6 apart. The radii add up to 1.5,
    // so the meshes stay separated and the facet pairs give the true distance.
    xf.setTranslation(OxRandom::randomUnitVector() * (1.6 + OxRandom::uniformRandom()));
    double brute = 1e300;
    for (unsigned f = 0; f < a.numberOfFacetsInGroup(0); ++f) {
      U const ca = corners(a, 0, f);
      OxGeomTriangle const ta(a.point(ca[0]), a.point(ca[1]), a.point(ca[2]));
      for (unsigned e = 0; e < b.numberOfFacetsInGroup(0); ++e) {
        U const cb = corners(b, 0, e);
        // Takes b's corners into a's frame, so both triangles of a pair are measured in the same
        // coordinates.
        OxGeomTriangle const tb(xf * b.point(cb[0]), xf * b.point(cb[1]), xf * b.point(cb[2]));
        brute = std::min(brute, ta.distanceTo(tb));
      }
    }
    OxSystemShapeProximityState state;
    state.setIsInitialized(true);
    double const d = a.distanceTo(b, xf, OxShapeProximityDescriptor(), state);
    EXPECT_NEAR(d, brute, 1e-7);
  }
  // Element distances through the temporary meshes.
  Mesh const corner = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // Parallel triangles at z = 0 and z = 2, one right above the other.
  EXPECT_NEAR(corner.distanceTo(OxGeomTriangle(OxVector(0, 0, 2), OxVector(1, 0, 2), OxVector(0, 1, 2))), 2.0,
              1e-9);
  // The corner (0, 0, 3) stands above the top of the unit sphere at z = 1.
  EXPECT_NEAR(a.distanceTo(OxGeomTriangle(OxVector(0, 0, 3), OxVector(1, 0, 3), OxVector(0, 1, 3))), 2.0, 1e-6);
}

// Marking, texture coordinates and twitch.

class TriMeshMarking : public ::testing::Test {
protected:
  // Gives each corner texture coordinates equal to its x and y, so the expected coordinates of a
  // point on the facet can be read off its position.
  void SetUp() override {
    mesh = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    Mesh::RasterMapPoints uv;
    uv.pushBack(OxPlanarVector(0, 0));
    uv.pushBack(OxPlanarVector(1, 0));
    uv.pushBack(OxPlanarVector(0, 1));
    mesh.setRasterMapPoints(uv);
    Mesh::SurfKeyTriVecPairVector groups = mesh.surfKeyTriVecPairVector();
    groups[0].second()[0].setRasterMapIndices(0, 1, 2);
    mesh.setSurfKeyTriVecPairVector(groups);
  }
  // Passes the contact on the facet and a second point 0.01 above it, along the facet's normal.
  Mesh::UvPair at(OxVector const& p) { return mesh.uvCoordsAtCollisionPoint(0, p, p + OxVector(0, 0, 0.01), mesh.points()); }
  // Returns the current stroke by value, so it has to be fetched again after each marking call.
  OxGeometryOverwriteDescriptor::UvSegment line() const {
    return mesh.geometryOverwriteDescriptor().markedUvCoordinates();
  }
  Mesh mesh;
};

TEST_F(TriMeshMarking, TextureCoordinatesAreBarycentric) {
  struct Case {
    OxVector p;
    double u, v;
  };
  Case const cases[] = {{{0.25, 0.25, 0}, 0.25, 0.25}, {{0.5, 0.25, 0}, 0.5, 0.25}, {{0.1, 0.7, 0}, 0.1, 0.7}};
  for (Case const& c : cases) {
    // (0.25, 0.25) has corner weights 0.5, 0.25 and 0.25, so u is 0.25 * 1 and v is 0.25 * 1.
    Mesh::UvPair const uv = at(c.p);
    EXPECT_NEAR(uv.first().value(), c.u, 1e-12);
    EXPECT_NEAR(uv.second().value(), c.v, 1e-12);
  }
  // The contact on the facet itself: found at distance 0.
  OxVector const on(0.2, 0.2, 0);
  EXPECT_NEAR(mesh.uvCoordsAtCollisionPoint(0, on, on, mesh.points()).first().value(), 0.2, 1e-12);
  Ox::PrintCapture capture;
  OxVector const off(0.2, 0.2, 0.5);
  // At 0.5 above the facet nothing is found, and 1e300 takes the place of a coordinate.
  EXPECT_EQ(mesh.uvCoordsAtCollisionPoint(0, off, off, mesh.points()).first().value(), 1e300);
  EXPECT_EQ(capture.text(), "OxTriPhysicalExtent::findCollidedFacet CAN'T FIND FACET\n");
  // The largest 32-bit unsigned number stands for no facet, since 0 is a valid index.
  EXPECT_EQ(mesh.findCollidedFacet(0, off, off, mesh.points()).first().value(), 4294967295u);
}

TEST_F(TriMeshMarking, PointMarkAndStrokes) {
  OxColor const red(1, 0, 0, 1);
  OxVector const q(0.3, 0.6, 0.01);
  OxVector const p(0.3, 0.6, 0);
  // Vertex 2 at (0, 1, 0), about 0.5 away; the other two are about 0.67 and 0.92 away.
  unsigned const closest = mesh.pickNearestVertexIndex(q, mesh.points());
  ASSERT_TRUE(mesh.markingOnCollisionPoint(false, closest, p, q, mesh.points(), red, 3.0));
  // A single contact is drawn as a short line along u, from 0.3 - 0.005 to 0.3 + 0.005, with v
  // unchanged.
  EXPECT_NEAR(line().first().first().value(), 0.295, 1e-12);
  EXPECT_NEAR(line().second().first().value(), 0.305, 1e-12);
  EXPECT_NEAR(line().second().second().value(), 0.6, 1e-12);
  EXPECT_TRUE(mesh.geometryOverwriteDescriptor().isActivatedForMarking().value());
  EXPECT_EQ(mesh.geometryOverwriteDescriptor().markedLinecolor(), red);
  EXPECT_EQ(mesh.geometryOverwriteDescriptor().markedLineWidth().value(), 3.0);

  // Drops the point mark, so the strokes below start from an empty descriptor.
  mesh.setGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor());
  auto stroke = [&](bool newLine, double x, double y) {
    return mesh.markingOnCollision(newLine, mesh.pickNearestVertexIndex(OxVector(x, y, 0.01), mesh.points()),
                                   OxVector(x, y, 0), OxVector(x, y, 0.01), mesh.points(), red, 2.0);
  };
  auto u0 = [&]() { return line().first().first().value(); };
  auto u1 = [&]() { return line().second().first().value(); };
  // The first contact of a new line gives just its start. The end is still 1e300, there is nothing
  // to draw and marking stays inactive.
  EXPECT_FALSE(stroke(true, 0.1, 0.1));
  EXPECT_NEAR(u0(), 0.1, 1e-12);
  EXPECT_EQ(u1(), 1e300);
  EXPECT_FALSE(mesh.geometryOverwriteDescriptor().isActivatedForMarking().value());
  EXPECT_TRUE(stroke(false, 0.2, 0.1));
  EXPECT_NEAR(u0(), 0.1, 1e-12);
  EXPECT_NEAR(u1(), 0.2, 1e-12);
  // Until the segment has been taken over, further contacts move its end and keep its start.
  EXPECT_TRUE(stroke(false, 0.3, 0.1));
  EXPECT_NEAR(u0(), 0.1, 1e-12);
  EXPECT_NEAR(u1(), 0.3, 1e-12);
  // With this flag set the next contact begins a new segment at the old end, 0.3, and clears the
  // flag again, so the stroke continues without a gap.
  mesh.geometryOverwriteDescriptor().setOverWritten(true);
  EXPECT_TRUE(stroke(false, 0.4, 0.1));
  EXPECT_NEAR(u0(), 0.3, 1e-12);
  EXPECT_NEAR(u1(), 0.4, 1e-12);
  EXPECT_FALSE(mesh.geometryOverwriteDescriptor().overWritten());

  // A contact that cannot be placed deactivates and keeps the stroke.
  Ox::PrintCapture capture;
  EXPECT_FALSE(mesh.markingOnCollision(false, 0, OxVector(5, 5, 5), OxVector(5, 5, 5), mesh.points(), red, 2.0));
  // The failed contact switches marking off but leaves the start at 0.3, so the last valid segment
  // is not lost.
  EXPECT_NEAR(u0(), 0.3, 1e-12);
  EXPECT_FALSE(mesh.geometryOverwriteDescriptor().isActivatedForMarking().value());
  EXPECT_NE(capture.text().find("'We got wrong closestPtID'"), std::string::npos);
}

TEST(TriMeshTwitch, RegionMovesAndComesBack) {
  Mesh m = triMesh({{1, 0, 0}, {2, 0, 0}, {0, 3, 0}, {9, 9, 9}}, {{0, 1, 2}});
  // A copy, because the calls below move the mesh's own points and measure the displacement from
  // this one.
  OxXmlVectorVector const rest = m.points();
  OxVector const centre(0, 0, 0);
  ASSERT_TRUE(m.twitchInRegionOfVisibleTwitch(0, centre, 2.0, OxVector(0, 0, 1), 10.0, rest, true));
  // Half way to the rim the shift is 1 - (1 / 2)^2 = 0.75 of the full vector. Vertex 1 lies on the
  // rim at distance 2 and gets 1 - 1 = 0.
  EXPECT_EQ(m.point(0), OxVector(1, 0, 0.75));
  EXPECT_EQ(m.point(1), OxVector(2, 0, 0));
  EXPECT_EQ(m.modifiedFacetIndices().size(), 1u);
  ASSERT_TRUE(m.twitchInRegionOfVisibleTwitch(4, centre, 2.0, OxVector(0, 0, 1), 10.0, rest, false));
  // After the returning call the points equal the rest positions exactly, with no remainder from
  // adding and subtracting.
  EXPECT_EQ(m.points(), rest);
  EXPECT_FALSE(m.twitchInRegionOfVisibleTwitch(5, centre, 2.0, OxVector(0, 0, 1), 10.0, rest, true));

  // A vertex already beyond the amplitude: the ones before it move.
  OxXmlVectorVector displaced = rest;
  // Twice the amplitude of 0.1 that the call below allows.
  displaced[1] = rest[1] + OxVector(0, 0, 0.2);
  m.setPoints(displaced);
  Ox::PrintCapture capture;
  // The radius of 5 takes in vertices 0, 1 and 2, so vertex 2 stays at rest because the call stops
  // at vertex 1, not because it is out of reach.
  EXPECT_FALSE(m.twitchInRegionOfVisibleTwitch(0, OxVector(1.5, 0, 0), 5.0, OxVector(0, 0, 0.01), 0.1, rest, true));
  EXPECT_EQ(capture.text(), "OxTriPhysicalExtent::twitchInRegionOfVisibleTwitch exceed maxAmp\nmaxAmplitude= 0.100000 \n");
  // The move made before the stop is not undone, so a false result can leave the mesh partly
  // displaced.
  EXPECT_GT(m.point(0).z, 0.0);
  EXPECT_EQ(m.point(1), displaced[1]);
  EXPECT_EQ(m.point(2), rest[2]);
}

}  // namespace
