// The tetrahedron primitive: its worked cases, containment before distance,
// outward planes and mesh for either vertex order, element and pair queries
// against brute-force sampling and against GJK on seeded random inputs,
// fitting, placement and messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"
#include "xml/oxXmlVectorType.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

using oxtest::PairArgs;

// Shared by the whole suite, so the tests that edit a tetrahedron work on a copy. Its vertices are
// the origin and the three unit axis points, which gives the worked distances below closed forms.
OxTetrahedron const unit = OxTetrahedron::testObject();
// The same vertices with v1 and v2 swapped: the other handedness.
OxTetrahedron const swapped(OxVector(0, 0, 0), OxVector(0, 1, 0), OxVector(1, 0, 0), OxVector(0, 0, 1));

// The translation falls in a cube of half width spread. C++ leaves the order in which the
// arguments are evaluated open, so a seed fixes the placements for one compiler, and the checks
// have to hold for whatever is drawn.
Csx randomPlacement(std::mt19937& gen, double spread) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  return Csx(OxVector(u(gen), u(gen), u(gen)) * spread, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
}

// Vertices are drawn from the cube of half width 1 with no regard to order, so both handednesses
// turn up, and thin solids as well as fat ones.
OxTetrahedron randomTetrahedron(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto p = [&] { return OxVector(u(gen), u(gen), u(gen)); };
  return OxTetrahedron(p(), p(), p(), p());
}

// Points filling the solid: random barycentric combinations, with the
// vertices, edges and faces sampled too.
std::vector<OxVector> sampleSolid(OxTetrahedron const& t, std::mt19937& gen, int count) {
  // Exponential weights divided by their sum are spread evenly over the simplex; plain uniform
  // weights would crowd the samples towards the centroid.
  std::exponential_distribution<double> e(1.0);
  std::uniform_int_distribution<int> pick(0, 3);
  OxVector const v[4] = {t.v0(), t.v1(), t.v2(), t.v3()};
  // The vertices go in first, so a point nearest to a corner is measured exactly and not by a
  // random neighbour.
  std::vector<OxVector> pts(v, v + 4);
  for (int i = 0; i < count; ++i) {
    double w[4] = {e(gen), e(gen), e(gen), e(gen)};
    // A zero weight puts the sample on the face opposite that vertex. Weights 1, 1, 2, 0 sum to 4
    // and give v0/4 + v1/4 + v2/2, which lies in the face without v3.
    if (i % 3 == 0) w[pick(gen)] = 0.0;  // on a face
    double const sum = w[0] + w[1] + w[2] + w[3];
    OxVector p;
    for (int k = 0; k < 4; ++k) p += v[k] * (w[k] / sum);
    pts.push_back(p);
  }
  return pts;
}

// Barycentric containment with a margin: +1 clearly inside, -1 clearly
// outside, 0 too near the boundary to call.
int barycentricSide(OxTetrahedron const& t, OxVector const& p) {
  // Solves p - v0 = b1 edge1 + b2 edge2 + b3 edge3 by Cramer's rule, independently of the face
  // planes the tetrahedron itself works with.
  OxVector const d = p - t.v0();
  // Six times the signed volume. Its sign changes with the vertex order, but so do the numerators
  // below, so the ratios hold for either handedness.
  double const det = t.edge1().dot(t.edge2().cross(t.edge3()));
  double const b1 = d.dot(t.edge2().cross(t.edge3())) / det;
  double const b2 = t.edge1().dot(d.cross(t.edge3())) / det;
  double const b3 = t.edge1().dot(t.edge2().cross(d)) / det;
  // The fourth coordinate, 1 - b1 - b2 - b3, belongs to v0. The smallest of the four decides: for
  // the unit tetrahedron (0.5, 0.5, 0.5) gives 0.5 three times and then -0.5, hence outside.
  double const m = std::min(std::min(b1, b2), std::min(b3, 1.0 - b1 - b2 - b3));
  // The margin is in barycentric units, not in length. Within it rounding could tip the answer
  // either way, so callers skip a 0.
  return m > 1e-9 ? 1 : (m < -1e-9 ? -1 : 0);
}

// Each sample belongs to the solid, so the result can overestimate the true distance but not fall
// below it, apart from rounding. With no samples it stays 1e300.
double minDistance(std::vector<OxVector> const& samples, OxVector const& p) {
  double best = 1e300;
  for (OxVector const& q : samples) best = std::min(best, (q - p).mag());
  return best;
}

// In a convex solid the centroid lies behind every face, so a normal is outward when its dot
// product with this vector is positive. The vertex order plays no part.
OxVector outwardOf(OxTetrahedron const& t, OxVector const& facetPoint) {
  OxVector const centroid = (t.v0() + t.v1() + t.v2() + t.v3()) * 0.25;
  return facetPoint - centroid;
}

}  // namespace

TEST(OxTetrahedron, DefaultsVerticesAndEditing) {
  OxTetrahedron const def;
  for (OxVector const& v : {def.v0(), def.v1(), def.v2(), def.v3()}) EXPECT_EQ(v, OxVector());
  // The same number stands for the tetrahedron in the messages and container checks further down.
  EXPECT_EQ(def.type(), 6u);
  EXPECT_TRUE(def.isConvex());
  EXPECT_DOUBLE_EQ(unit.volume(), 1.0 / 6.0);
  // Swapping two vertices negates the triple product of the edges, yet the volume has to stay
  // positive.
  EXPECT_DOUBLE_EQ(swapped.volume(), 1.0 / 6.0);

  OxTetrahedron moved = unit;
  // The edges run from v0, so moving v0 alone means all three edges change while the other
  // vertices stay: edge3 becomes (0, 0, 1) - (0, 0, -1) = (0, 0, 2).
  moved.setV0(OxVector(0, 0, -1));
  EXPECT_EQ(moved.v1(), OxVector(1, 0, 0));
  EXPECT_EQ(moved.v2(), OxVector(0, 1, 0));
  EXPECT_EQ(moved.v3(), OxVector(0, 0, 1));
  EXPECT_EQ(moved.edge1(), OxVector(1, 0, 1));
  EXPECT_EQ(moved.edge2(), OxVector(0, 1, 1));
  EXPECT_EQ(moved.edge3(), OxVector(0, 0, 2));
  // The opposite case: an edit of v2 leaves v0 and the remaining vertices where they were.
  moved.setV2(OxVector(0, 3, 0));
  EXPECT_EQ(moved.v2(), OxVector(0, 3, 0));
  EXPECT_EQ(moved.v1(), OxVector(1, 0, 0));

  OxTetrahedron scaled = unit;
  scaled.scaleBy(2.0);
  EXPECT_EQ(scaled.v0(), OxVector(0, 0, 0));
  EXPECT_EQ(scaled.v1(), OxVector(2, 0, 0));
  EXPECT_EQ(scaled.v2(), OxVector(0, 2, 0));
  EXPECT_EQ(scaled.v3(), OxVector(0, 0, 2));

  // Placement: v0 as a point, the edges rotated, attributes kept.
  Csx const xf(OxVector(1, 2, 3), OxOrientation(0.9, 0.1, -0.3, 0.2));
  // Translation may enter once, through v0. If the edges were translated as well, v1 and v3 would
  // miss their placed positions by (1, 2, 3).
  OxTetrahedron const placed = xf * unit;
  EXPECT_TRUE(placed.v3().approxEq(xf * unit.v3(), 1e-12));
  EXPECT_TRUE(placed.v1().approxEq(xf * unit.v1(), 1e-12));
  EXPECT_EQ(placed.surfaceProperty(), "testSurface");
  OxTetrahedron inPlace = unit;
  // The in-place form has to give exactly what the product gives, hence == and no tolerance.
  inPlace.transformBy(xf);
  EXPECT_TRUE(inPlace == placed);
}

// Outward normals for either handedness; the list keeps a longer length.
TEST(OxTetrahedron, PlanesPointOutwardForEitherVertexOrder) {
  double const s = 1.0 / std::sqrt(3.0);
  // The faces come in the order of the vertex they leave out: v3, v2, v1 and finally v0, the
  // slanted face x + y + z = 1.
  OxVector const expected[4] = {OxVector(0, 0, -1), OxVector(0, -1, 0), OxVector(-1, 0, 0),
                                OxVector(s, s, s)};
  OxXmlVectorType<OxPlane> planes;
  // An empty list grows to the four faces.
  unit.planes(planes);
  ASSERT_EQ(planes.size(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(planes[i].normal().approxEq(expected[i], 1e-15));
    // The first three faces share v0 and take it as base point. The slanted face does not contain
    // v0, so its base point is v1.
    EXPECT_EQ(planes[i].basePoint(), i == 3 ? OxVector(1, 0, 0) : OxVector(0, 0, 0));
  }
  // Two entries more than there are faces: the first four are overwritten, the length stays 6 and
  // the tail keeps its default planes.
  OxXmlVectorType<OxPlane> six(6);
  swapped.planes(six);
  EXPECT_EQ(six.size(), 6u);
  OxVector const centroid(0.25, 0.25, 0.25);
  // Both vertex orders have this centroid. Signed distances behind an outward plane are negative,
  // for example (0.75 - 1) / sqrt(3), about -0.144, for the slanted face.
  for (unsigned i = 0; i < 4; ++i) EXPECT_LT(six[i].distanceTo(centroid), 0.0) << i;
  EXPECT_EQ(six[4].normal(), OxPlane().normal());
}

// The winding of the corners and the stored facet planes are checked separately, since one could
// be turned outward without the other.
TEST(OxTetrahedron, MeshFacesOutwardForEitherVertexOrder) {
  for (OxTetrahedron const* t : {&unit, &swapped}) {
    OxPolyPhysicalExtent const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(t->physicalExtent());
    ASSERT_NE(mesh, nullptr);
    // A second call on an unchanged tetrahedron returns the same mesh object and does not build
    // another.
    EXPECT_EQ(t->physicalExtent(), mesh);
    EXPECT_TRUE(mesh->isConvex());
    ASSERT_EQ(mesh->points().size(), 4u);
    ASSERT_EQ(mesh->totalNumberOfFacets(), 4u);
    ASSERT_EQ(mesh->numberOfGroups(), 1u);
    EXPECT_EQ(mesh->getGroupSurfaceKey(0), t->surfaceProperty());
    for (unsigned f = 0; f < 4; ++f) {
      SCOPED_TRACE(f);
      OxPolygon const& polygon = mesh->getPolygon(0, f);
      OxVector const a = mesh->points()[polygon.pointIndex(0)];
      OxVector const b = mesh->points()[polygon.pointIndex(1)];
      OxVector const c = mesh->points()[polygon.pointIndex(2)];
      // The mean of the three corners is a point of the facet, which is all outwardOf needs.
      OxVector const out = outwardOf(*t, (a + b + c) * (1.0 / 3.0));
      // The normal that follows from the corner order, by the right-hand rule.
      EXPECT_GT((b - a).cross(c - a).dot(out), 0.0);
      EXPECT_GT(mesh->getFacetPlane(0, f).normal().dot(out), 0.0);
    }
    for (unsigned i = 0; i < mesh->normals().size(); ++i) EXPECT_NEAR(mesh->normals()[i].mag(), 1.0, 1e-15);
  }
  // A changed tetrahedron is not measured by its old mesh.
  OxTetrahedron grown = unit;
  // Called for its effect: the mesh must exist before the edit, or there would be no old mesh to
  // be caught using.
  grown.physicalExtent();
  grown.setV3(OxVector(0, 0, 5));
  EXPECT_EQ(grown.physicalExtent()->points()[3], OxVector(0, 0, 5));
  // The support point is asked for after the edit too, since an answer taken from the old vertices
  // would be (0, 0, 1).
  EXPECT_EQ(grown.supportPoint(OxVector(0, 0, 1)), OxVector(0, 0, 5));

  OxTetrahedron bounding(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1));
  // The level is set before the mesh is first asked for. At level 1 the facet group carries the
  // key "Bounding" in place of the surface property.
  bounding.setBVHLevel(1);
  OxPolyPhysicalExtent const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(bounding.physicalExtent());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getGroupSurfaceKey(0), "Bounding");
}

// The worked cases; a point or segment inside is in contact.
TEST(OxTetrahedron, PointAndSegmentCases) {
  // The three outside points meet different features. (0.5, 0.5, 0.5) is (1.5 - 1) / sqrt(3) =
  // sqrt(3) / 6 from the slanted face, (1, 1, 1) is 2 / sqrt(3) from it, and (-1, -1, -1) is
  // nearest to the vertex at the origin.
  struct PointCase {
    OxVector p;
    bool inside;
    double distance;
  } const points[] = {
      {OxVector(0.1, 0.1, 0.1), true, 0.0},
      {OxVector(0, 0, 0), true, 0.0},
      {OxVector(0.5, 0.5, 0), true, 0.0},
      {OxVector(0.5, 0.5, 0.5), false, std::sqrt(3.0) / 6.0},
      {OxVector(1, 1, 1), false, 2.0 / std::sqrt(3.0)},
      {OxVector(-1, -1, -1), false, std::sqrt(3.0)},
  };
  for (auto const& c : points)
    for (OxTetrahedron const* t : {&unit, &swapped}) {
      SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
      EXPECT_EQ(t->checkIntersect(c.p), c.inside);
      EXPECT_NEAR(t->distanceTo(c.p), c.distance, 1e-12);
    }
  std::vector<OxVector> none;
  // No points means none inside. For a longer list one inside point is enough, as the next line
  // shows with its first point far out.
  EXPECT_FALSE(unit.isInside(none));
  EXPECT_TRUE(unit.isInside({OxVector(3, 3, 3), OxVector(0.2, 0.2, 0.2)}));

  // This segment meets no face, so contact has to come from testing its ends for containment.
  OxLineSegment const inner(OxVector(0.1, 0.1, 0.1), OxVector(0.2, 0.2, 0.2));
  EXPECT_TRUE(unit.checkIntersect(inner));
  EXPECT_EQ(unit.distanceTo(inner), 0.0);
  OxLineSegment const outward(OxVector(0.1, 0.1, 0.1), OxVector(3, 3, 3));
  EXPECT_TRUE(unit.checkIntersect(outward));
  // Parallel to y at x = 2, so its end (2, 0, 0) is nearest to v1 at (1, 0, 0), a distance of 1.
  OxLineSegment const away(OxVector(2, 0, 0), OxVector(2, 1, 0));
  EXPECT_FALSE(unit.checkIntersect(away));
  EXPECT_NEAR(unit.distanceTo(away), 1.0, 1e-12);

  // Enters through the base at z = 0, 1 from its start, and leaves through the slanted face at z =
  // 0.6, 1.6 from its start. The event must report the entry.
  OxLineSegment const through(OxVector(0.2, 0.2, -1), OxVector(0.2, 0.2, 1));
  OxShapePointEvent event;
  unit.intersectLineSegment(through, event);
  EXPECT_TRUE(event.isImpacted());
  EXPECT_NEAR(event.distance(), 1.0, 1e-12);
  // The event is input as well as output: a hit already recorded at 0.5 is nearer than the one at
  // 1.0 and has to survive the call.
  OxShapePointEvent nearer;
  nearer.setIsImpacted(true);
  nearer.setDistance(0.5);
  unit.intersectLineSegment(through, nearer);
  EXPECT_EQ(nearer.distance(), 0.5);
  OxShapePointEvent missed;
  unit.intersectLineSegment(away, missed);
  EXPECT_FALSE(missed.isImpacted());
}

TEST(OxTetrahedron, TrianglesRectanglesAndPlanes) {
  // Wholly inside and touching no face, so a test of the triangle against the four faces alone
  // would miss it.
  OxGeomTriangle const inside(OxVector(0.1, 0.1, 0.1), OxVector(0.2, 0.1, 0.1), OxVector(0.1, 0.2, 0.1));
  EXPECT_EQ(unit.checkIntersect(inside), 1.0);
  EXPECT_EQ(unit.distanceTo(inside), 0.0);
  // Crossing with every corner outside.
  OxGeomTriangle const crossing(OxVector(-1, 0.2, 0.2), OxVector(2, 0.2, 0.2), OxVector(-1, 0.3, 0.2));
  EXPECT_EQ(unit.checkIntersect(crossing), 1.0);
  // The corner (0, 0, 2) stands directly above v3 at (0, 0, 1), which gives the distance of 1.
  OxGeomTriangle const apart(OxVector(0, 0, 2), OxVector(1, 0, 2), OxVector(0, 1, 2));
  EXPECT_EQ(unit.checkIntersect(apart), 0.0);
  EXPECT_NEAR(unit.distanceTo(apart), 1.0, 1e-12);

  // Spans x and y from -1 to 2, so the whole base lies above it and the distance is the gap of 0.5
  // in z.
  OxRectangle below;
  below.setOrigin(OxVector(-1, -1, -0.5));
  below.setEdge0(OxVector(3, 0, 0));
  below.setEdge1(OxVector(0, 3, 0));
  EXPECT_EQ(unit.checkIntersect(below), 0.0);
  EXPECT_NEAR(unit.distanceTo(below), 0.5, 1e-12);
  OxRectangle cutting = below;
  // The edges are relative to the origin, so this lifts the rectangle as a whole to z = 0.25,
  // between the base and v3.
  cutting.setOrigin(OxVector(-1, -1, 0.25));
  EXPECT_EQ(unit.checkIntersect(cutting), 1.0);
  EXPECT_EQ(unit.distanceTo(cutting), 0.0);

  OxPlane const under(OxVector(0, 0, -0.5), OxVector(0, 0, 1));
  EXPECT_FALSE(unit.checkIntersect(under));
  EXPECT_NEAR(unit.distanceTo(under), 0.5, 1e-12);
  // The base vertices lie below z = 0.5 and v3 above it. Vertices on both sides mean contact.
  OxPlane const over(OxVector(0, 0, 0.5), OxVector(0, 0, 1));
  EXPECT_TRUE(unit.checkIntersect(over));
  EXPECT_EQ(unit.distanceTo(over), 0.0);
}

// Point and segment distances and containment of random tetrahedra of both
// handednesses against solid sampling and barycentric coordinates.
TEST(OxTetrahedron, ElementQueriesAgreeWithSampling) {
  std::mt19937 gen(23);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  for (int trial = 0; trial < 12; ++trial) {
    OxTetrahedron const t = randomTetrahedron(gen);
    SCOPED_TRACE(trial);
    std::vector<OxVector> const solid = sampleSolid(t, gen, 6000);
    // Bounds the error of the sampling, not of the tetrahedron: how far the nearest of some 6000
    // samples may be from the true nearest point.
    double const spacing = 0.1;
    for (int k = 0; k < 30; ++k) {
      OxVector const p(u(gen), u(gen), u(gen));
      int const side = barycentricSide(t, p);
      // Points too near the boundary get no containment check, but their distances are still
      // compared.
      if (side != 0) {
        EXPECT_EQ(t.checkIntersect(p), side > 0);
      }
      double const d = t.distanceTo(p);
      double const sampled = minDistance(solid, p);
      EXPECT_GE(d, 0.0);
      // One-sided on purpose: the samples lie in the solid, so the true distance cannot exceed
      // theirs beyond rounding. The next check allows the sampled value to be too large by the
      // spacing.
      EXPECT_LE(d, sampled + 1e-12);
      EXPECT_GE(d, sampled - spacing);
      if (side > 0) {
        EXPECT_EQ(d, 0.0);
      }

      OxLineSegment const s(p, OxVector(u(gen), u(gen), u(gen)));
      double segSampled = 1e300;
      // Both ends are included. The ends are at most 3 sqrt(3), about 5.2, apart, so the steps are
      // at most 0.13 and no point of the segment is further than 0.065 from a sampled one.
      for (int j = 0; j <= 40; ++j) {
        OxVector q;
        s.computePointOnLineSegment(j / 40.0, q);
        segSampled = std::min(segSampled, minDistance(solid, q));
      }
      double const ds = t.distanceTo(s);
      EXPECT_LE(ds, segSampled + 1e-12);
      EXPECT_GE(ds, segSampled - spacing);
      // Contact and a distance of exactly 0 must coincide, so the two queries cannot disagree near
      // the surface.
      EXPECT_EQ(t.checkIntersect(s), ds == 0.0);
    }
  }
}

// The closed forms against GJK on the two solids' support points, under
// random placements: spheres and capsules inside, crossing and apart, and
// tetrahedra.
TEST(OxTetrahedron, PairQueriesAgreeWithGjk) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> r(0.02, 0.6);
  PairArgs args;
  OxGJK gjk;
  // Tallied so that the run can show at the end that it exercised both outcomes.
  int contacts = 0, separated = 0;
  for (int trial = 0; trial < 150; ++trial) {
    OxTetrahedron const t = randomTetrahedron(gen);
    Csx const xf = randomPlacement(gen, 1.2);
    OxSphere const sphere(OxVector(0.1, -0.2, 0.3), r(gen), 3);
    OxCapsule const capsule(OxLineSegment(OxVector(-0.3, 0.1, 0), OxVector(0.2, 0.3, -0.2)), r(gen));
    OxTetrahedron const other = randomTetrahedron(gen);
    // The casts give the list one element type; the three addresses have different types of their
    // own.
    for (OxShape const* o : {static_cast<OxShape const*>(&sphere), static_cast<OxShape const*>(&capsule),
                             static_cast<OxShape const*>(&other)}) {
      SCOPED_TRACE(testing::Message() << trial << " type " << o->type());
      OxVector wa, wb;
      double reference = 0.0;
      // The transformations place t at the identity and the other shape by xf, the same relative
      // placement the closed forms get below. wa and wb are required outputs that go unused.
      gjk.distance(t, *o, Csx::identity(), xf, false, wa, wb, reference, nullptr);
      double const d = t.distanceTo(*o, xf, args.descriptor, args.state());
      bool const hit = t.checkIntersect(*o, xf, args.descriptor, args.state(), nullptr);
      // GJK's estimate approaches from above, slowest on the curved
      // shapes.
      EXPECT_NEAR(d, reference, 2e-6 * (1.0 + reference));
      // Tighter than the tolerance above, and in one direction: an estimate that comes down from
      // above cannot end below the exact distance.
      EXPECT_LE(d, reference + 1e-12);
      // A reference between 0 and 1e-6 may be a contact that GJK has not quite reached, so neither
      // answer is demanded there.
      if (reference > 1e-6) {
        EXPECT_FALSE(hit);
      }
      if (reference == 0.0) {
        EXPECT_TRUE(hit);
      }
      EXPECT_EQ(hit, d == 0.0);
      (hit ? contacts : separated)++;
    }
  }
  // Of the 450 pairs more than 50 must fall on each side, or the comparison would say little about
  // one of them.
  EXPECT_GT(contacts, 50);
  EXPECT_GT(separated, 50);
}

// Contact of shapes wholly inside, which touch no face.
TEST(OxTetrahedron, ShapesWhollyInsideAreInContact) {
  PairArgs args;
  // The nearest faces are the coordinate planes, 0.2 from the centre, so 0.15 remains free around
  // the ball.
  OxSphere const ball(OxVector(0.2, 0.2, 0.2), 0.05, 3);
  EXPECT_TRUE(unit.checkIntersect(ball, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(unit.distanceTo(ball, Csx::identity(), args.descriptor, args.state()), 0.0);
  OxCapsule const rod(OxLineSegment(OxVector(0.1, 0.1, 0.1), OxVector(0.2, 0.2, 0.1)), 0.02);
  EXPECT_TRUE(unit.checkIntersect(rod, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(unit.distanceTo(rod, Csx::identity(), args.descriptor, args.state()), 0.0);
  OxTetrahedron const small(OxVector(0.1, 0.1, 0.1), OxVector(0.2, 0.1, 0.1), OxVector(0.1, 0.2, 0.1),
                            OxVector(0.1, 0.1, 0.2));
  EXPECT_TRUE(unit.checkIntersect(small, Csx::identity(), args.descriptor, args.state(), nullptr));
  // Asked both ways round, because the containing solid is the caller in one call and the argument
  // in the other.
  EXPECT_TRUE(small.checkIntersect(unit, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(unit.distanceTo(small, Csx::identity(), args.descriptor, args.state()), 0.0);

  // A convex solid of the ellipsoid's type, met through GJK.
  oxtest::TestBall inner(OxVector(0.2, 0.2, 0.2), 0.05);
  inner.setType(OxShape::OxEllipsoidType);
  EXPECT_TRUE(unit.checkIntersect(inner, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(unit.distanceTo(inner, Csx::identity(), args.descriptor, args.state()), 0.0);
  // Reaches down to x = 1.5, 0.5 from v1. The tolerance is wider than for the closed forms because
  // GJK iterates.
  oxtest::TestBall outer(OxVector(2, 0, 0), 0.5);
  outer.setType(OxShape::OxEllipsoidType);
  EXPECT_FALSE(unit.checkIntersect(outer, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_NEAR(unit.distanceTo(outer, Csx::identity(), args.descriptor, args.state()), 0.5, 1e-7);

  // A mesh whose points all lie inside, placed by the transformation.
  Csx const xf(OxVector(0.5, 0, 0));
  // Lies at x from -0.4 to -0.3, outside the unit tetrahedron, until xf adds 0.5. Leaving out the
  // transformation would therefore turn the contact into a miss.
  OxTetrahedron const meshSource(OxVector(-0.4, 0.1, 0.1), OxVector(-0.3, 0.1, 0.1), OxVector(-0.4, 0.2, 0.1),
                                 OxVector(-0.4, 0.1, 0.2));
  OxBasePhysicalExtent const* mesh = meshSource.physicalExtent();
  EXPECT_TRUE(unit.checkIntersect(*mesh, xf, args.descriptor, args.state(), nullptr));
  EXPECT_FALSE(unit.checkIntersect(*mesh, Csx(OxVector(-1, 0, 0)), args.descriptor, args.state(), nullptr));
  // A mesh crossing the solid with every vertex outside.
  OxTetrahedron const blade(OxVector(-1, 0.2, 0.2), OxVector(2, 0.2, 0.2), OxVector(-1, 0.3, 0.2),
                            OxVector(-1, 0.2, 0.21));
  EXPECT_TRUE(
      unit.checkIntersect(*blade.physicalExtent(), Csx::identity(), args.descriptor, args.state(), nullptr));
  // Shifted by -1 the mesh ends at x = -1.3, and the face x = 0 is the nearest part of the solid.
  EXPECT_NEAR(unit.distanceTo(*mesh, Csx(OxVector(-1, 0, 0)), args.descriptor, args.state()), 1.3, 1e-7);
}

// Coplanar or coincident vertices leave faces without a normal; such a
// tetrahedron still meets only what touches it, so shapes 4 or 5 away along
// x are that far, not in contact.
TEST(OxTetrahedron, FlatAndPointTetrahedraAreApartFromFarShapes) {
  PairArgs args;
  // Each face has an area, but the solid has no volume, so neither side of a face is the outward
  // one.
  OxTetrahedron const square(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(1, 1, 0));
  OxTetrahedron const point(OxVector(0, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0));
  // Reaches 0.5 from its centre along x. The slab below reaches 1 + 0.3 = 1.3, its half width plus
  // its radius.
  OxBox const block(Csx::identity(), OxVector(0.5, 0.5, 0.5));
  OxLozenge const slab(OxRectangle(OxVector(-1, -1, 0), OxVector(2, 0, 0), OxVector(0, 2, 0)), 0.3);
  // Each other shape's frame is 5 along x in the tetrahedron's.
  Csx const there(OxVector(5, 0, 0));
  struct Case {
    char const* name;
    OxTetrahedron const* flat;
    double toBlock, toSlab, toUnit;
  };
  // The square ends at x = 1 and the point at x = 0, with the other shape's frame at x = 5. That
  // leaves 4 - 0.5 = 3.5, 4 - 1.3 = 2.7 and 4 for the square, and 1 more in each column for the
  // point.
  for (Case const& c : {Case{"square", &square, 3.5, 2.7, 4.0}, Case{"point", &point, 4.5, 3.7, 5.0}}) {
    SCOPED_TRACE(c.name);
    // The transformation places the argument in the caller's frame. Here the flat tetrahedron is
    // the argument, so the inverse is passed; below it is the caller and takes there itself.
    EXPECT_FALSE(block.checkIntersect(*c.flat, there.inverse(), args.descriptor, args.state(), nullptr));
    EXPECT_NEAR(block.distanceTo(*c.flat, there.inverse(), args.descriptor, args.state()), c.toBlock, 1e-12);
    EXPECT_FALSE(slab.checkIntersect(*c.flat, there.inverse(), args.descriptor, args.state(), nullptr));
    EXPECT_NEAR(slab.distanceTo(*c.flat, there.inverse(), args.descriptor, args.state()), c.toSlab, 1e-12);
    EXPECT_FALSE(c.flat->checkIntersect(unit, there, args.descriptor, args.state(), nullptr));
    EXPECT_NEAR(c.flat->distanceTo(unit, there, args.descriptor, args.state()), c.toUnit, 1e-12);
    // In place, they touch.
    EXPECT_TRUE(block.checkIntersect(*c.flat, Csx::identity(), args.descriptor, args.state(), nullptr));
    EXPECT_TRUE(c.flat->checkIntersect(unit, Csx::identity(), args.descriptor, args.state(), nullptr));
  }
}

TEST(OxTetrahedron, UnsupportedPairsSayWhy) {
  PairArgs args;
  oxtest::TestBlock const block;
  {
    // The inner scope ends this capture before the next one starts, so each comparison sees a
    // single message.
    Ox::PrintCapture capture;
    // False is also the answer for shapes that are apart; the message is what tells an unsupported
    // pair from a miss.
    EXPECT_FALSE(unit.checkIntersect(block, Csx::identity(), args.descriptor, args.state(), nullptr));
    EXPECT_EQ(capture.text(),
              "OxTetrahedron::checkIntersect-->Check from shapeID (6) to shapeID (7) not supported");
  }
  Ox::PrintCapture capture;
  EXPECT_EQ(unit.distanceTo(block, Csx::identity(), args.descriptor, args.state()),
            OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxTetrahedron::distanceTo-->Distance from shapeID (6) to shapeID (7) not supported");
}

TEST(OxTetrahedron, FitsEncloseAndAnEmptyFitChangesNothing) {
  OxTetrahedron t = unit;
  // A refused fit returns false and must leave the old vertices in place, which the next line
  // checks.
  EXPECT_FALSE(t.fitToPoints(OxXmlVectorVector()));
  EXPECT_TRUE(t == unit);

  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  OxXmlVectorVector points;
  // A cloud wide in x and z, thin in y and centred near z = 5, so a fit that assumed a round cloud
  // or one about the origin would leave points out.
  for (int i = 0; i < 200; ++i) points.pushBack(OxVector(u(gen), u(gen) * 0.3, u(gen) + 5));
  ASSERT_TRUE(t.fitToPoints(points));
  EXPECT_GT(t.volume(), 0.0);
  // The extreme points lie on the faces, to the rounding of the face
  // distance (its square is formed from the edge parameters).
  for (unsigned i = 0; i < points.size(); ++i) EXPECT_LE(t.distanceTo(points[i]), 1e-6) << i;

  OxSphere const ball(OxVector(1, 2, 3), 0.5, 3);
  OxTetrahedron around;
  ASSERT_TRUE(around.fitFromShape(ball));
  // Support points are the outermost points of the ball in these directions. The directions need
  // not be of unit length.
  for (OxVector const& d : {OxVector(1, 0, 0), OxVector(0, -1, 0), OxVector(0.3, 0.4, -0.5)})
    EXPECT_LE(around.distanceTo(ball.supportPoint(d)), 1e-6) << d.x << d.y << d.z;
  OxTetrahedron aroundMesh;
  ASSERT_TRUE(aroundMesh.fitFromShape(*unit.physicalExtent()));
  for (OxVector const& v : {unit.v0(), unit.v1(), unit.v2(), unit.v3()})
    EXPECT_LE(aroundMesh.distanceTo(v), 1e-6);

  // A bounding tetrahedron of a sphere is linked; a failed fit links none.
  OxSphere bounded(OxVector(0, 0, 1), 1.0, 3);
  ASSERT_TRUE(bounded.addBoundingVolume(OxShape::OxTetrahedronType));
  // The new volume hangs below the sphere as its lower fidelity representation.
  OxShape const* volume = bounded.lowerFidelityRepresentation();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->type(), 6u);
  // The sphere's top is at z = 2, so this point lies just within it and must be inside anything
  // that encloses it.
  EXPECT_TRUE(volume->checkIntersect(OxVector(0, 0, 1.99)));
  oxtest::TestBall concave(OxVector(), 1.0);
  // Marked concave, it is refused although it reports the sphere's type, and a real sphere was
  // fitted above.
  concave.setConvex(false);
  concave.setType(OxShape::OxSphereType);
  OxTetrahedron unfitted = unit;
  Ox::PrintCapture capture;
  EXPECT_FALSE(unfitted.fitFromShape(concave));
  EXPECT_EQ(capture.text(),
            "OxTetrahedron::fitFromShape-->expand from shapeID (6) to shapeID (3) not supported");
  EXPECT_TRUE(unfitted == unit);
  EXPECT_FALSE(concave.addBoundingVolume(OxShape::OxTetrahedronType));
  // Nothing may remain linked after a failed fit, or later queries would descend into a volume
  // that encloses nothing.
  EXPECT_EQ(concave.lowerFidelityRepresentation(), nullptr);
}

// Outside input: an empty, a truncated and a hostile document are refused,
// and a container makes the tetrahedron from its element.
TEST(OxTetrahedron, ReadsRefuseBadDocuments) {
  std::string text;
  ASSERT_TRUE(unit.writeToBuffer(text, OxTetrahedron::classToken()));
  EXPECT_NE(text.find("tetrahedronEdge3"), std::string::npos);
  // The empty text, the first half of a good document, and an element that is never closed and has
  // values that are no finite numbers.
  for (std::string const& bad : {std::string(), text.substr(0, text.size() / 2),
                                 std::string("<tetrahedron><tetrahedronV0 x=\"nan(\" y=\"1e999\"")}) {
    // Keeps the reader's messages out of the test output; their wording is not checked.
    Ox::PrintCapture capture;
    OxTetrahedron t;
    EXPECT_FALSE(t.readFromBuffer(bad)) << bad;
  }
  OxShapeContainer container;
  container.setTopElement(unit);
  std::string containerText;
  ASSERT_TRUE(container.writeToBuffer(containerText, OxGeom::OxShapeContainerToken));
  OxShapeContainer copy;
  // The container starts without a top element, so reading has to create an object of the right
  // type from the element it finds.
  ASSERT_TRUE(copy.readFromBuffer(containerText)) << containerText;
  ASSERT_NE(copy.topElement(), nullptr);
  EXPECT_TRUE(copy.topElement()->equality(container.topElement()));
  EXPECT_EQ(copy.topElement()->type(), 6u);
}

// The ellipsoid pair goes through GJK on the two solids: one wholly inside is
// in contact, and a separated one is at the distance its own face distances
// give.
TEST(OxTetrahedron, EllipsoidPairs) {
  PairArgs args;
  // No half axis exceeds 0.05 while the nearest face is 0.2 from the centre, so it is inside
  // whatever its orientation.
  OxEllipsoid const inner(0.05, 0.04, 0.03, Csx(OxVector(0.2, 0.2, 0.2), OxOrientation(0.9, 0.3, 0.1, 0.2)));
  EXPECT_TRUE(unit.checkIntersect(inner, Csx::identity(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(unit.distanceTo(inner, Csx::identity(), args.descriptor, args.state()), 0.0);

  std::mt19937 gen(13);
  int separated = 0;
  for (int trial = 0; trial < 20; ++trial) {
    OxTetrahedron const t = randomTetrahedron(gen);
    OxEllipsoid const e(0.3, 0.2, 0.1, randomPlacement(gen, 0.5));
    Csx const xf = randomPlacement(gen, 2.0);
    SCOPED_TRACE(trial);
    double const d = t.distanceTo(e, xf, args.descriptor, args.state());
    bool const hit = t.checkIntersect(e, xf, args.descriptor, args.state(), nullptr);
    EXPECT_EQ(hit, d == 0.0);
    // The face distances below describe separated solids. For an ellipsoid wholly inside they
    // would be positive although the solids are in contact.
    if (hit) continue;
    ++separated;
    OxVector v[4] = {t.v0(), t.v1(), t.v2(), t.v3()};
    Csx const inverse = xf.inverse();
    // Takes the vertices into the ellipsoid's frame. A rigid motion keeps distances, so the result
    // is comparable with d.
    for (OxVector& p : v) p = inverse * p;
    OxGeomTriangle const faces[4] = {OxGeomTriangle(v[0], v[1], v[2]), OxGeomTriangle(v[0], v[2], v[3]),
                                     OxGeomTriangle(v[0], v[1], v[3]), OxGeomTriangle(v[1], v[3], v[2])};
    // When two convex solids are apart, the nearest point of the tetrahedron lies on its surface,
    // so the smallest face distance is the distance of the solids.
    double byFaces = 1e300;
    for (OxGeomTriangle const& f : faces) byFaces = std::min(byFaces, e.distanceTo(f));
    EXPECT_NEAR(d, byFaces, 1e-6 * (1.0 + byFaces));
  }
  // At least 6 of the 20 trials must have reached the comparison above.
  EXPECT_GT(separated, 5);
}
