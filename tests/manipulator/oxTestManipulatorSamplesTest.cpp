/*
 * Compares the builder's sample meshes and manipulators with expected geometry, masses, joint
 * limits, link order and collision pairs, and sends the samples through XML and back. Mesh tests
 * run a static fill function on an empty mesh through filled, flatten its keyed groups with
 * facesOf, and hand points and faces to expectClosed, volumeOf and bounds. Manipulator tests find
 * links by index or label and pass them to expectMass, meshOf or endsInCapsule. The builder holds
 * one working manipulator that the next build replaces, so a sample that must outlive another
 * build is copied into a value, while a reference shows the latest build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

double const thePi = 3.14159265358979323846;
typedef OxTestManipulatorBuilder Builder;

/// Faces as corner lists, in the mesh's group order.
std::vector<std::vector<unsigned int> > facesOf(OxPolyPhysicalExtent const& mesh) {
  // Positions in this list depend on the order of the groups and of the polygons in them. Tests
  // that name a face by number, such as faces[6] of link 6, rely on that order.
  std::vector<std::vector<unsigned int> > faces;
  for (auto const& group : mesh.surfKeyPolyVecPairVector().vectorContainer())
    for (auto const& polygon : group.second().vectorContainer()) {
      std::vector<unsigned int> corners;
      // Indices into the mesh's points are kept, not coordinates, so that shared corners can be
      // recognised and index offsets checked.
      for (unsigned int i = 0; i < polygon.numPoints(); ++i) corners.push_back(polygon.pointIndex(i));
      faces.push_back(corners);
    }
  return faces;
}

/// Volume enclosed by the faces as wound (fans from each face's first corner).
double volumeOf(OxXmlVectorVector const& points, std::vector<std::vector<unsigned int> > const& faces) {
  // Sums the signed volumes a . (b x c) / 6 of the tetrahedra between the origin and each
  // triangle. For a unit cube with a corner at the origin, the top face gives two triangles of 1/6
  // each; the three faces away from the origin give 1/3 each and the other three give 0, so the
  // sum is 1. Faces wound inward make the result negative, and solids that overlap count their
  // common part twice.
  double volume = 0.0;
  // A face of n corners gives n - 2 triangles. The signs also make concave flat faces come out
  // right, such as the L-shaped side of link 1, because triangles that reach outside the outline
  // are cancelled by others.
  for (auto const& face : faces)
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      OxVector const& a = points[face[0]];
      OxVector const& b = points[face[k]];
      OxVector const& c = points[face[k + 1]];
      volume +=
          (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) /
          6.0;
    }
  return volume;
}

/// Each face's corners are distinct points of the mesh, and every directed
/// edge occurs once with its reverse once.
void expectClosed(OxXmlVectorVector const& points, std::vector<std::vector<unsigned int> > const& faces) {
  // Counts uses of each directed edge, keyed by (from, to). Two neighbouring faces wound the same
  // way run along their shared edge in opposite directions: {0, 1, 2} and {2, 1, 3} give 1-2 and
  // 2-1.
  std::map<std::pair<unsigned int, unsigned int>, int> edges;
  for (auto const& face : faces) {
    EXPECT_GE(face.size(), 3u);
    // A set drops duplicates, so a smaller size means that a corner is repeated in the face.
    EXPECT_EQ(std::set<unsigned int>(face.begin(), face.end()).size(), face.size());
    for (std::size_t k = 0; k < face.size(); ++k) {
      // ASSERT returns from this helper only; the calling test carries on with its later checks.
      ASSERT_LT(face[k], points.size());
      // The modulo joins the last corner back to the first, giving a face as many edges as
      // corners.
      ++edges[std::make_pair(face[k], face[(k + 1) % face.size()])];
    }
  }
  // A hole leaves an edge without its reverse, and a face turned over uses a direction its
  // neighbour already has, which raises that count to 2.
  for (auto const& edge : edges) {
    EXPECT_EQ(edge.second, 1) << edge.first.first << "-" << edge.first.second;
    // find is used because operator[] would insert a zero entry for a missing reverse into the map
    // that is being walked.
    auto const back = edges.find(std::make_pair(edge.first.second, edge.first.first));
    EXPECT_TRUE(back != edges.end() && back->second == 1) << edge.first.first << "-" << edge.first.second;
  }
}

void bounds(OxXmlVectorVector const& points, OxVector& low, OxVector& high) {
  // Both corners start at the first point, so the mesh must have at least one point. Starting from
  // zero would be wrong for meshes that lie wholly on one side of the origin.
  low = high = points[0];
  for (unsigned int i = 0; i < points.size(); ++i) {
    OxVector const& p = points[i];
    low = OxVector(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = OxVector(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
}

// Lets a table entry build its mesh in place. Fill functions that take only the mesh are passed
// directly, the others through a lambda that fixes their remaining arguments.
OxPolyPhysicalExtent filled(std::function<void(OxPolyPhysicalExtent&)> const& fill) {
  OxPolyPhysicalExtent mesh;
  fill(mesh);
  return mesh;
}

// Null when the top shape is absent or is not a polygon mesh. Manipulators are passed here too, in
// which case the shape is that of the base body.
OxPolyPhysicalExtent const* meshOf(OxManipulatorLink const& link) {
  return dynamic_cast<OxPolyPhysicalExtent const*>(link.shapeContainer().topElement());
}

TEST(OxTestManipulatorSamples, EveryMeshIsClosedWithPositiveVolume) {
  struct Case {
    char const* name;
    OxPolyPhysicalExtent mesh;
    unsigned int points, faces;
    double volume;  // 0: not checked
    OxVector low, high;
  };
  // Solid volumes from which the cases below are put together. The pin is a sixteen-sided prism of
  // radius 0.01 and height 0.0375: 8 * 0.01^2 * sin(22.5 deg) = 3.06e-4, times 0.0375 = 1.148e-5.
  // Of body, the 0.06 x 0.06 x 0.175 shaft gives 6.30e-4 and the half-width part beneath it, 0.06
  // x 0.03 x 0.075, gives 1.35e-4; the remaining 4.13e-5 is the part below z = 0.
  double const body = 8.063e-4, pin = 1.148e-5, frustum = 3.546e-3;
  // Counts add up by part as volumes do: a box adds 8 points and 6 faces, so two rods take the
  // base from 64 and 36 to 80 and 48, and rods with obstacles give 96 and 60. Link 2 is link 1's
  // 26 points and 15 faces plus the pin's 32 and 18.
  std::vector<Case> cases = {
      {"base", filled([](OxPolyPhysicalExtent& m) { Builder::setTestObjectBaseExtent(m, false, false); }), 64,
       36, frustum + pin, OxVector(-0.1, -0.1, -0.25), OxVector(0.1, 0.1, 0.0375)},
      {"base with rods",
       filled([](OxPolyPhysicalExtent& m) { Builder::setTestObjectBaseExtent(m, true, false); }), 80, 48,
       frustum + pin + 2 * 0.01 * 0.5 * 0.01, OxVector(-0.505, -1.0, -0.25), OxVector(0.505, 0.1, 0.805)},
      {"base with obstacles",
       filled([](OxPolyPhysicalExtent& m) { Builder::setTestObjectBaseExtent(m, false, true); }), 80, 48,
       frustum + pin + 0.1 * 0.15 * 0.1 + 0.1 * 0.1 * 0.1, OxVector(-0.1, -0.8, -0.25),
       OxVector(0.55, 0.1, 0.65)},
      {"base with both",
       filled([](OxPolyPhysicalExtent& m) { Builder::setTestObjectBaseExtent(m, true, true); }), 96, 60, 0,
       OxVector(-0.505, -1.0, -0.25), OxVector(0.55, 0.1, 0.805)},
      {"link 1", filled(Builder::setTestObjectLink1Extent), 26, 15, body, OxVector(-0.03, -0.03, -0.03),
       OxVector(0.03, 0.03, 0.25)},
      {"link 2", filled(Builder::setTestObjectLink2Extent), 58, 33, body + pin, OxVector(-0.03, -0.03, -0.03),
       OxVector(0.03, 0.25, 0.0375)},
      {"link 3", filled(Builder::setTestObjectLink3Extent), 8, 6, 1.8e-3, OxVector(-0.25, -0.03, 0),
       OxVector(0.25, 0.03, 0.06)},
      {"flying base", filled([](OxPolyPhysicalExtent& m) {
         // Four boxes, hence 4 * 8 = 32 points and 4 * 6 = 24 faces.
         Builder::setFlyingBaseExtent(m, 2.0, 0.3, 0.3, 0.5, 0.6, 0.08, 0.3, 0.7, 0.05);
       }),
       32, 24, 0, OxVector(-1.0, -0.3, -0.25), OxVector(1.0, 0.3, 0.15)},
      {"flying base 2", filled([](OxPolyPhysicalExtent& m) {
         // Three boxes. The bound 0.315 is 0.55 / 2 + 0.08 / 2: a corner at (0.275, 0.04), turned
         // by 45 degrees, reaches (0.275 + 0.04) * sqrt(0.5) along an axis.
         Builder::setFlyingBaseExtent2(m, 2.0, 0.3, 0.3, 0.45, 0.55, 0.08, 0.7);
       }),
       24, 18, 0, OxVector(-1.0, -0.315 * std::sqrt(0.5), -0.315 * std::sqrt(0.5)),
       OxVector(1.0, 0.315 * std::sqrt(0.5), 0.315 * std::sqrt(0.5))},
  };
  // Volumes of the tabled shells, the boxes from their edge lengths; the
  // flying bodies' boxes overlap, so their volumes are only positive.
  cases[7].volume = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxXmlVectorVector const& points = c.mesh.points();
    auto const faces = facesOf(c.mesh);
    EXPECT_EQ(points.size(), c.points);
    EXPECT_EQ(faces.size(), c.faces);
    expectClosed(points, faces);
    double const volume = volumeOf(points, faces);
    // On a closed mesh the sign tells whether the faces are wound outward; expectClosed alone
    // would also accept a mesh turned inside out.
    EXPECT_GT(volume, 0.0);
    if (c.volume > 0) {
      // The tolerance is relative, 0.2 percent, because the constants above carry only four
      // digits.
      EXPECT_NEAR(volume, c.volume, 2e-3 * c.volume);
    }
    OxVector low, high;
    bounds(points, low, high);
    EXPECT_TRUE(low.approxEq(c.low, 1e-9)) << low.x << " " << low.y << " " << low.z;
    EXPECT_TRUE(high.approxEq(c.high, 1e-9)) << high.x << " " << high.y << " " << high.z;
    EXPECT_FALSE(c.mesh.isConvex());
  }
}

TEST(OxTestManipulatorSamples, LinkSixTipSitsOnItsTopFace) {
  OxPolyPhysicalExtent mesh;
  Builder::setTestObjectLink6Extent(mesh);
  auto faces = facesOf(mesh);
  // Link 1's counts plus one tip point and the four sloping faces that meet in it: 26 + 1 and 15 +
  // 4. These are asserts because points()[26] and faces[6] are read next.
  ASSERT_EQ(mesh.points().size(), 27u);
  ASSERT_EQ(faces.size(), 19u);
  EXPECT_EQ(mesh.points()[26], OxVector(0.0, 0.0, 0.25));
  // Without the flat top under the tip the solid is closed; with it, each
  // of the top's four edges belongs to three faces.
  std::vector<unsigned int> const top = faces[6];
  // Unlike expectClosed, this counts edges without direction: the smaller index comes first, so
  // 3-7 and 7-3 share one entry.
  std::map<std::pair<unsigned int, unsigned int>, int> uses;
  for (auto const& face : faces)
    for (std::size_t k = 0; k < face.size(); ++k) {
      unsigned int a = face[k], b = face[(k + 1) % face.size()];
      ++uses[std::make_pair(std::min(a, b), std::max(a, b))];
    }
  // The three faces at such an edge are the top itself, one side of the shaft and one side of the
  // pyramid.
  for (std::size_t k = 0; k < top.size(); ++k) {
    unsigned int a = top[k], b = top[(k + 1) % top.size()];
    EXPECT_EQ(uses[std::make_pair(std::min(a, b), std::max(a, b))], 3);
  }
  // With the top gone, the pyramid's sides close the shaft, and the rest must be an ordinary
  // closed solid.
  faces.erase(faces.begin() + 6);
  expectClosed(mesh.points(), faces);
  // The shaft is cut at z = 0.21 and a pyramid 0.04 high is set on it: 8.063e-4 - 1.44e-4 =
  // 6.623e-4, plus 0.06 * 0.06 * 0.04 / 3 = 4.8e-5, gives 7.103e-4.
  double const bodyTo021 = 8.063e-4 - 0.06 * 0.06 * 0.04, pyramid = 0.06 * 0.06 * 0.04 / 3.0;
  EXPECT_NEAR(volumeOf(mesh.points(), faces), bodyTo021 + pyramid, 2e-6);
}

TEST(OxTestManipulatorSamples, LinkMeshDetails) {
  OxPolyPhysicalExtent link1;
  Builder::setTestObjectLink1Extent(link1);
  OxXmlVectorVector const& p1 = link1.points();
  EXPECT_EQ(p1[0], OxVector(0.03, 0.03, 0.25));
  EXPECT_EQ(p1[1], OxVector(0.03, -0.03, 0.25));
  EXPECT_EQ(p1[2], OxVector(0.03, -0.03, 0.075));
  EXPECT_EQ(p1[3], OxVector(0.03, 0.0, 0.075));
  EXPECT_EQ(p1[4], OxVector(0.03, 0.03, 0.0));
  EXPECT_EQ(p1[5], OxVector(0.03, 0.0, 0.0));
  // Indices 5 and 4 are out of numeric order because the list walks the L-shaped outline at x =
  // 0.03: across the top, down to z = 0.075, in to y = 0, down to z = 0 and back to y = 0.03.
  EXPECT_EQ(facesOf(link1)[1], (std::vector<unsigned int>{0, 1, 2, 3, 5, 4}));
  ASSERT_NE(link1.lowerFidelityRepresentation(), nullptr);
  std::string manufacturer;
  OxDataMap const* metal = link1.surfaces().lookupPointer(OxXmlBasicType<std::string>("metal"));
  ASSERT_NE(metal, nullptr);
  EXPECT_TRUE(metal->lookup("manufacturer", manufacturer));
  EXPECT_EQ(manufacturer, "vevOv");

  OxPolyPhysicalExtent link2;
  Builder::setTestObjectLink2Extent(link2);
  // Turning link 1 by (x, y, z) -> (x, z, -y) takes its corner 1 to this corner 0 and its corner 0
  // to this corner 1, so the numbering of the two meshes is not interchangeable.
  EXPECT_EQ(link2.points()[0], OxVector(0.03, 0.25, 0.03));
  EXPECT_EQ(link2.points()[1], OxVector(0.03, 0.25, -0.03));
  // The first face must lie wholly in the plane z = -0.03; one wrong index in it would bring in a
  // point off that plane.
  std::vector<unsigned int> const outer = facesOf(link2)[0];
  ASSERT_EQ(outer.size(), 11u);
  for (unsigned int corner : outer) EXPECT_EQ(link2.points()[corner].z, -0.03);
  double hardness = 0.0;
  ASSERT_TRUE(
      link2.surfaces().lookupPointer(OxXmlBasicType<std::string>("metal"))->lookup("hardness", hardness));
  EXPECT_EQ(hardness, 1000.0);

  OxPolyPhysicalExtent base;
  Builder::setTestObjectBaseExtent(base, false, true);
  // The bottom ring is numbered alternately to both sides of point 0, at +22.5 and then -22.5
  // degrees (0.1 * cos 22.5 deg = 0.092388). The pin's ring, from point 32 on, runs round in one
  // direction: 33 is at 22.5 degrees and 34 at 45.
  EXPECT_EQ(base.points()[0], OxVector(0.1, 0.0, -0.25));
  EXPECT_EQ(base.points()[1], OxVector(0.092388, 0.038268, -0.25));
  EXPECT_EQ(base.points()[2], OxVector(0.092388, -0.038268, -0.25));
  // The pin's ring keeps its own literals, not the computed cosines.
  EXPECT_EQ(base.points()[33], OxVector(0.00924, 0.0038265, 0.0));
  EXPECT_EQ(base.points()[34], OxVector(0.0070705, 0.0070705, 0.0));
  // Points 0 to 63 belong to the base and its pin, so 64 opens the first obstacle box and 72 to 79
  // are the second.
  EXPECT_EQ(base.points()[64], OxVector(0.55, -0.5, 0.55));
  // The centre plus the two offsets in double arithmetic.
  EXPECT_EQ(base.points()[74].x, 0.0 - 0.05);
  EXPECT_EQ(base.points()[74].z, 0.6 - 0.05);
  EXPECT_EQ(base.surfaces().size(), 2u);
  // Stays 0 if no group has this key, so a missing group fails the check. Two boxes of six faces
  // make 12.
  unsigned int obstacleFaces = 0;
  for (auto const& group : base.surfKeyPolyVecPairVector().vectorContainer())
    if (group.first().value() == "obstacle") obstacleFaces = group.second().size();
  EXPECT_EQ(obstacleFaces, 12u);
  unsigned int hard = 0;
  EXPECT_TRUE(base.surfaces().lookupPointer(OxXmlBasicType<std::string>("base"))->lookup("hardness", hard));
  EXPECT_EQ(hard, 300u);

  // A filled mesh filled again keeps its normals and gains a second
  // bounding volume.
  Builder::setTestObjectLink3Extent(base);
  // Link 3's eight points replace the 80 that were there, whereas the bounding volumes are
  // chained: the new one has a lower fidelity shape of its own.
  EXPECT_EQ(base.points().size(), 8u);
  ASSERT_NE(base.lowerFidelityRepresentation(), nullptr);
  EXPECT_NE(base.lowerFidelityRepresentation()->lowerFidelityRepresentation(), nullptr);
}

TEST(OxTestManipulatorSamples, AddBox) {
  OxPolyPhysicalExtent mesh;
  OxVector centre(0.0, 0.0, 0.0);
  OxOrientation orientation;
  // Sizes are full edge lengths, so 2, 4 and 6 put the corners at 1, 2 and 3 either side of the
  // centre. Corners 0 to 3 lie on the +x side and 4 to 7 repeat their y and z on the -x side.
  Builder::addBox(mesh, OxXmlBasicType<std::string>("a"), centre, orientation, 2, 4, 6);
  std::vector<OxVector> const expected = {OxVector(1, 2, -3),  OxVector(1, 2, 3),   OxVector(1, -2, 3),
                                          OxVector(1, -2, -3), OxVector(-1, 2, -3), OxVector(-1, 2, 3),
                                          OxVector(-1, -2, 3), OxVector(-1, -2, -3)};
  for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(mesh.points()[i], expected[i]) << i;
  ASSERT_EQ(mesh.surfKeyPolyVecPairVector().size(), 1u);
  EXPECT_EQ(facesOf(mesh)[0], (std::vector<unsigned int>{0, 1, 2, 3}));
  // The same key adds to the existing group instead of opening a second one, and the new face
  // indices are shifted by the points already present: {0, 1, 2, 3} becomes {8, 9, 10, 11}. With
  // six faces to a box, entry 6 is the second box's first face.
  Builder::addBox(mesh, OxXmlBasicType<std::string>("a"), centre, orientation, 2, 4, 6);
  ASSERT_EQ(mesh.surfKeyPolyVecPairVector().size(), 1u);
  EXPECT_EQ(facesOf(mesh)[6], (std::vector<unsigned int>{8, 9, 10, 11}));
  Builder::addBox(mesh, OxXmlBasicType<std::string>("b"), centre, orientation, 1, 1, 1);
  ASSERT_EQ(mesh.surfKeyPolyVecPairVector().size(), 2u);
  EXPECT_EQ(mesh.surfKeyPolyVecPairVector()[1].first().value(), "b");
  EXPECT_EQ(mesh.points().size(), 24u);
  auto const faces = facesOf(mesh);
  // The two boxes of 2 * 4 * 6 = 48 coincide, and volumeOf counts both; the unit cube adds 1.
  EXPECT_NEAR(volumeOf(mesh.points(), faces), 2 * 48 + 1, 1e-9);

  OxPolyPhysicalExtent fins;
  Builder::setFlyingBaseExtent(fins, 2.0, 0.3, 0.3, 0.5, 0.6, 0.08, 0.3, 0.7, 0.05);
  // The side fins' centres: the means of their corners.
  for (unsigned int box = 1; box <= 2; ++box) {
    // The mean of a box's eight corners is its centre however the box is turned, so the check does
    // not depend on the fin's orientation. Box 0, points 0 to 7, is skipped.
    OxVector sum(0, 0, 0);
    for (unsigned int i = 0; i < 8; ++i) sum += fins.points()[8 * box + i];
    EXPECT_TRUE((sum / 8.0).approxEq(OxVector(-0.7, box == 1 ? -0.225 : 0.225, 0.05), 1e-12));
  }
}

/// Labels in depth-first order.
std::vector<std::string> labelsOf(OxIndividualManipulator const& manipulator) {
  std::vector<std::string> labels;
  // Stops at the first index for which linkByIndex gives null. The base body is not among the
  // links, so its label is missing from the list.
  for (std::uint32_t i = 0; OxManipulatorLink const* link = manipulator.linkByIndex(i); ++i)
    labels.push_back(link->label());
  return labels;
}

// `first` is the mass times the centre of mass, and the second moments are taken about the link's
// own origin, not about the centre of mass. Moving a centre by r therefore adds mass * r^2 about
// the axes at right angles to the shift. The products of inertia must be exactly zero, while the
// other values have a small tolerance.
void expectMass(OxManipulatorLink const& link, double mass, OxVector const& first, double jxx, double jyy,
                double jzz) {
  SCOPED_TRACE(link.label());
  OxRigidBodyMassProperties const& m = link.massProperties();
  EXPECT_NEAR(m.mass(), mass, 1e-12);
  EXPECT_TRUE(m.firstMoment().approxEq(first, 1e-12));
  EXPECT_NEAR(m.secondMoment().jxx(), jxx, 1e-10);
  EXPECT_NEAR(m.secondMoment().jyy(), jyy, 1e-10);
  EXPECT_NEAR(m.secondMoment().jzz(), jzz, 1e-10);
  EXPECT_EQ(m.secondMoment().jxy(), 0.0);
  EXPECT_EQ(m.secondMoment().jxz(), 0.0);
  EXPECT_EQ(m.secondMoment().jyz(), 0.0);
}

/// Whether the coarse end of the link's fidelity chain is a capsule.
bool endsInCapsule(OxManipulatorLink const& link) {
  OxShape const* shape = link.shapeContainer().topElement();
  // A link without a shape counts as not ending in a capsule, which also keeps the loop below from
  // reading through null.
  if (!shape) return false;
  while (shape->lowerFidelityRepresentation()) shape = shape->lowerFidelityRepresentation();
  return dynamic_cast<OxCapsule const*>(shape) != nullptr;
}

bool canCollide(OxIndividualManipulator const& m, std::string const& a, std::string const& b) {
  bool value = false;
  // The lookup itself must succeed. Without this check a pair missing from the map would read as
  // false and satisfy the tests that expect no collision.
  EXPECT_TRUE(m.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(a, b, value)) << a << " " << b;
  return value;
}

TEST(OxTestManipulatorSamples, MainSample) {
  Builder builder;
  // Copied, since the builder is used again below and the sample is compared with those later
  // builds.
  OxIndividualManipulator const sample = builder.testManipulator(false);
  EXPECT_EQ(sample.label(), "manipulator");
  // Link 3 carries two arms, and the first is followed to its end before the second starts.
  // Numbers fall towards the tips: 7, 6, 5, 4 and then 11, 10, 9, 8.
  EXPECT_EQ(labelsOf(sample),
            (std::vector<std::string>{"link-0", "link-1", "link-2", "link-3", "link-7", "link-6", "link-5",
                                      "link-4", "link-11", "link-10", "link-9", "link-8"}));
  OxManipulatorLink const* link3 = sample.linkByIdentifier("link-3");
  ASSERT_NE(link3, nullptr);
  ASSERT_EQ(link3->childLinks().size(), 2u);
  EXPECT_EQ(link3->childLinks()[0].label(), "link-7");
  EXPECT_EQ(sample.linkByIdentifier("link-4")->childLinks().size(), 0u);
  EXPECT_EQ(sample.linkByIdentifier("link-8")->childLinks().size(), 0u);
  EXPECT_EQ(sample.surfaces().size(), 2u);
  EXPECT_NE(sample.surfaces().lookupPointer(OxXmlBasicType<std::string>("Bounding")), nullptr);
  EXPECT_NE(sample.surfaces().lookupPointer(OxXmlBasicType<std::string>("manipulator-default-property")),
            nullptr);

  // These links stretch along z and the next group along y. The small moment is the one about the
  // long axis: jzz here, jyy there.
  for (char const* label : {"link-0", "link-2", "link-6", "link-10", "link-4", "link-8"})
    expectMass(*sample.linkByIdentifier(label), 1, OxVector(0, 0, 0.25), 0.10474976, 0.10474976, 0.00119952);
  for (char const* label : {"link-1", "link-7", "link-5", "link-11", "link-9"})
    expectMass(*sample.linkByIdentifier(label), 1, OxVector(0, 0.25, 0), 0.10474976, 0.00119952, 0.10474976);
  expectMass(*link3, 2, OxVector(0, 0, 0.06), 0.00420048, 0.67100048, 0.66920048);

  auto const* kinematics = dynamic_cast<OxDenavitHartenberg const*>(
      sample.linkByIdentifier("link-7")->linkKinematicsContainer().topElement());
  ASSERT_NE(kinematics, nullptr);
  EXPECT_EQ(kinematics->dhType(), 1u);
  EXPECT_EQ(kinematics->precursor().translation(), OxVector(0.22, 0, -0.19));
  EXPECT_EQ(kinematics->dhD(), 0.5);

  // 91 pairs: 66 may collide; parent-child pairs and bodies with
  // themselves may not.
  std::vector<std::string> bodies = labelsOf(sample);
  // The base body has entries in the collision map too, so it joins the twelve links. Thirteen
  // bodies give 13 * 14 / 2 = 91 pairs counting each with itself; less 13 such pairs and 12
  // parent-child pairs, 66 remain.
  bodies.insert(bodies.begin(), "manipulator");
  unsigned int truePairs = 0, pairs = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t j = i; j < bodies.size(); ++j) {
      ++pairs;
      if (canCollide(sample, bodies[i], bodies[j])) ++truePairs;
    }
  EXPECT_EQ(pairs, 91u);
  EXPECT_EQ(truePairs, 66u);
  // Neighbouring numbers need not mean neighbouring links: link-4 hangs on link-5, while link-3 is
  // the parent of link-7 and link-11.
  EXPECT_TRUE(canCollide(sample, "link-3", "link-4"));
  EXPECT_FALSE(canCollide(sample, "link-7", "link-3"));
  EXPECT_FALSE(canCollide(sample, "manipulator", "link-0"));
  EXPECT_TRUE(canCollide(sample, "manipulator", "link-1"));
  EXPECT_FALSE(canCollide(sample, "link-9", "link-8"));

  EXPECT_TRUE(endsInCapsule(sample));
  for (std::uint32_t i = 0; OxManipulatorLink const* link = sample.linkByIndex(i); ++i)
    EXPECT_TRUE(endsInCapsule(*link)) << link->label();

  // Rods only change the base mesh and what is fitted to it.
  OxIndividualManipulator const rods = builder.testManipulator(true);
  ASSERT_NE(meshOf(rods), nullptr);
  EXPECT_EQ(meshOf(rods)->points().size(), 80u);
  EXPECT_EQ(meshOf(sample)->points().size(), 64u);
  EXPECT_FALSE(rods == sample);
  // Another sample is built in between so that the comparison also shows that nothing of it stays
  // behind in the builder.
  builder.testManipulator2();
  EXPECT_TRUE(builder.testManipulator(false) == sample);
  Builder copy(builder), assigned;
  assigned = builder;
  // Only the copy builds here, so `builder` and `assigned` must still be equal afterwards. That
  // would fail if copied builders shared their manipulator.
  EXPECT_TRUE(copy.testManipulator(false) == sample);
  EXPECT_TRUE(assigned == builder);
}

TEST(OxTestManipulatorSamples, DeformationVariantMarksTheArmTips) {
  Builder builder;
  OxIndividualManipulator const sample = builder.testManipulatorForDeformation(false);
  // This call also replaces the builder's manipulator with the plain sample, which `plain` refers
  // to next. The deformation sample is a copy and keeps its own links.
  EXPECT_EQ(labelsOf(sample), labelsOf(builder.testManipulator(false)));
  OxIndividualManipulator const& plain = builder.workingManipulator();
  for (std::uint32_t i = 0; OxManipulatorLink const* link = sample.linkByIndex(i); ++i) {
    SCOPED_TRACE(link->label());
    bool const tip = link->label() == "link-4" || link->label() == "link-8";
    OxShape const* top = link->shapeContainer().topElement();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->lowerFidelityRepresentation(), nullptr);
    // The flag must agree on the mesh and on its bounding shape, and the chain ends there: two
    // shapes to a link, with only the two arm tips marked.
    EXPECT_EQ(top->canDeform(), tip);
    EXPECT_EQ(top->lowerFidelityRepresentation()->canDeform(), tip);
    EXPECT_EQ(top->lowerFidelityRepresentation()->lowerFidelityRepresentation(), nullptr);
    // Comparing by index is sound because the label lists were found equal above.
    EXPECT_TRUE(link->massProperties() == plain.linkByIndex(i)->massProperties());
  }
  EXPECT_TRUE(sample.selfCollisionLinkMap() == plain.selfCollisionLinkMap());
}

TEST(OxTestManipulatorSamples, TwoLinkObjects) {
  Builder builder;
  OxIndividualManipulator const two = builder.testManipulator2();
  EXPECT_EQ(two.label(), "articulated-object");
  // The second link has an empty label, so links are taken by index here.
  EXPECT_EQ(labelsOf(two), (std::vector<std::string>{"link-0", ""}));
  expectMass(*two.linkByIndex(0), 1, OxVector(0, 0, 0.25), 0.10474976, 0.10474976, 0.00119952);
  EXPECT_FALSE(canCollide(two, "articulated-object", "link-0"));
  EXPECT_FALSE(canCollide(two, "link-0", "link-0"));
  OxIndividualManipulator const& nine = builder.testManipulator9();
  // Link-0 has its centre at 0.125 here, half the 0.25 of the sample above, with the same moment
  // about its long axis.
  expectMass(*nine.linkByIndex(0), 1, OxVector(0, 0, 0.125), 0.02663726, 0.02663726, 0.00119952);
}

TEST(OxTestManipulatorSamples, FinnedAndSlidingBodies) {
  Builder builder;
  OxIndividualManipulator const three = builder.testManipulator3();
  EXPECT_EQ(three.label(), "flying-object");
  ASSERT_EQ(labelsOf(three).size(), 2u);
  OxManipulatorLink const& link0 = *three.linkByIndex(0);
  // A moment of 2 about the centre and a centre at z = 0.25 give 2 + 1 * 0.25^2 = 2.0625 about x
  // and y. The z axis passes through the centre, so jzz stays 2.
  expectMass(link0, 1, OxVector(0, 0, 0.25), 2.0625, 2.0625, 2);
  // This link has a mesh, but one without points, so `bounds` must not be called on it.
  EXPECT_EQ(meshOf(link0)->points().size(), 0u);
  EXPECT_EQ(link0.jointActuator().lowerLimit(), -0.06);
  EXPECT_EQ(link0.jointActuator().upperLimit(), 0.06);
  EXPECT_EQ(three.linkByIndex(1)->jointActuator().lowerLimit(), -0.2);
  EXPECT_EQ(three.linkByIndex(1)->jointActuator().upperLimit(), 0.2);
  EXPECT_EQ(meshOf(three)->points().size(), 32u);

  // `three` was a copy, but this is a reference: all checks on `five` have to come before
  // testManipulator6 is called.
  OxIndividualManipulator const& five = builder.testManipulator5();
  EXPECT_EQ(five.label(), "sliding-object");
  ASSERT_EQ(labelsOf(five), (std::vector<std::string>{"link-0"}));
  auto const* slide =
      dynamic_cast<OxDenavitHartenberg const*>(five.linkByIndex(0)->linkKinematicsContainer().topElement());
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->jointType(), 1u);
  ASSERT_NE(meshOf(*five.linkByIndex(0)), nullptr);
  EXPECT_EQ(meshOf(*five.linkByIndex(0))->surfKeyPolyVecPairVector()[0].first().value(), "base");

  OxIndividualManipulator const& six = builder.testManipulator6();
  auto const* screw =
      dynamic_cast<OxScrewTypeLink const*>(six.linkByIndex(1)->linkKinematicsContainer().topElement());
  ASSERT_NE(screw, nullptr);
  EXPECT_EQ(screw->pitch(), 5.0);
  OxPolyPhysicalExtent const* box = meshOf(*six.linkByIndex(1));
  ASSERT_NE(box, nullptr);
  OxVector low, high;
  bounds(box->points(), low, high);
  // Only the size of the box is checked, as the difference of its corners; where it sits in the
  // link's frame is left open.
  EXPECT_TRUE((high - low).approxEq(OxVector(0.65, 0.65, 0.2), 1e-12));
  EXPECT_EQ(box->surfKeyPolyVecPairVector()[0].first().value(), "base");
  EXPECT_EQ(meshOf(builder.testManipulator4())->points().size(), 24u);
}

TEST(OxTestManipulatorSamples, PatternTrees) {
  Builder builder;
  OxIndividualManipulator const seven = builder.testManipulator7();
  std::vector<std::string> expected;
  // The first tree is 10 and 9, then link-9's two branches 4 to 1 and 8 to 5. The second is 21, 20
  // and 19, then link-19's branches 14 to 11 and 18 to 15.
  for (unsigned int n : {10, 9, 4, 3, 2, 1, 8, 7, 6, 5}) expected.push_back("link-" + std::to_string(n));
  for (unsigned int n : {21, 20, 19, 14, 13, 12, 11, 18, 17, 16, 15})
    expected.push_back("link-" + std::to_string(n));
  EXPECT_EQ(labelsOf(seven), expected);
  EXPECT_FALSE(seven.isFixedBase());
  EXPECT_EQ(seven.jointDof(), 21u);
  // One degree of freedom for each of the 21 joints, plus six for the base, which is not fixed.
  EXPECT_EQ(seven.totalDof(), 27u);
  EXPECT_EQ(seven.linkByIdentifier("link-9")->childLinks().size(), 2u);
  EXPECT_EQ(seven.linkByIdentifier("link-19")->childLinks().size(), 2u);
  expectMass(seven, 1, OxVector(0, 0.25, 0), 0.10474976, 0.00119952, 0.10474976);
  for (std::uint32_t i = 0; OxManipulatorLink const* link = seven.linkByIndex(i); ++i)
    EXPECT_FALSE(endsInCapsule(*link)) << link->label();

  OxIndividualManipulator const high = builder.highDofSerialManipulator();
  ASSERT_EQ(labelsOf(high).size(), 13u);
  for (std::uint32_t i = 0; i < 13; ++i) {
    OxManipulatorLink const& link = *high.linkByIndex(i);
    EXPECT_EQ(link.label(), "link-" + std::to_string(i));
    EXPECT_EQ(link.jointActuator().lowerLimit(), -thePi);
    EXPECT_EQ(link.jointActuator().upperLimit(), thePi);
    EXPECT_EQ(link.jointActuator().gearRatio(), 30.0);
    // A plain chain: link 12 is the end and the others have one child. The index equals the number
    // in the label because depth-first order has no branches to follow.
    EXPECT_EQ(link.childLinks().size(), i < 12 ? 1u : 0u);
  }
  // 27 points is the count of the link 6 mesh, the body with the pointed tip.
  EXPECT_EQ(meshOf(*high.linkByIndex(12))->points().size(), 27u);
  EXPECT_TRUE(endsInCapsule(high));
  for (std::uint32_t i = 0; i < 13; ++i) EXPECT_TRUE(endsInCapsule(*high.linkByIndex(i)));

  OxIndividualManipulator const fork = builder.simpleBifurcatingManipulator();
  EXPECT_EQ(labelsOf(fork),
            (std::vector<std::string>{"link-0", "link-1", "link-2", "link-3", "link-4", "link-5"}));
  ASSERT_EQ(fork.linkByIdentifier("link-3")->childLinks().size(), 2u);
  EXPECT_EQ(fork.linkByIdentifier("link-3")->childLinks()[1].label(), "link-5");
  // `seven`, `high` and `fork` are copies, so the three can be examined together after the builder
  // has moved on.
  for (OxIndividualManipulator const* m : {&seven, &high, &fork})
    for (std::string const& label : labelsOf(*m)) EXPECT_NE(label, "link1-type");
}

TEST(OxTestManipulatorSamples, WalkingRobot) {
  Builder builder;
  OxIndividualManipulator const robot = builder.planar5LinkWalkingRobot();
  EXPECT_EQ(robot.label(), "walkingRobot");
  EXPECT_EQ(labelsOf(robot), (std::vector<std::string>{"constraint0", "constraint1", "torso", "rightThigh",
                                                       "rightShin", "leftThigh", "leftShin"}));
  ASSERT_EQ(robot.linkByIdentifier("torso")->childLinks().size(), 2u);
  EXPECT_EQ(robot.linkByIdentifier("torso")->childLinks()[0].label(), "rightThigh");
  OxManipulatorLink const& torso = *robot.linkByIdentifier("torso");
  // The centre is at -14.34 / 50 = -0.2868 on x. Of jyy, 50 * 0.2868^2 = 4.112712 comes from that
  // offset and 1.5 is the moment about the centre, together 5.612712. Thighs and shins follow the
  // same pattern, e.g. 1.0773048 / 5.676 = 0.1898 for a thigh.
  expectMass(torso, 50, OxVector(-14.34, 0, 0), 0.001, 5.612712, 5.612712);
  for (char const* thigh : {"rightThigh", "leftThigh"})
    expectMass(*robot.linkByIdentifier(thigh), 5.676, OxVector(1.0773048, 0, 0), 0.001, 0.30039245104,
               0.30039245104);
  for (char const* shin : {"rightShin", "leftShin"})
    expectMass(*robot.linkByIdentifier(shin), 6.8952, OxVector(1.64381568, 0, 0), 0.001, 0.545385658112,
               0.545385658112);
  // The two links before the torso have no mass and no shape; they add only their joints, each
  // with a range of 10 to either side.
  for (char const* constraint : {"constraint0", "constraint1"}) {
    OxManipulatorLink const& link = *robot.linkByIdentifier(constraint);
    EXPECT_EQ(link.massProperties().mass().value(), 0.0);
    EXPECT_EQ(link.jointActuator().lowerLimit(), -10.0);
    EXPECT_EQ(link.jointActuator().upperLimit(), 10.0);
    EXPECT_EQ(link.shapeContainer().topElement(), nullptr);
  }
  EXPECT_EQ(torso.jointActuator().lowerLimit(), -2 * thePi);
  EXPECT_EQ(robot.linkByIdentifier("leftShin")->jointActuator().upperLimit(), 2 * thePi);
  auto const* capsule = dynamic_cast<OxCapsule const*>(torso.shapeContainer().topElement());
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->radius(), 0.05);
  EXPECT_EQ(capsule->lineSegment().endpoint1(), OxVector(-0.8, 0, 0));
  auto const* dh = dynamic_cast<OxDenavitHartenberg const*>(
      robot.linkByIdentifier("leftThigh")->linkKinematicsContainer().topElement());
  ASSERT_NE(dh, nullptr);
  EXPECT_EQ(dh->dhType(), 2u);
  EXPECT_EQ(dh->dhD(), -0.1);
  // The self-collision map covers every link and the base; it pairs none.
  Ox::PrintCapture capture;
  // Seven links, each tested against the base and against all seven, itself included: 7 * 8 = 56
  // queries.
  for (unsigned int a = 0; a < 7; ++a) {
    EXPECT_FALSE(robot.canCollide(a, robot.linkIndex())) << a;
    for (unsigned int b = 0; b < 7; ++b) EXPECT_FALSE(robot.canCollide(a, b)) << a << ", " << b;
  }
  // The answers must also come without any printed message. Otherwise a false given together with
  // a complaint would look like an ordinary "no collision".
  EXPECT_EQ(capture.text(), "");
}

TEST(OxTestManipulatorSamples, QuadrilateralJointsStartClean) {
  Builder builder;
  OxIndividualManipulator const fixed = builder.testManipulatorWithQuadrilateralJoint();
  EXPECT_EQ(fixed.label(), "base-link");
  EXPECT_EQ(labelsOf(fixed), (std::vector<std::string>{"link0"}));
  EXPECT_EQ(fixed.jointDof(), 1u);
  auto const* joint = dynamic_cast<OxQuadrilateralTypeLink const*>(
      fixed.linkByIndex(0)->linkKinematicsContainer().topElement());
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->jointType(), 0u);
  ASSERT_EQ(fixed.generalBoundObjects().size(), 2u);
  // The cast is made on the element's address, so a wrong type gives null and a failed check; a
  // cast to a reference would throw. The order of the two objects is part of what is checked.
  EXPECT_NE(dynamic_cast<OxQuadrilateralFixedSliderJointCBObject const*>(&fixed.generalBoundObjects()[0]),
            nullptr);
  EXPECT_NE(dynamic_cast<OxQuadrilateralFixedSliderJointOAObject const*>(&fixed.generalBoundObjects()[1]),
            nullptr);
  EXPECT_FALSE(canCollide(fixed, "base-link", "link0"));
  EXPECT_EQ(fixed.linkByIndex(0)->jointActuator().lowerLimit(), -0.5);
  EXPECT_EQ(fixed.linkByIndex(0)->jointActuator().upperLimit(), 0.3);
  auto const* base = dynamic_cast<OxCylinder const*>(fixed.shapeContainer().topElement());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->radius(), 0.5);

  // Repeated calls, and calls after another sample, give the same sample:
  // never a second "link0".
  builder.testManipulator2();
  EXPECT_TRUE(builder.testManipulatorWithQuadrilateralJoint() == fixed);
  // Built twice in a row: the second call starts from a manipulator that already holds this very
  // sample, and must still end with one link and two bound objects.
  OxIndividualManipulator const pivoted = builder.testManipulatorWithQuadrilateralJoint2();
  EXPECT_TRUE(builder.testManipulatorWithQuadrilateralJoint2() == pivoted);
  EXPECT_EQ(labelsOf(pivoted), (std::vector<std::string>{"link0"}));
  ASSERT_EQ(pivoted.generalBoundObjects().size(), 2u);
  EXPECT_NE(dynamic_cast<OxQuadrilateralPivotedSliderJointCObject const*>(&pivoted.generalBoundObjects()[0]),
            nullptr);
  EXPECT_EQ(pivoted.linkByIndex(0)->jointActuator().lowerLimit(), 0.0);
  EXPECT_EQ(pivoted.linkByIndex(0)->jointActuator().upperLimit(), 0.5);
}

TEST(OxTestManipulatorSamples, EverySampleRoundTripsThroughXml) {
  struct Case {
    char const* name;
    // The lambdas below spell out the reference return type. Without it they would return a copy,
    // and the reference handed on by std::function would refer to a destroyed temporary.
    std::function<OxIndividualManipulator const&(Builder&)> build;
  };
  std::vector<Case> const cases = {
      {"testManipulator(false)",
       [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator(false); }},
      {"testManipulator(true)",
       [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator(true); }},
      {"testManipulatorForDeformation",
       [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulatorForDeformation(true); }},
      {"testManipulator2", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator2(); }},
      {"testManipulator3", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator3(); }},
      {"testManipulator4", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator4(); }},
      {"testManipulator5", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator5(); }},
      {"testManipulator6", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator6(); }},
      {"testManipulator7", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator7(); }},
      {"testManipulator8", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator8(); }},
      {"testManipulator9", [](Builder& b) -> OxIndividualManipulator const& { return b.testManipulator9(); }},
      {"highDof", [](Builder& b) -> OxIndividualManipulator const& { return b.highDofSerialManipulator(); }},
      {"bifurcating",
       [](Builder& b) -> OxIndividualManipulator const& { return b.simpleBifurcatingManipulator(); }},
      {"walking", [](Builder& b) -> OxIndividualManipulator const& { return b.planar5LinkWalkingRobot(); }},
      {"quadrilateral",
       [](Builder& b) -> OxIndividualManipulator const& {
         return b.testManipulatorWithQuadrilateralJoint();
       }},
      {"quadrilateral2",
       [](Builder& b) -> OxIndividualManipulator const& {
         return b.testManipulatorWithQuadrilateralJoint2();
       }},
      {"sphere", [](Builder& b) -> OxIndividualManipulator const& { return b.testSphere(0.5, false); }},
      {"sphere mesh", [](Builder& b) -> OxIndividualManipulator const& { return b.testSphere(0.5, true); }},
      {"capsule",
       [](Builder& b) -> OxIndividualManipulator const& { return b.testCapsule(1.0, 0.25, false); }},
      {"capsule mesh",
       [](Builder& b) -> OxIndividualManipulator const& { return b.testCapsule(1.0, 0.25, true); }},
      {"deformable", [](Builder& b) -> OxIndividualManipulator const& { return b.testDeformableSphere(); }},
      {"tool",
       [](Builder& b) -> OxIndividualManipulator const& {
         return b.testSphereCanDeformOrDeformable(0.05, true, false, "tool");
       }},
  };
  // One builder serves all cases in turn, so leftovers from an earlier sample would show up in a
  // later one.
  Builder builder;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy is needed because the loop's last step builds the same sample again into the
    // manipulator that build refers to; a reference would be compared with itself.
    OxIndividualManipulator const sample = c.build(builder);
    std::string text;
    // A failed ASSERT ends the whole test, so the cases after it do not run; the trace names the
    // case that stopped it.
    ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxIndividualManipulatorToken));
    OxIndividualManipulator back;
    ASSERT_TRUE(back.readFromBuffer(text));
    // The walker's massless constraint links come back massless too.
    EXPECT_TRUE(back == sample);
    // Building again after other samples gives the same sample.
    EXPECT_TRUE(c.build(builder) == sample);
  }
}

}  // namespace
