// Box, polygon, union, barbell, extruded-prism, floor and obstacle samples
// of the sample builder.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

// Yields the first shape in the link's container. The corner-count test expects null here for a
// sample that has no shape.
OxShape const* shapeOf(OxManipulatorLink const& link) { return link.shapeContainer().topElement(); }

// The cast gives null both for a link without a shape and for one whose shape is not a mesh, so
// tests check the result before using it. The pointer is not owned: it refers into the link's
// shape and must not outlive the sample.
OxPolyPhysicalExtent const* meshOf(OxManipulatorLink const& link) {
  return dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(link));
}

/// The faces of a mesh in group order, as point-index lists with their key.
std::vector<std::pair<std::string, std::vector<unsigned int> > > facesOf(OxPolyPhysicalExtent const& mesh) {
  // Groups are walked in stored order, and so are the polygons inside each group. Tests that index
  // the result, such as faces[7], therefore also pin the order in which the builder adds faces.
  std::vector<std::pair<std::string, std::vector<unsigned int> > > faces;
  for (auto const& group : mesh.surfKeyPolyVecPairVector().vectorContainer()) {
    for (auto const& polygon : group.second().vectorContainer()) {
      std::vector<unsigned int> indices;
      for (unsigned int k = 0; k < polygon.numPoints(); ++k) indices.push_back(polygon.pointIndex(k));
      faces.emplace_back(group.first().value(), indices);
    }
  }
  return faces;
}

/// Closed: every directed edge used once, its reverse once; volume by the
/// divergence theorem over the fans of the faces.
void expectClosedSolid(OxPolyPhysicalExtent const& mesh, double volume) {
  // Counts how often each directed edge (from, to) occurs. On a closed, consistently wound surface
  // two neighbouring faces run along their common edge in opposite directions, so 0-1 in one face
  // is matched by 1-0 in the other.
  std::map<std::pair<unsigned int, unsigned int>, int> edges;
  double sixVolume = 0.0;
  OxXmlVectorVector const& points = mesh.points();
  for (auto const& face : facesOf(mesh)) {
    std::vector<unsigned int> const& f = face.second;
    // A fan needs three points. A failed ASSERT leaves only this helper, not the test that called
    // it, so the caller goes on with its remaining checks.
    ASSERT_GE(f.size(), 3u);
    for (unsigned int k = 0; k < f.size(); ++k) {
      ASSERT_LT(f[k], points.size());
      // The modulo closes the outline: face {3, 2, 1, 0} contributes 3-2, 2-1, 1-0 and finally
      // 0-3.
      ++edges[std::make_pair(f[k], f[(k + 1) % f.size()])];
    }
    // Each face is split into triangles that share its first point, so a quadrilateral gives (0,
    // 1, 2) and (0, 2, 3). The triple product a . (b x c) is six times the signed volume of the
    // tetrahedron between the triangle and the origin. Over a closed surface the parts outside the
    // solid cancel, so the origin need not lie inside.
    OxVector const& a = points[f[0]];
    for (unsigned int k = 1; k + 1 < f.size(); ++k) {
      OxVector const& b = points[f[k]];
      OxVector const& c = points[f[k + 1]];
      sixVolume +=
          a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    }
  }
  // A count above 1 means a doubled face or two neighbours wound the same way; a missing reverse
  // means a hole. Both directions of an edge are visited, as each has its own entry in the map.
  for (auto const& edge : edges) {
    EXPECT_EQ(edge.second, 1) << edge.first.first << "-" << edge.first.second;
    auto const reverse = edges.find(std::make_pair(edge.first.second, edge.first.first));
    EXPECT_TRUE(reverse != edges.end() && reverse->second == 1)
        << edge.first.first << "-" << edge.first.second;
  }
  // The sign tests the winding: faces that run counter-clockwise seen from outside give a positive
  // sum, a mesh turned inside out a negative one. The tolerance mixes absolute and relative error,
  // so it is about 1e-12 for the small box of 0.002 and 7e-12 for the box of volume 6.
  EXPECT_GT(sixVolume, 0.0);
  EXPECT_NEAR(sixVolume / 6.0, volume, 1e-12 * (1.0 + volume));
}

/// Every facet plane's normal points away from the mean of the points
/// (convex samples only).
void expectOutwardNormals(OxPolyPhysicalExtent const& mesh) {
  // The mean of the points lies inside a convex solid, so the vector from it to a point on a face
  // has a positive component along that face's outward normal. With separate blocks the mean can
  // fall outside both, and the test would prove nothing.
  OxVector centre(0.0, 0.0, 0.0);
  for (unsigned int i = 0; i < mesh.points().size(); ++i) centre += mesh.points()[i];
  centre = centre * (1.0 / mesh.points().size());
  for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g) {
    for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      OxPlane const plane = mesh.getFacetPlane(g, f);
      EXPECT_GT(plane.normal().dot(plane.basePoint() - centre), 0.0) << g << " " << f;
    }
  }
}

// Reads one number from the named surface. The start value -1e300 comes back when the surface does
// not exist or the lookup stores nothing, so a missing entry fails an EXPECT_EQ instead of
// crashing the test.
double realEntry(OxShape::SurfaceMap const& surfaces, std::string const& name, std::string const& key) {
  OxDataMap const* map = surfaces.lookupPointer(OxXmlBasicType<std::string>(name));
  double value = -1e300;
  if (map) map->lookup(key, value);
  return value;
}

// Exact comparison is right here, because the marker is handed through without arithmetic. An
// entry that really held -1e300 would count as absent.
bool hasEntry(OxShape::SurfaceMap const& surfaces, std::string const& name, std::string const& key) {
  return realEntry(surfaces, name, key) != -1e300;
}

// Writes the sample to text, reads it into a fresh object and demands equality, first alone and
// then within a system. The ASSERTs stop the helper when writing or reading fails, since a
// comparison after that would tell nothing.
void expectRoundTrip(OxIndividualManipulator const& sample) {
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxIndividualManipulatorToken));
  OxIndividualManipulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;

  // As the callers hold them: inside a system.
  OxManipulatorSystem system;
  system.addManipulator(sample);
  std::string systemText;
  ASSERT_TRUE(system.writeToBuffer(systemText, OxManip::OxManipulatorSystemToken));
  OxManipulatorSystem systemBack;
  ASSERT_TRUE(systemBack.readFromBuffer(systemText));
  EXPECT_TRUE(systemBack == system);
}

// One mesh sample with its expected properties. The builder call is a plain function pointer,
// which lambdas without captures convert to. It returns by value, so the sample is a copy that
// later builder calls cannot change.
struct MeshCase {
  char const* name;
  OxIndividualManipulator (*build)(OxTestManipulatorBuilder&);
  double volume;
  // Compared with the mesh's own isConvex(), and also decides whether expectOutwardNormals() may
  // be applied.
  bool convex;
};

double const thePi = 3.141592653589793;

// A regular n-gon of circumradius r consists of n triangles of area r * r * sin(2 pi / n) / 2. For
// n = 4, r = 1, h = 1 this gives 0.5 * 4 * 1 * 1 = 2, the volume written out for "prism 4" below.
double prismVolume(unsigned int n, double r, double h) {
  return 0.5 * n * r * r * std::sin(2.0 * thePi / n) * h;
}

// Volumes are worked out independently of the mesh, from edge lengths or prismVolume(). The
// obstacles are two blocks with a 0.1 by 0.1 base and heights 0.15 and 0.1, together 0.0025. The
// round-trip test at the end uses the same table, so a new row is covered there too.
MeshCase const theMeshCases[] = {
    {"box", [](OxTestManipulatorBuilder& b) { return b.testBox(); }, 0.1 * 0.2 * 0.1, true},
    {"sized box",
     [](OxTestManipulatorBuilder& b) { return b.testBox(1.0, 2.0, 3.0, "crate", 0.3, -0.2, 1.1); }, 6.0,
     true},
    {"obstacles", [](OxTestManipulatorBuilder& b) { return b.testObstacles(); }, 0.01 * 0.15 + 0.01 * 0.1,
     false},
    {"prism 3", [](OxTestManipulatorBuilder& b) { return b.testExtrudedPolygon(3, 1.0, 2.0); },
     prismVolume(3, 1.0, 2.0), true},
    {"prism 4", [](OxTestManipulatorBuilder& b) { return b.testExtrudedPolygon(4, 1.0, 1.0); }, 2.0, true},
    {"prism 7", [](OxTestManipulatorBuilder& b) { return b.testExtrudedPolygon(7, 0.3, 0.05); },
     prismVolume(7, 0.3, 0.05), true},
    {"prism 64", [](OxTestManipulatorBuilder& b) { return b.testExtrudedPolygon(64, 2.0, 0.5); },
     prismVolume(64, 2.0, 0.5), true},
};

// Runs the topological and volume checks on each row of the table. A mesh that is missing ends the
// whole test, while a failed edge or volume check lets the remaining rows run.
TEST(OxSampleBodies, EveryMeshIsAClosedOutwardSolid) {
  for (MeshCase const& c : theMeshCases) {
    SCOPED_TRACE(c.name);
    OxTestManipulatorBuilder builder;
    OxIndividualManipulator const sample = c.build(builder);
    OxPolyPhysicalExtent const* mesh = meshOf(sample);
    ASSERT_NE(mesh, nullptr);
    expectClosedSolid(*mesh, c.volume);
    if (c.convex) expectOutwardNormals(*mesh);
    EXPECT_EQ(mesh->isConvex(), c.convex);
  }
}

// Pins the point numbering and face order of the default box exactly, since faces refer to points
// by index and a reordering of either one would change the mesh.
TEST(OxSampleBodies, FixedBoxAndItsFaces) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const& box = builder.testBox();
  EXPECT_EQ(box.label(), "box");
  EXPECT_TRUE(box.isFixedBase());
  EXPECT_TRUE(box.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
  OxPolyPhysicalExtent const* mesh = meshOf(box);
  ASSERT_NE(mesh, nullptr);
  // Half the edge lengths 0.1, 0.2 and 0.1. Points 0 to 3 form the face at y = 0.1, and point i +
  // 4 lies straight below point i.
  OxVector const corners[8] = {{0.05, 0.1, 0.05},    {0.05, 0.1, -0.05}, {-0.05, 0.1, -0.05},
                               {-0.05, 0.1, 0.05},   {0.05, -0.1, 0.05}, {0.05, -0.1, -0.05},
                               {-0.05, -0.1, -0.05}, {-0.05, -0.1, 0.05}};
  ASSERT_EQ(mesh->points().size(), 8u);
  for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(mesh->points()[i], corners[i]) << i;
  auto const faces = facesOf(*mesh);
  // The faces look along +y, -y, -x, +z, +x and -z in this order. For {0, 1, 2, 3} the first edge
  // runs along -z and the second along -x; their cross product points along +y, out of the box.
  std::vector<std::vector<unsigned int> > const expected = {{0, 1, 2, 3}, {4, 7, 6, 5}, {7, 3, 2, 6},
                                                            {3, 7, 4, 0}, {0, 4, 5, 1}, {1, 5, 6, 2}};
  ASSERT_EQ(faces.size(), 6u);
  for (unsigned int f = 0; f < 6; ++f) {
    EXPECT_EQ(faces[f].first, "box");
    EXPECT_EQ(faces[f].second, expected[f]) << f;
  }
  ASSERT_EQ(mesh->surfaces().size(), 1u);
  OxDataMap const* map = mesh->surfaces().lookupPointer(OxXmlBasicType<std::string>("box"));
  ASSERT_NE(map, nullptr);
  std::string texture;
  EXPECT_TRUE(map->lookup("oxTextureFilename", texture));
  EXPECT_EQ(texture, "texture.jpg");
  EXPECT_EQ(realEntry(mesh->surfaces(), "box", "oxDiffuseBlue"), 0.4);
  EXPECT_EQ(realEntry(mesh->surfaces(), "box", "oxShininess"), 0.1);
  EXPECT_FALSE(hasEntry(mesh->surfaces(), "box", "oxSurfaceTensionSpringConstant"));
  ASSERT_EQ(mesh->rasterMapPoints().size(), 4u);
  EXPECT_TRUE(mesh->rasterMapPoints()[2] == OxPlanarVector(1.0, 1.0));
  // The first face takes the four texture points in their stored order, so its corner k is paired
  // with texture point k.
  OxPolygon const& first = mesh->getPolygon(0, 0);
  ASSERT_EQ(first.numRasterPoints(), 4u);
  for (unsigned int k = 0; k < 4; ++k) EXPECT_EQ(first.rasterMapIndex(k), k);
}

// The rotation must be kept in the link's transformation alone. If the points were turned as well,
// the box would appear rotated twice in the system.
TEST(OxSampleBodies, SizedBoxIsTurnedOnceAndItsFacesNameItsSurface) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const fixed = builder.testBox();
  // Same edge lengths as the default box and zero angles, so the points must agree while label,
  // surface name and texture differ.
  OxIndividualManipulator const plain = builder.testBox(0.1, 0.2, 0.1, "crate", 0.0, 0.0, 0.0);
  EXPECT_EQ(plain.label(), "crate");
  EXPECT_EQ(meshOf(plain)->points(), meshOf(fixed)->points());
  // The mode is RotationOnly even for zero angles, unlike the default box, whose transformation
  // equals the null object.
  EXPECT_EQ(plain.coordSysXForm().mode(), OxCoordinateSystemTransformation::RotationOnly);
  EXPECT_TRUE(plain.coordSysXForm().orientation() == OxOrientation());
  ASSERT_EQ(meshOf(plain)->surfaces().size(), 1u);
  EXPECT_NE(meshOf(plain)->surfaces().lookupPointer(OxXmlBasicType<std::string>("crate")), nullptr);
  std::string texture;
  EXPECT_FALSE(meshOf(plain)
                   ->surfaces()
                   .lookupPointer(OxXmlBasicType<std::string>("crate"))
                   ->lookup("oxTextureFilename", texture));
  for (auto const& face : facesOf(*meshOf(plain))) EXPECT_EQ(face.first, "crate");

  // The angles go to setFrom321Euler as fifth, seventh, sixth.
  OxIndividualManipulator const turned = builder.testBox(1.0, 2.0, 3.0, "crate", 0.3, -0.2, 1.1);
  OxOrientation expected;
  expected.setFrom321Euler(0.3, 1.1, -0.2);
  EXPECT_TRUE(turned.coordSysXForm().orientation().approxEq(expected, 1e-15));
  EXPECT_EQ(turned.coordSysXForm().translation(), OxVector(0.0, 0.0, 0.0));
  OxPolyPhysicalExtent const* mesh = meshOf(turned);
  // The stored corners are still half the edge lengths, untouched by the angles.
  EXPECT_EQ(mesh->points()[0], OxVector(0.5, 1.0, 1.5));
  EXPECT_EQ(mesh->points()[6], OxVector(-0.5, -1.0, -1.5));
  // A corner p of the unturned box lies at R p in the system, not R R p.
  OxVector const p(0.5, 1.0, 1.5);
  EXPECT_TRUE((turned.coordSysXForm() * mesh->points()[0]).approxEq(expected * p, 1e-14));
}

TEST(OxSampleBodies, NegativeEdgeLengthMirrorsTheBox) {
  OxTestManipulatorBuilder builder;
  OxPolyPhysicalExtent const* mesh = meshOf(builder.testBox(-1.0, 1.0, 1.0, "mirror", 0.0, 0.0, 0.0));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->points()[0], OxVector(-0.5, 0.5, 0.5));
  // Face 4 lies at x = -0.5 now, its normal still along +x: inward.
  OxPlane const plane = mesh->getFacetPlane(0, 4);
  EXPECT_TRUE(plane.normal().approxEq(OxVector(1.0, 0.0, 0.0), 1e-15));
  EXPECT_EQ(plane.basePoint().x, -0.5);
}

TEST(OxSampleBodies, SquareAndItsTexture) {
  OxTestManipulatorBuilder builder;
  // Held by value, because the same builder goes on to make other samples that are compared with
  // this one.
  OxIndividualManipulator const square = builder.testPolygon();
  EXPECT_EQ(square.label(), "polygon");
  OxPolyPhysicalExtent const* mesh = meshOf(square);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->points().size(), 4u);
  EXPECT_EQ(mesh->points()[1], OxVector(-0.5, 0.5, 0.0));
  ASSERT_EQ(facesOf(*mesh).size(), 1u);
  EXPECT_EQ(facesOf(*mesh)[0].first, "polygon");
  // The corners run clockwise seen from +z, so the single face looks along -z.
  EXPECT_TRUE(mesh->getFacetPlane(0, 0).normal().approxEq(OxVector(0.0, 0.0, -1.0), 1e-15));
  // The plain polygon equals the textured one with this file name; the next lines show that
  // another name alone makes two samples unequal.
  EXPECT_TRUE(builder.testPolygonWithTexture("texture.jpg") == square);
  OxIndividualManipulator const other = builder.testPolygonWithTexture("wood.png");
  std::string texture;
  meshOf(other)
      ->surfaces()
      .lookupPointer(OxXmlBasicType<std::string>("polygon"))
      ->lookup("oxTextureFilename", texture);
  EXPECT_EQ(texture, "wood.png");
  EXPECT_FALSE(other == square);

  // A box after the square leaves only the box.
  OxIndividualManipulator const& box = builder.testBox();
  EXPECT_EQ(box.label(), "box");
  EXPECT_EQ(meshOf(box)->surfaces().size(), 1u);
  EXPECT_EQ(facesOf(*meshOf(box)).size(), 6u);
}

// Four corners on the unit circle give coordinates that can be written down by hand, so points,
// faces and keys are compared one by one.
TEST(OxSampleBodies, ExtrudedPolygonOfFourCorners) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const& prism = builder.testExtrudedPolygon(4, 1.0, 1.0);
  EXPECT_EQ(prism.label(), OxIndividualManipulator::nullObject().label());
  EXPECT_TRUE(prism.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
  EXPECT_EQ(prism.isFixedBase(), OxIndividualManipulator::nullObject().isFixedBase());
  OxPolyPhysicalExtent const* mesh = meshOf(prism);
  ASSERT_NE(mesh, nullptr);
  // Points 0 to 3 are the ring at the full height, points 4 to 7 the ring at z = 0, with i + 4
  // below i. Both rings run clockwise seen from +z. The comparison has a tolerance because
  // coordinates such as cos(pi / 2) need not come out as exact zeros.
  OxVector const expected[8] = {{1, 0, 1}, {0, -1, 1}, {-1, 0, 1}, {0, 1, 1},
                                {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
  ASSERT_EQ(mesh->points().size(), 8u);
  for (unsigned int i = 0; i < 8; ++i) EXPECT_TRUE(mesh->points()[i].approxEq(expected[i], 1e-15)) << i;
  // Keyed by surface name, so the order of the groups does not matter. Entries with equal keys
  // keep the order of insertion, so the faces under one key must still come in the wanted order.
  std::multimap<std::string, std::vector<unsigned int> > faces;
  for (auto const& face : facesOf(*mesh)) faces.emplace(face.first, face.second);
  // The top cap runs against its ring so that it faces +z.
  std::multimap<std::string, std::vector<unsigned int> > const wanted = {
      {"color0", {3, 2, 1, 0}}, {"color0", {4, 5, 6, 7}}, {"", {0, 1, 5, 4}},
      {"", {1, 2, 6, 5}},       {"", {2, 3, 7, 6}},       {"", {3, 0, 4, 7}}};
  EXPECT_EQ(faces, wanted);
  // Both caps face out of the prism.
  for (unsigned int g = 0; g < mesh->numberOfGroups(); ++g) {
    if (mesh->getGroupSurfaceKey(g) != "color0") continue;
    ASSERT_EQ(mesh->numberOfFacetsInGroup(g), 2u);
    EXPECT_TRUE(mesh->getFacetPlane(g, 0).normal().approxEq(OxVector(0.0, 0.0, 1.0), 1e-15));
    EXPECT_TRUE(mesh->getFacetPlane(g, 1).normal().approxEq(OxVector(0.0, 0.0, -1.0), 1e-15));
  }
  EXPECT_TRUE(mesh->isConvex());
  EXPECT_EQ(mesh->rasterMapPoints().size(), 0u);
  EXPECT_EQ(realEntry(mesh->surfaces(), "color0", "oxSpecularRed"), 0.6);
  EXPECT_EQ(mesh->surfaces().size(), 1u);

  // The last side closes the ring.
  auto const seven = facesOf(*meshOf(builder.testExtrudedPolygon(7, 1.0, 1.0)));
  ASSERT_EQ(seven.size(), 9u);
  bool closing = false;
  for (auto const& face : seven) closing = closing || face.second == std::vector<unsigned int>{6, 0, 7, 13};
  EXPECT_TRUE(closing);
}

// Counts outside the permitted range must give one message and a blank sample, not a partial mesh.
TEST(OxSampleBodies, ExtrudedPolygonRefusesBadCornerCounts) {
  // Covers everything below the minimum of 3, the first value above the maximum, and a count whose
  // double, the number of points of such a prism, no longer fits into 32 bits.
  unsigned int const counts[] = {0, 1, 2, OxTestManipulatorBuilder::theMaxExtrudedCorners + 1, 4000000000u};
  for (unsigned int n : counts) {
    SCOPED_TRACE(n);
    OxTestManipulatorBuilder builder;
    // Leaves a box in the builder first, so that a refusal which returned the previous sample
    // would be noticed. The capture starts only afterwards and therefore counts the messages of
    // the refused call alone.
    builder.testBox();
    Ox::PrintCapture capture;
    OxIndividualManipulator const& none = builder.testExtrudedPolygon(n, 1.0, 1.0);
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.lastType(), 4);
    if (n < 3) {
      EXPECT_EQ(capture.text(),
                "OxTestManipulatorBuilder::testExtrudedPolygon(): expected at least 3 corners, got " +
                    std::to_string(n) + "\n");
    } else {
      EXPECT_NE(capture.text().find("expected at most 65536 corners"), std::string::npos) << capture.text();
    }
    // No prism and nothing of the box before.
    EXPECT_EQ(shapeOf(none), nullptr);
    EXPECT_TRUE(none == OxIndividualManipulator::nullObject());
  }
  // The smallest permitted count is the counterpart: it yields a mesh and prints nothing.
  OxTestManipulatorBuilder builder;
  Ox::PrintCapture capture;
  EXPECT_NE(meshOf(builder.testExtrudedPolygon(3, 1.0, 1.0)), nullptr);
  EXPECT_EQ(capture.count(), 0);
}

// Checks how the sample nests its shapes, a bar united with the union of two weights, and that the
// boxes meet without gap or overlap.
TEST(OxSampleBodies, BarbellOfThreeTouchingBoxes) {
  OxTestManipulatorBuilder builder;
  // Builds a sample with a child link first; the checks for no children and no "link-1" would
  // reveal remains of it.
  builder.testShapeUnion();
  OxIndividualManipulator const& barbell = builder.testBarbell(OxVector(0.05, 0.24, 0.24), 0.04, 1.4);
  EXPECT_EQ(barbell.label(), "barbell");
  EXPECT_EQ(barbell.childLinks().size(), 0u);
  EXPECT_EQ(barbell.linkByIdentifier("link-1"), nullptr);
  EXPECT_TRUE(barbell.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
  auto const* outer = dynamic_cast<OxExtentUnion const*>(shapeOf(barbell));
  ASSERT_NE(outer, nullptr);
  auto const* bar = dynamic_cast<OxBox const*>(outer->left());
  auto const* inner = dynamic_cast<OxExtentUnion const*>(outer->right());
  ASSERT_TRUE(bar && inner);
  auto const* first = dynamic_cast<OxBox const*>(inner->left());
  auto const* second = dynamic_cast<OxBox const*>(inner->right());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(bar->center().approxEq(OxVector(0.0, 0.0, 0.0), 0.0));
  // Extents are measured from the centre. The length 1.4 is halved to 0.7, while the thickness
  // 0.04 is taken as given. A weight reaches 0.05 from its own centre, so its centre lies at 0.7 +
  // 0.05 = 0.75 and its inner face touches the bar's end at 0.7.
  EXPECT_TRUE(bar->extents().approxEq(OxVector(0.7, 0.04, 0.04), 1e-15));
  EXPECT_TRUE(first->center().approxEq(OxVector(-0.75, 0.0, 0.0), 1e-15));
  EXPECT_TRUE(second->center().approxEq(OxVector(0.75, 0.0, 0.0), 1e-15));
  for (OxBox const* box : {bar, first, second}) {
    EXPECT_EQ(box->surfaceProperty(), "metal");
    EXPECT_EQ(realEntry(box->surfaces(), "metal", "oxShininess"), 10.7);
    EXPECT_EQ(realEntry(box->surfaces(), "metal", "oxSurfaceTensionSpringConstant"), 30000.0);
    EXPECT_EQ(realEntry(box->surfaces(), "metal", "oxEmissionGreen"), 0.5);
  }
  EXPECT_EQ(first->extents(), OxVector(0.05, 0.24, 0.24));
  // The union shapes are given no surfaces: they hold only the default.
  EXPECT_EQ(outer->surfaces().lookupPointer(OxXmlBasicType<std::string>("metal")), nullptr);
  EXPECT_EQ(inner->surfaces().lookupPointer(OxXmlBasicType<std::string>("metal")), nullptr);
  EXPECT_TRUE(barbell.massProperties() == OxIndividualManipulator::nullObject().massProperties());
}

// The barbell built beforehand must leave no trace: the root shape is a single box again, and the
// union of spheres sits on the child.
TEST(OxSampleBodies, UnionOfTwoSpheresOnAChildLink) {
  OxTestManipulatorBuilder builder;
  builder.testBarbell(OxVector(0.05, 0.24, 0.24), 0.04, 1.4);
  OxIndividualManipulator const& sample = builder.testShapeUnion();
  EXPECT_EQ(sample.label(), "union-shape");
  auto const* box = dynamic_cast<OxBox const*>(shapeOf(sample));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->center(), OxVector(0.0, 1.0, 0.0));
  EXPECT_EQ(box->extents(), OxVector(0.5, 0.5, 0.5));
  EXPECT_EQ(realEntry(box->surfaces(), "metal", "oxSurfaceTensionSpringConstant"), 800.0);
  ASSERT_EQ(sample.childLinks().size(), 1u);
  OxManipulatorLink const* child = sample.linkByIdentifier("link-1");
  ASSERT_NE(child, nullptr);
  // The one child link brings the sample's only joint degree of freedom.
  EXPECT_EQ(sample.jointDof(), 1u);
  auto const* spheres = dynamic_cast<OxExtentUnion const*>(shapeOf(*child));
  ASSERT_NE(spheres, nullptr);
  auto const* left = dynamic_cast<OxSphere const*>(spheres->left());
  auto const* right = dynamic_cast<OxSphere const*>(spheres->right());
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->center(), OxVector(0.0, -1.0, 0.0));
  EXPECT_EQ(right->center(), OxVector(0.0, 3.0, 0.0));
  EXPECT_EQ(left->radius(), 1.0);
  EXPECT_EQ(right->surfaceProperty(), "metal");
  EXPECT_EQ(realEntry(right->surfaces(), "metal", "oxAmbientBlue"), 0.2);
  // Calling again starts over: still one child, labelled once.
  OxIndividualManipulator const again = builder.testShapeUnion();
  EXPECT_EQ(again.childLinks().size(), 1u);
  EXPECT_TRUE(again == sample);
}

// One sample made of a single box, with the placement, surface name and surface entries it must
// have.
struct FloorCase {
  char const* name;
  OxIndividualManipulator (*build)(OxTestManipulatorBuilder&);
  char const* label;
  char const* surface;
  OxVector centre;
  OxVector extents;
  double ambientRed;
  double springConstant;  // negative: absent
  double metric;          // negative: absent
};

FloorCase const theFloorCases[] = {
    {"fragile",
     [](OxTestManipulatorBuilder& b) { return b.testFragileBoundingBox(); },
     "fragileBoundingBox",
     "cloth",
     {0, 0, 0},
     {0.06, 0.06, 0.06},
     0.1,
     800.0,
     0.2},
    {"bounding box",
     [](OxTestManipulatorBuilder& b) { return b.testBoundingBox(); },
     "half-space-plane",
     "metal",
     {0, 0, 0},
     {2.0, 0.1, 2.0},
     0.8,
     800.0,
     -1.0},
    {"bounding box 2",
     [](OxTestManipulatorBuilder& b) { return b.testBoundingBox2(); },
     "half-space-plane",
     "metal",
     {0, 0, 0},
     {0.06, 0.06, 0.06},
     0.8,
     800.0,
     -1.0},
    {"ground plane",
     [](OxTestManipulatorBuilder& b) { return b.testGroundPlane(); },
     "ground-plane",
     "ground-plane",
     {0, -2, 0},
     {2.0, 0.1, 2.0},
     0.8,
     800.0,
     -1.0},
};

// The rows differ in box and surface only. Whatever a row does not list must equal the null
// object, which catches both remains of an earlier sample and defaults set by accident.
TEST(OxSampleBodies, FloorsAndBoundingBoxes) {
  OxIndividualManipulator const blank = OxIndividualManipulator::nullObject();
  for (FloorCase const& c : theFloorCases) {
    SCOPED_TRACE(c.name);
    OxTestManipulatorBuilder builder;
    // Fills the builder with a sample that has a child link, a label and a shape, so the checks
    // below would show anything not cleared.
    builder.testShapeUnion();
    OxIndividualManipulator const sample = c.build(builder);
    EXPECT_EQ(sample.label(), c.label);
    EXPECT_EQ(sample.childLinks().size(), 0u);
    EXPECT_TRUE(sample.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
    EXPECT_TRUE(sample.surfaces() == blank.surfaces());
    EXPECT_TRUE(sample.massProperties() == blank.massProperties());
    EXPECT_TRUE(sample.absoluteBoundingSphere() == blank.absoluteBoundingSphere());
    EXPECT_EQ(sample.isFixedBase(), blank.isFixedBase());
    auto const* box = dynamic_cast<OxBox const*>(shapeOf(sample));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center(), c.centre);
    EXPECT_EQ(box->extents(), c.extents);
    ASSERT_EQ(box->axes().size(), 3u);
    EXPECT_EQ(box->axes()[2], OxVector(0.0, 0.0, 1.0));
    EXPECT_EQ(box->surfaceProperty(), c.surface);
    EXPECT_EQ(box->surfaces().size(), 1u);
    EXPECT_EQ(realEntry(box->surfaces(), c.surface, "oxAmbientRed"), c.ambientRed);
    EXPECT_EQ(realEntry(box->surfaces(), c.surface, "oxEmissionAlpha"), 1.0);
    // Presence is tested apart from the value, so that a row with a negative number demands that
    // the entry is absent.
    EXPECT_EQ(hasEntry(box->surfaces(), c.surface, "oxSurfaceTensionSpringConstant"),
              c.springConstant >= 0.0);
    if (c.springConstant >= 0.0) {
      EXPECT_EQ(realEntry(box->surfaces(), c.surface, "oxSurfaceTensionSpringConstant"), c.springConstant);
    }
    EXPECT_EQ(hasEntry(box->surfaces(), c.surface, "oxCollisionAvoidanceMetric"), c.metric >= 0.0);
    if (c.metric >= 0.0) {
      EXPECT_EQ(realEntry(box->surfaces(), c.surface, "oxCollisionAvoidanceMetric"), c.metric);
    }
  }

  OxTestManipulatorBuilder builder;
  // The half space stands outside the table because its shape is not an OxBox; it is described by
  // a point and a normal. The solid side ends at y = -2, with the normal pointing up.
  OxIndividualManipulator const& floor = builder.testHalfSpace();
  EXPECT_EQ(floor.label(), "half-space-plane");
  auto const* half = dynamic_cast<OxHalfSpace const*>(shapeOf(floor));
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->basePoint(), OxVector(0.0, -2.0, 0.0));
  EXPECT_EQ(half->normal(), OxVector(0.0, 1.0, 0.0));
  EXPECT_EQ(half->surfaceProperty(), "ground-plane");
  EXPECT_FALSE(hasEntry(half->surfaces(), "ground-plane", "oxSurfaceTensionSpringConstant"));
  EXPECT_EQ(realEntry(half->surfaces(), "ground-plane", "oxDiffuseBlue"), 0.4);
}

TEST(OxSampleBodies, ObstacleBlocks) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const& obstacles = builder.testObstacles();
  EXPECT_EQ(obstacles.label(), "obstacles");
  EXPECT_TRUE(obstacles.isFixedBase());
  OxPolyPhysicalExtent const* mesh = meshOf(obstacles);
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->isConvex());
  ASSERT_EQ(mesh->points().size(), 16u);
  // Points 0 to 7 belong to the first block, 8 to 15 to the second. The values are written as
  // centre plus or minus half width to carry the same rounding; 0.6 - 0.05 need not be the double
  // nearest to 0.55.
  EXPECT_EQ(mesh->points()[0], OxVector(0.5 + 0.05, -0.5, 0.5 + 0.05));
  EXPECT_EQ(mesh->points()[2], OxVector(0.5 - 0.05, -0.5, 0.5 - 0.05));
  EXPECT_EQ(mesh->points()[7], OxVector(0.5 - 0.05, -0.65, 0.5 + 0.05));
  EXPECT_EQ(mesh->points()[9], OxVector(0.05, -0.7, 0.6 - 0.05));
  EXPECT_EQ(mesh->points()[15], OxVector(-0.05, -0.8, 0.6 + 0.05));
  auto const faces = facesOf(*mesh);
  ASSERT_EQ(faces.size(), 12u);
  for (auto const& face : faces) EXPECT_EQ(face.first, "obstacle");
  // Each block has six faces, so face 7 is the second face of the second block: {4, 7, 6, 5} from
  // the plain box, with every index raised by 8.
  EXPECT_EQ(faces[7].second, (std::vector<unsigned int>{12, 15, 14, 13}));
  EXPECT_EQ(realEntry(mesh->surfaces(), "obstacle", "oxShininess"), 0.5);
  EXPECT_EQ(realEntry(mesh->surfaces(), "obstacle", "oxEmissionBlue"), 0.2);
  EXPECT_FALSE(hasEntry(mesh->surfaces(), "obstacle", "oxSurfaceTensionSpringConstant"));
}

// Applies to the samples listed here and to the rows of both tables. It checks that nothing is
// lost in text form and that a builder call depends on its arguments only, not on earlier calls.
TEST(OxSampleBodies, EverySampleRoundTripsAndRepeats) {
  typedef OxIndividualManipulator (*Build)(OxTestManipulatorBuilder&);
  std::vector<std::pair<char const*, Build> > builds = {
      {"polygon", [](OxTestManipulatorBuilder& b) { return b.testPolygon(); }},
      {"union", [](OxTestManipulatorBuilder& b) { return b.testShapeUnion(); }},
      {"barbell",
       [](OxTestManipulatorBuilder& b) { return b.testBarbell(OxVector(0.01, 0.056, 0.056), 0.01, 0.16); }},
      {"half space", [](OxTestManipulatorBuilder& b) { return b.testHalfSpace(); }},
  };
  for (MeshCase const& c : theMeshCases) builds.emplace_back(c.name, c.build);
  for (FloorCase const& c : theFloorCases) builds.emplace_back(c.name, c.build);
  for (auto const& build : builds) {
    SCOPED_TRACE(build.first);
    OxTestManipulatorBuilder builder;
    // The copy keeps the first result while the same builder makes two more samples.
    OxIndividualManipulator const first = build.second(builder);
    expectRoundTrip(first);
    // Another sample in between changes nothing of the next call.
    builder.testShapeUnion();
    EXPECT_TRUE(build.second(builder) == first);
  }
}

}  // namespace
