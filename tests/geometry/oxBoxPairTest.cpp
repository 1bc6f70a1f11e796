// The box's pair queries: the worked cases of every branch, the
// separating-axis test and the exact box-box distance against GJK and
// surface sampling, every lower type (and the lozenge) against GJK on seeded
// random placements, the closed-form penetration and the messages.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxPairOracle.h"
#include "oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using oxtest::PairArgs;
using oxtest::randomPlacement;
using oxtest::randomVector;
using oxtest::uniform;

// The vector holds half side lengths, so the sides run from 0.4 to 2.0.
OxBox randomBox(std::mt19937& gen) {
  return OxBox(randomPlacement(gen, 0.5),
               OxVector(uniform(gen, 0.2, 1.0), uniform(gen, 0.2, 1.0), uniform(gen, 0.2, 1.0)));
}

// The extents are half lengths: this box spans -1..1 on each axis, and the worked distances below
// count from its faces at 1.
OxBox const unit(Csx(), OxVector(1, 1, 1));

OxOrientation aboutZ(double angle) {
  OxOrientation q;
  q.setFromAngleAxis(angle, OxVector(0, 0, 1));
  return q;
}

// Least distance from a dense grid over the other box's surface (placed by
// xf) to this box.
double sampledBoxDistance(OxBox const& box, OxBox const& other, Csx const& xf, int n) {
  // The sampled points are only some of the surface, so the result can lie above the true distance
  // but, apart from rounding, not below it.
  double best = 1e300;
  oxtest::forBoxSurfaceGrid(other.center(), &other.axes()[0], other.extents(), n,
                            [&](OxVector const& p) { best = std::fmin(best, box.distanceTo(xf * p)); });
  return best;
}

// The box-box distance as first written (edge bounds through std::fmax and
// std::fmin), kept as the oracle of the faster kernel.
double firstBoxDistance(OxBox const& box, OxBox const& other, Csx const& xf) {
  // Must come first: the code below measures distances between separate boxes, and its minimum
  // over vertices and edges would not recognise an overlap.
  if (box.checkIntersect(other, xf)) return 0.0;
  // Face f has the outward normal axes()[faceAxis[f]] * faceSide[f] and contains the corner
  // faceCorner[f]. The numbers rely on the corner order of computeVertices.
  static unsigned int const faceAxis[6] = {2, 0, 2, 0, 1, 1};
  static double const faceSide[6] = {-1, 1, 1, -1, -1, 1};
  static unsigned int const faceCorner[6] = {0, 1, 4, 0, 0, 3};
  // Each row holds an edge's two corners, then the two faces that meet in it: {0, 1, 0, 4} runs
  // from corner 0 to corner 1 between faces 0 and 4.
  static unsigned int const edges[12][4] = {{0, 1, 0, 4}, {1, 2, 0, 1}, {2, 3, 0, 5}, {3, 0, 0, 3},
                                            {4, 5, 2, 4}, {5, 6, 2, 1}, {6, 7, 2, 5}, {7, 4, 2, 3},
                                            {0, 4, 3, 4}, {1, 5, 1, 4}, {2, 6, 1, 5}, {3, 7, 3, 5}};
  std::vector<OxVector> vertices, otherVertices;
  box.computeVertices(vertices);
  other.computeVertices(otherVertices);
  Csx const inverse = xf.inverse();
  OxVector v[8];
  // From here on this box's corners are expressed in the other box's frame, where the edges are
  // measured.
  for (unsigned int k = 0; k < 8; ++k) v[k] = inverse * vertices[k];
  bool facing[6];
  for (unsigned int f = 0; f < 6; ++f) {
    OxVector const outward = inverse.orientation() * (box.axes()[faceAxis[f]] * faceSide[f]);
    double lo, hi;
    other.projectBox(outward, lo, hi);
    // A face counts as facing when some part of the other box lies beyond its plane. One corner on
    // the face is enough to give the plane's offset.
    facing[f] = hi > outward.dot(v[faceCorner[f]]);
  }
  double best = 1e300;
  OxVector closest;
  // The nearest pair of two separate boxes involves a vertex of one of them or an edge of each.
  // This loop takes the other box's vertices; the edge loop below covers this box's vertices and
  // the edge pairs.
  for (OxVector const& w : otherVertices) {
    double const q = box.distanceSquaredTo(xf * w, closest);
    if (q < best) best = q;
  }
  OxVector local[8];
  OxVector const& f = other.extents();
  for (unsigned int k = 0; k < 8; ++k) {
    OxVector const d = v[k] - other.center();
    // Along its own axes the other box is simply -f[i]..f[i], which makes the bound below cheap.
    local[k] = OxVector(d.dot(other.axes()[0]), d.dot(other.axes()[1]), d.dot(other.axes()[2]));
  }
  for (auto const& edge : edges) {
    // If the other box lies wholly behind both faces of an edge, no direction between their
    // normals separates the boxes there, so the edge cannot hold the sole nearest point.
    if (!facing[edge[2]] && !facing[edge[3]]) continue;
    OxVector const& p = local[edge[0]];
    OxVector const& q = local[edge[1]];
    double bound = 0.0;
    for (unsigned int i = 0; i < 3; ++i) {
      // The gap on one axis between the edge's range and the box. With p = 2, q = 3 and f = 1 it
      // is max(2 - 1, -1 - 3) = 1; a negative value means that the ranges overlap and adds
      // nothing.
      double const gap = std::fmax(std::fmin(p[i], q[i]) - f[i], -f[i] - std::fmax(p[i], q[i]));
      if (gap > 0.0) bound += gap * gap;
    }
    // The bound is never more than the edge's true squared distance, so an edge that cannot beat
    // the best so far skips the exact computation.
    if (bound >= best) continue;
    double t = 0.0;
    double const squared = other.distanceSquaredTo(OxLineSegment(v[edge[0]], v[edge[1]]), t, closest);
    if (squared < best) best = squared;
  }
  // Everything above compares squared distances, so one square root at the end is enough.
  return std::sqrt(best);
}

// The separating-axis test as first written (axes read through the box's
// accessors, absolute values taken at each use), kept as the oracle of the
// one that reads them once.
bool firstBoxIntersect(OxBox const& box, OxBox const& other, Csx const& xf) {
  OxOrientation const& R = xf.orientation();
  // The other box's axes turned into this box's frame, so that all the products below are taken in
  // one frame.
  OxVector const b[3] = {R * other.axis(0), R * other.axis(1), R * other.axis(2)};
  OxVector const& e = box.extents();
  OxVector const& f = other.extents();
  OxVector const D = box.center() - xf * other.center();
  double C[3][3], AD[3];
  bool parallel = false;
  for (unsigned int i = 0; i < 3; ++i) {
    AD[i] = box.axis(i).dot(D);
    for (unsigned int j = 0; j < 3; ++j) {
      C[i][j] = box.axis(i).dot(b[j]);
      // Nearly parallel axes have a cross product close to zero, and the edge tests would then
      // compare little more than rounding errors. The limit corresponds to an angle of about
      // 1.4e-3 radians.
      if (std::fabs(C[i][j]) > 0.999999) parallel = true;
    }
  }
  // The boxes are apart on an axis when their centres are farther apart than the two projected
  // half widths together. The comparison is strict, so touching counts as meeting: unit boxes
  // shifted by 2 give 2 > 1 + 1, which is false.
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(AD[i]) >
        e[i] + f[0] * std::fabs(C[i][0]) + f[1] * std::fabs(C[i][1]) + f[2] * std::fabs(C[i][2]))
      return false;
  for (unsigned int j = 0; j < 3; ++j)
    if (std::fabs(b[j].dot(D)) >
        e[0] * std::fabs(C[0][j]) + e[1] * std::fabs(C[1][j]) + e[2] * std::fabs(C[2][j]) + f[j])
      return false;
  // With exactly parallel axes the face axes are enough to decide; within the limit the edge axes
  // are left out and the pair counts as meeting.
  if (parallel) return true;
  for (unsigned int i = 0; i < 3; ++i) {
    // The axis is the cross product of this box's axis i and the other's axis j. Both are
    // perpendicular to it and add no width, so only the other two extents of each box appear. Both
    // sides scale with the length of the product, so it needs no normalising.
    unsigned int const i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (unsigned int j = 0; j < 3; ++j) {
      unsigned int const j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      if (std::fabs(C[i1][j] * AD[i2] - C[i2][j] * AD[i1]) >
          e[i1] * std::fabs(C[i2][j]) + e[i2] * std::fabs(C[i1][j]) + f[j1] * std::fabs(C[i][j2]) +
              f[j2] * std::fabs(C[i][j1]))
        return false;
    }
  }
  // None of the axes separates the two convex boxes, so they meet.
  return true;
}

}  // namespace

// --- the worked cases --------------------------------------------------------------------

TEST(OxBoxPairs, SpheresAndCapsules) {
  PairArgs args;
  struct Case {
    char const* name;
    OxVector centre;
    double distance;
    bool meets;
  } const spheres[] = {
      {"apart", OxVector(3, 0, 0), 1.0, false},
      {"touching", OxVector(2, 0, 0), 0.0, true},
      {"centre inside stops at -r", OxVector(0, 0, 0), -1.0, true},
  };
  for (Case const& c : spheres) {
    SCOPED_TRACE(c.name);
    OxSphere const ball(c.centre, 1.0, 3);
    // The distance runs from the centre to the box, less the radius: 3 - 1 - 1 = 1 for the first
    // case. A centre inside is at distance 0, so the result is -1 however deep it lies.
    EXPECT_NEAR(unit.distanceTo(ball, Csx(), args.descriptor, args.database), c.distance, 1e-15);
    EXPECT_EQ(unit.checkIntersect(ball, Csx(), args.descriptor, args.database, nullptr), c.meets);
  }
  OxCapsule const grazing(OxLineSegment(OxVector(2, -5, 0), OxVector(2, 5, 0)), 1.0);
  // The capsule's axis runs at x = 2 with radius 1, exactly touching the face at x = 1. The
  // touching sphere above counts as a meeting, the capsule does not until it is moved inwards by
  // 0.1.
  EXPECT_EQ(unit.distanceTo(grazing, Csx(), args.descriptor, args.database), 0.0);
  EXPECT_FALSE(unit.checkIntersect(grazing, Csx(), args.descriptor, args.database, nullptr))
      << "a capsule that only touches does not count";
  EXPECT_TRUE(
      unit.checkIntersect(grazing, Csx(OxVector(-0.1, 0, 0)), args.descriptor, args.database, nullptr));
}

TEST(OxBoxPairs, ClosedFormPenetrationMapsThroughTheFrame) {
  // The centre is given in the other shape's frame. In the second case -8.5 + 10 = 1.5, so both
  // cases put the sphere at the same place beside the box.
  struct Case {
    char const* name;
    Csx xf;
    OxVector centre, onOther;
  } const cases[] = {
      {"same frame", Csx(), OxVector(1.5, 0, 0), OxVector(0.5, 0, 0)},
      {"frame shifted by 10", Csx(OxVector(10, 0, 0)), OxVector(-8.5, 0, 0), OxVector(-9.5, 0, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSphere const ball(c.centre, 1.0, 3);
    OxVector onBox, onSphere, direction;
    double d = 0.0;
    ASSERT_TRUE(unit.computePenetrationDistanceAndSupportPoints(ball, c.xf, onBox, onSphere, d, direction));
    // The sphere reaches from 1.5 back to 0.5 and so lies 0.5 behind the face at x = 1; the depth
    // is reported as a negative distance.
    EXPECT_NEAR(d, -0.5, 1e-15);
    EXPECT_TRUE(onBox.approxEq(OxVector(1, 0, 0), 1e-15));
    EXPECT_TRUE(direction.approxEq(OxVector(-1, 0, 0), 1e-15));
    // The point on the sphere comes back in the sphere's own frame: 0.5 - 10 = -9.5. Doubles near
    // 9.5 are about 1.8e-15 apart, hence the wider tolerance.
    EXPECT_TRUE(onSphere.approxEq(c.onOther, 1e-12));
  }
  OxVector onBox, onOther, direction;
  double d = 0.0;
  EXPECT_FALSE(unit.computePenetrationDistanceAndSupportPoints(OxSphere(OxVector(3, 0, 0), 1.0, 3), Csx(),
                                                               onBox, onOther, d, direction));
  // The distance is written even when the call returns false: 3 - 1 - 1 = 1.
  EXPECT_NEAR(d, 1.0, 1e-15);
  OxCapsule const rod(OxLineSegment(OxVector(1.5, -5, 0), OxVector(1.5, 5, 0)), 1.0);
  ASSERT_TRUE(unit.computePenetrationDistanceAndSupportPoints(rod, Csx(), onBox, onOther, d, direction));
  EXPECT_NEAR(d, -0.5, 1e-15);
  EXPECT_TRUE(direction.approxEq(OxVector(-1, 0, 0), 1e-15));
  // The rod lies parallel to the face, so many points along y are equally deep; x alone is
  // determined.
  EXPECT_NEAR(onOther.x, 0.5, 1e-15);
  // A centre inside the box: GJK's penetration gives the depth.
  ASSERT_TRUE(unit.computePenetrationDistanceAndSupportPoints(OxSphere(OxVector(0.8, 0, 0), 0.5, 3), Csx(),
                                                              onBox, onOther, d, direction));
  // The way out is through the face at x = 1: 0.2 to the face plus the radius 0.5. The closed form
  // would stop at -0.5 here. The tolerance is wide because the method is iterative.
  EXPECT_NEAR(d, -0.7, 1e-6);
}

TEST(OxBoxPairs, TwoBoxes) {
  PairArgs args;
  OxBox const turned(Csx(), OxVector(1, 1, 1));
  // The turn comes from the placement; the box itself is the unit box again. Its corner reaches
  // 2.3 - 1.414 = 0.886, inside the face at 1; from 2.5 it reaches only 1.086.
  EXPECT_TRUE(unit.checkIntersect(turned, Csx(OxVector(2.3, 0, 0), aboutZ(M_PI / 4))))
      << "the corner reaches x = 2.3 - sqrt 2";
  EXPECT_FALSE(unit.checkIntersect(turned, Csx(OxVector(2.5, 0, 0), aboutZ(M_PI / 4))));
  // Parallel axes: the face axes alone decide.
  EXPECT_TRUE(unit.checkIntersect(unit, Csx(OxVector(2, 2, 2))));
  // The line above lets the boxes touch in a single corner, which counts; 0.001 more on one axis
  // separates them.
  EXPECT_FALSE(unit.checkIntersect(unit, Csx(OxVector(2, 2, 2.001))));

  Csx const apart(OxVector(3, 0, 0));
  EXPECT_NEAR(unit.distanceTo(unit, apart), 1.0, 1e-15);
  EXPECT_NEAR(unit.distanceTo(unit, apart, args.descriptor, args.database), 1.0, 1e-15);
  EXPECT_FALSE(unit.checkIntersect(unit, apart, args.descriptor, args.database, nullptr));
  // Overlapping boxes give exactly zero and not a negative depth, unlike the spheres.
  EXPECT_EQ(unit.distanceTo(unit, Csx(OxVector(1.5, 0.3, 0)), args.descriptor, args.database), 0.0);
  OxBox const rod(Csx(), OxVector(0.1, 0.1, 5));
  // 3 less the half widths 1 and 0.1.
  EXPECT_NEAR(unit.distanceTo(rod, Csx(OxVector(3, 0, 0))), 1.9, 1e-15);
  // The turned box's face against this box's edge along z.
  Csx const diagonal(OxVector(2.5, 2.5, 0), aboutZ(M_PI / 4));
  // The centres are 2.5 * sqrt 2 apart along the diagonal; this box's edge takes up sqrt 2 of that
  // and the turned box's face 1, which leaves about 1.121.
  EXPECT_NEAR(unit.distanceTo(unit, diagonal), 2.5 * std::sqrt(2.0) - 1.0 - std::sqrt(2.0), 1e-12);
  // A thin rod across the top face, whose vertices are all farther than the
  // face: this box's vertices alone would give 0.9 instead of 0.4.
  // Two rods crossed at right angles: edge against edge, far from every
  // vertex of either.
  OxBox const alongX(Csx(), OxVector(5, 0.1, 0.1)), alongY(Csx(), OxVector(0.1, 5, 0.1));
  // The centres differ by 2 in z and each rod takes up 0.1 of it. The sideways shift and the turn
  // about z change nothing as long as the rods still cross.
  EXPECT_NEAR(alongX.distanceTo(alongY, Csx(OxVector(0.3, -0.2, 2), aboutZ(0.3))), 1.8, 1e-12);
  OxBox const across(Csx(), OxVector(0.1, 3, 0.1));
  // The rod's lower face lies at 1.5 - 0.1 = 1.4, and the top face of the box at 1.
  EXPECT_NEAR(unit.distanceTo(across, Csx(OxVector(0, 0, 1.5))), 0.4, 1e-15);
  EXPECT_NEAR(unit.distanceTo(across, Csx(OxVector(0, 0, 1.5)), args.descriptor, args.database), 0.4, 1e-15);
}

TEST(OxBoxPairs, BoxDistanceAgreesWithGjkAndSampling) {
  std::mt19937 gen(5);
  int apart = 0;
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    PairArgs args;
    OxBox const a = randomBox(gen), b = randomBox(gen);
    Csx const xf = randomPlacement(gen, 2.5);
    // The qualified name calls the general version of the base class and bypasses the box's own
    // override, so the two results come from different methods.
    double const gjk = a.OxShape::distanceTo(b, xf, args.descriptor, args.database);
    double const d = a.distanceTo(b, xf);
    bool const meets = a.checkIntersect(b, xf);
    // Results within 1e-6 of zero are checked by neither branch: so close to contact, the error of
    // the iterative method could decide the sign.
    if (gjk > 1e-6) {
      ++apart;
      EXPECT_FALSE(meets);
      EXPECT_NEAR(d, gjk, 1e-6);
      if (trial % 6 == 0) {
        double const sampled = sampledBoxDistance(a, b, xf, 60);
        // Sampling can only overestimate, so the upper check needs no more than rounding room,
        // while the lower one has to allow for the spacing of the grid.
        EXPECT_LE(d, sampled + 1e-9);
        EXPECT_GE(d, sampled - 0.05);
      }
    } else if (gjk < -1e-6) {
      EXPECT_TRUE(meets);
      EXPECT_EQ(d, 0.0);
    }
  }
  // Without enough separate pairs the distance comparison above would hardly have run, and the
  // test would pass without showing much.
  EXPECT_GT(apart, 15);
}

TEST(OxBoxPairs, Tetrahedra) {
  PairArgs args;
  OxTetrahedron const tetrahedron(OxVector(0.5, 0, 0), OxVector(3, 0, 0), OxVector(0.5, 2, 0),
                                  OxVector(0.5, 0, 2));
  EXPECT_TRUE(unit.checkIntersect(tetrahedron, Csx(), args.descriptor, args.database, nullptr));
  EXPECT_EQ(unit.distanceTo(tetrahedron, Csx(), args.descriptor, args.database), 0.0);
  Csx const away(OxVector(1, 0, 0));
  EXPECT_FALSE(unit.checkIntersect(tetrahedron, away, args.descriptor, args.database, nullptr));
  // Three of the vertices lie on the plane x = 0.5; moved by 1 that face stands at 1.5, half a
  // unit from the box.
  EXPECT_NEAR(unit.distanceTo(tetrahedron, away, args.descriptor, args.database), 0.5, 1e-12);
  // The box wholly inside the tetrahedron.
  OxTetrahedron const large(OxVector(-5, -5, -5), OxVector(20, -5, -5), OxVector(-5, 20, -5),
                            OxVector(-5, -5, 20));
  // No surfaces cross here, so a test of faces and edges alone would miss the meeting. The slanted
  // face is x + y + z = 10, while the box's farthest corner adds up to 3.
  EXPECT_TRUE(unit.checkIntersect(large, Csx(), args.descriptor, args.database, nullptr));
}

TEST(OxBoxPairs, Lozenges) {
  PairArgs args;
  // A large plate above the box: the rectangle test with its tolerance on
  // unnormalised axes would miss it.
  OxLozenge const plate(OxRectangle(OxVector(-3, -3, 1.2), OxVector(6, 0, 0), OxVector(0, 6, 0)), 0.3);
  // The plate's lower side is at 1.2 - 0.3 = 0.9, below the top of the box at 1. The distance of
  // such an overlap is zero, not -0.1.
  EXPECT_TRUE(unit.checkIntersect(plate, Csx(), args.descriptor, args.database, nullptr));
  EXPECT_EQ(unit.distanceTo(plate, Csx(), args.descriptor, args.database), 0.0);
  Csx const up(OxVector(0, 0, 1));
  EXPECT_FALSE(unit.checkIntersect(plate, up, args.descriptor, args.database, nullptr));
  // Moved up by 1, the rectangle is at 2.2, and 2.2 - 1 - 0.3 = 0.9.
  EXPECT_NEAR(unit.distanceTo(plate, up, args.descriptor, args.database), 0.9, 1e-12);
  // A strip across the top face: the nearest box point is inside the face,
  // far from every vertex.
  OxLozenge const strip(OxRectangle(OxVector(-0.1, -3, 1.5), OxVector(0.2, 0, 0), OxVector(0, 6, 0)), 0.25);
  // The strip's rectangle is at 1.5, and 1.5 - 1 - 0.25 = 0.25. With the identity placement the
  // reversed call below has to give the same value.
  EXPECT_NEAR(unit.distanceTo(strip, Csx(), args.descriptor, args.database), 0.25, 1e-12);
  EXPECT_NEAR(strip.distanceTo(unit, Csx(), args.descriptor, args.database), 0.25, 1e-12)
      << "either way round";
}

TEST(OxBoxPairs, BoxDistanceMatchesTheFirstKernelBitForBit) {
  std::mt19937 gen(91);
  // Random placements, then aligned boxes (parallel faces, edges and
  // vertices exactly level: ties in the edge bounds), touching and flat ones.
  std::vector<std::pair<OxBox, Csx>> cases;
  std::vector<OxBox> others;
  for (int trial = 0; trial < 300; ++trial) {
    cases.emplace_back(randomBox(gen), randomPlacement(gen, 3.0));
    others.push_back(randomBox(gen));
  }
  for (int trial = 0; trial < 100; ++trial) {
    // Whole-number shifts of boxes with side 2 make faces, edges and corners line up exactly: a
    // shift of 2 on an axis touches, 3 leaves a gap of 1.
    OxVector const shift(std::round(uniform(gen, -3, 3)), std::round(uniform(gen, -3, 3)),
                         std::round(uniform(gen, -3, 3)));
    cases.emplace_back(unit, Csx(shift));
    // Every fourth box has no thickness in z, so two of its opposite faces coincide.
    others.push_back(trial % 4 == 0 ? OxBox(Csx(), OxVector(1, 1, 0)) : unit);
  }
  int apart = 0;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    OxBox const& a = cases[k].first;
    Csx const& xf = cases[k].second;
    double const expected = firstBoxDistance(a, others[k], xf);
    // The comparison is exact, so even a reordering of sums in the kernel that changes the last
    // bit fails here.
    EXPECT_EQ(a.distanceTo(others[k], xf), expected);
    apart += expected > 0.0;
  }
  // Meeting pairs return zero before the kernel is reached, so they say nothing about it; enough
  // of the 400 cases must be apart.
  EXPECT_GT(apart, 100);
}

TEST(OxBoxPairs, BoxIntersectionMatchesTheFirstTestOnEveryAxis) {
  // Pairs near contact in every direction, so that each of the fifteen
  // axes is the one that separates some of them; then boxes turned by
  // less than the parallel threshold and exactly aligned ones at the
  // touching distance, where the edge axes are skipped or decide ties.
  std::mt19937 gen(57);
  int meets = 0, apart = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    SCOPED_TRACE(trial);
    OxBox const a = randomBox(gen), b = randomBox(gen);
    Csx xf = randomPlacement(gen, trial % 2 == 0 ? 1.2 : 2.0);
    if (trial % 5 == 3) xf = Csx(xf.translation(), aboutZ(uniform(gen, -2e-3, 2e-3)));
    if (trial % 5 == 4) {
      OxVector const shift(std::round(uniform(gen, -2, 2)), std::round(uniform(gen, -2, 2)),
                           std::round(uniform(gen, -2, 2)));
      // These boxes have side 1, so the whole-number shifts put them on top of each other, exactly
      // in contact or clearly apart. The continue below keeps them out of the two counts.
      OxBox const aligned(Csx(), OxVector(0.5, 0.5, 0.5));
      bool const expected = firstBoxIntersect(aligned, aligned, Csx(shift));
      EXPECT_EQ(aligned.checkIntersect(aligned, Csx(shift)), expected);
      continue;
    }
    bool const expected = firstBoxIntersect(a, b, xf);
    EXPECT_EQ(a.checkIntersect(b, xf), expected);
    (expected ? meets : apart) += 1;
  }
  // Both answers must be common among the counted trials; a test that always gave the same answer
  // could otherwise agree too easily.
  EXPECT_GT(meets, 500);
  EXPECT_GT(apart, 500);
}

TEST(OxBoxPairs, EveryLowerTypeAgreesWithGjk) {
  oxtest::PairPartners const partners;
  // The shape framework reports its own record keeping; no message is read.
  Ox::PrintCapture capture;
  std::mt19937 gen(19);
  for (OxShape const* other : partners.all()) {
    SCOPED_TRACE(other->type());
    // The counts start afresh for each partner, so every type has to show both separate and
    // meeting placements; plenty of one type cannot make up for another.
    int apart = 0, meeting = 0;
    for (int trial = 0; trial < 40; ++trial) {
      SCOPED_TRACE(trial);
      // New arguments for each trial, so that nothing stored for one pair can influence the next.
      PairArgs args;
      OxBox const b = randomBox(gen);
      Csx const xf = randomPlacement(gen, 1.6);
      oxtest::expectAgreesWithGjk(b, *other, xf, args, apart, meeting);
    }
    EXPECT_GT(apart, 3);
    EXPECT_GT(meeting, 3);
  }
}

TEST(OxBoxPairs, UnsupportedTypesAreReported) {
  PairArgs args;
  Ox::PrintCapture capture;
  oxtest::TestBlock other;
  // The type set here is what sends the pair to the unsupported branch, whatever shape the block
  // really has.
  other.setType(OxShape::OxGridMeshType);
  other.setConvex(false);
  // The failure shows in a special return value as well as in the message, so callers must check
  // for it before using the result as a distance.
  EXPECT_EQ(unit.distanceTo(other, Csx(), args.descriptor, args.database), OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxBox::distanceTo-->Check from shapeID (7) to shapeID (10) not supported");
  EXPECT_EQ(capture.lastType(), 4);
  // The whole captured text is compared, so the first message has to go before the second call.
  capture.clear();
  // An unsupported pair answers false, just as a separate pair does; the message is what tells the
  // two apart.
  EXPECT_FALSE(unit.checkIntersect(other, Csx(), args.descriptor, args.database, nullptr));
  EXPECT_EQ(capture.text(),
            "OxBox::checkIntersect-->Distance from shapeID (7) to shapeID (10) not supported");
  capture.clear();
  EXPECT_TRUE(unit.checkIntersect(unit, Csx(OxVector(1, 0, 0)), args.descriptor, args.database, nullptr))
      << "boxes take the separating-axis test";
  // The same call with a supported type leaves the capture empty, so the messages above come from
  // the type and not from the arguments.
  EXPECT_EQ(capture.count(), 0u);
}
