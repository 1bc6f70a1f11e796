#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundCore/oxRandom.h"
#include "geometry/convex/oxOrientedBox.h"

namespace {

struct Rotation {
  double r[3][3];
};

/// A uniformly random rotation (from a random unit quaternion).
Rotation randomRotation() {
  double q[4];
  double norm = 0.0;
  do {
    norm = 0.0;
    for (double& x : q) {
      x = 2 * OxRandom::uniformRandom() - 1;
      norm += x * x;
    }
  } while (norm < 1e-2 || norm > 1.0);
  for (double& x : q) x /= std::sqrt(norm);
  double const w = q[0], x = q[1], y = q[2], z = q[3];
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

/// A box with random axes, half extents in [0.05, 1] and centre within
/// spread of the origin.
OxOrientedBox randomBox(double spread) {
  OxOrientedBox box;
  Rotation const r = randomRotation();
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j) box.axes[i][j] = r.r[i][j];
    box.centre[i] = spread * (2 * OxRandom::uniformRandom() - 1);
    box.half[i] = 0.05 + 0.95 * OxRandom::uniformRandom();
  }
  return box;
}

OxVector corner(OxOrientedBox const& box, unsigned k) {
  double p[3] = {box.centre[0], box.centre[1], box.centre[2]};
  for (unsigned i = 0; i < 3; ++i) {
    double const s = (k >> i) & 1 ? box.half[i] : -box.half[i];
    for (unsigned j = 0; j < 3; ++j) p[j] += s * box.axes[i][j];
  }
  return OxVector(p[0], p[1], p[2]);
}

/// Whether the segment pq meets the solid box: the slabs clip it to a
/// non-empty piece.
bool segmentMeetsBox(OxVector const& p, OxVector const& q, OxOrientedBox const& box) {
  double lo = 0.0;
  double hi = 1.0;
  for (unsigned i = 0; i < 3; ++i) {
    OxVector const axis(box.axes[i][0], box.axes[i][1], box.axes[i][2]);
    double const start = (p - OxVector(box.centre[0], box.centre[1], box.centre[2])).dot(axis);
    double const step = (q - p).dot(axis);
    if (step == 0.0) {
      if (std::fabs(start) > box.half[i]) return false;
      continue;
    }
    double s0 = (-box.half[i] - start) / step;
    double s1 = (box.half[i] - start) / step;
    if (s0 > s1) std::swap(s0, s1);
    lo = std::max(lo, s0);
    hi = std::min(hi, s1);
  }
  return lo <= hi;
}

/// Two convex solids meet exactly when an edge of one meets the other
/// solid: every corner of their common part is a corner of one inside the
/// other or an edge of one through a face of the other.
bool bruteMeet(OxOrientedBox const& a, OxOrientedBox const& b) {
  auto edgesMeet = [](OxOrientedBox const& e, OxOrientedBox const& solid) {
    for (unsigned k = 0; k < 8; ++k)
      for (unsigned i = 0; i < 3; ++i) {
        unsigned const other = k ^ (1u << i);
        if (other > k && segmentMeetsBox(corner(e, k), corner(e, other), solid)) return true;
      }
    return false;
  };
  return edgesMeet(a, b) || edgesMeet(b, a);
}

/// b as a box of its own frame placed by (r, t) in a's frame.
OxOrientedBox placed(OxOrientedBox const& b, Rotation const& r, double const t[3]) {
  OxOrientedBox out = b;
  for (unsigned i = 0; i < 3; ++i) {
    out.centre[i] = t[i];
    for (unsigned j = 0; j < 3; ++j) out.centre[i] += r.r[i][j] * b.centre[j];
    for (unsigned k = 0; k < 3; ++k) {
      out.axes[k][i] = 0.0;
      for (unsigned j = 0; j < 3; ++j) out.axes[k][i] += r.r[i][j] * b.axes[k][j];
    }
  }
  return out;
}

}  // namespace

// The separating-axis test against the exhaustive edge-through-solid test,
// on random pairs that meet, miss, and miss only across an edge-edge axis.
TEST(OrientedBox, MeetsAgreesWithTheExhaustiveTest) {
  OxRandom::seed(27);
  unsigned meeting = 0;
  unsigned apartOnlyByEdges = 0;
  for (unsigned n = 0; n < 4000; ++n) {
    SCOPED_TRACE(n);
    OxOrientedBox const a = randomBox(1.0);
    OxOrientedBox const b = randomBox(1.0);
    Rotation const r = randomRotation();
    double const t[3] = {3 * OxRandom::uniformRandom() - 1.5, 3 * OxRandom::uniformRandom() - 1.5,
                         3 * OxRandom::uniformRandom() - 1.5};
    OxOrientedBox const moved = placed(b, r, t);
    bool const expected = bruteMeet(a, moved);
    ASSERT_EQ(a.meets(b, r.r, t), expected);
    // The same pair seen from b's side.
    Rotation back;
    double tBack[3];
    for (unsigned i = 0; i < 3; ++i) {
      tBack[i] = 0.0;
      for (unsigned j = 0; j < 3; ++j) {
        back.r[i][j] = r.r[j][i];
        tBack[i] -= r.r[j][i] * t[j];
      }
    }
    ASSERT_EQ(b.meets(a, back.r, tBack), expected);
    meeting += expected;
    if (!expected) {
      // Apart, yet no face normal separates: the edge axes decide.
      bool faceSeparates = false;
      OxOrientedBox const* boxes[2] = {&a, &moved};
      for (OxOrientedBox const* axisBox : boxes)
        for (unsigned i = 0; i < 3; ++i) {
          OxVector const axis(axisBox->axes[i][0], axisBox->axes[i][1], axisBox->axes[i][2]);
          double loA = 1e300, hiA = -1e300, loB = 1e300, hiB = -1e300;
          for (unsigned k = 0; k < 8; ++k) {
            double const x = corner(a, k).dot(axis);
            double const y = corner(moved, k).dot(axis);
            loA = std::min(loA, x);
            hiA = std::max(hiA, x);
            loB = std::min(loB, y);
            hiB = std::max(hiB, y);
          }
          faceSeparates = faceSeparates || hiA < loB || hiB < loA;
        }
      apartOnlyByEdges += !faceSeparates;
    }
  }
  EXPECT_GT(meeting, 400u);
  EXPECT_LT(meeting, 3600u);
  EXPECT_GT(apartOnlyByEdges, 10u);
}

// Boxes touching face to face meet; a gap well above rounding parts them,
// also far from the origin and for a box of no thickness.
TEST(OrientedBox, TouchingBoxesMeet) {
  double const identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  struct Case {
    char const* name;
    double offset;  // of the boxes' common frame from the origin
    double thickness;
  };
  Case const cases[] = {{"near the origin", 0.0, 0.5}, {"far away", 1e4, 0.5}, {"flat", 0.0, 0.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxOrientedBox a;
    OxOrientedBox b;
    for (unsigned i = 0; i < 3; ++i)
      for (unsigned j = 0; j < 3; ++j) a.axes[i][j] = b.axes[i][j] = identity[i][j];
    a.centre[0] = a.centre[1] = a.centre[2] = c.offset;
    b.centre[0] = b.centre[1] = b.centre[2] = 0.0;
    a.half[0] = a.half[1] = 1.0;
    a.half[2] = c.thickness;
    b.half[0] = b.half[1] = b.half[2] = 0.25;
    double const t[3] = {c.offset + 0.5, c.offset, c.offset + c.thickness + 0.25};
    EXPECT_TRUE(a.meets(b, identity, t));
    double const gap = 1e-6 * (1 + c.offset);
    double const apart[3] = {t[0], t[1], t[2] + gap};
    EXPECT_FALSE(a.meets(b, identity, apart));
    double const apartBack[3] = {-apart[0], -apart[1], -apart[2]};
    EXPECT_FALSE(b.meets(a, identity, apartBack));
  }
}

// The fitted box holds every point, lies along a slanted plane's patch with
// the thickness of the margin, and measures the distance to a point.
TEST(OrientedBox, FitHoldsThePointsAndFollowsASlantedPatch) {
  OxRandom::seed(3);
  OxVector const u = OxVector(1, 0, 0.7).unitVector();
  OxVector const v = OxVector(0, 1, -0.4);
  OxVector const normal = u.cross(v).unitVector();
  std::vector<OxVector> points;
  for (unsigned k = 0; k < 50; ++k)
    points.push_back(OxVector(2, -1, 3) + u * (0.3 * OxRandom::uniformRandom()) +
                     v * (0.1 * OxRandom::uniformRandom()));
  OxOrientedBox box;
  double const margin = 1e-6;
  box.fit(points.data(), static_cast<unsigned>(points.size()), margin);
  for (OxVector const& p : points) {
    EXPECT_TRUE(box.holds(p));
    EXPECT_TRUE(box.holds(p + normal * (0.99 * margin)));
    EXPECT_EQ(box.gapSquared(p), 0.0);
  }
  // The thinnest axis is the plane's normal, as thin as the margin.
  EXPECT_NEAR(std::fabs(OxVector(box.axes[2][0], box.axes[2][1], box.axes[2][2]).dot(normal)), 1.0, 1e-9);
  EXPECT_NEAR(box.half[2], margin, 1e-9);
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) {
      OxVector const ai(box.axes[i][0], box.axes[i][1], box.axes[i][2]);
      OxVector const aj(box.axes[j][0], box.axes[j][1], box.axes[j][2]);
      EXPECT_NEAR(ai.dot(aj), i == j ? 1.0 : 0.0, 1e-12);
    }
  EXPECT_NEAR(OxVector(box.axes[0][0], box.axes[0][1], box.axes[0][2])
                  .cross(OxVector(box.axes[1][0], box.axes[1][1], box.axes[1][2]))
                  .dot(OxVector(box.axes[2][0], box.axes[2][1], box.axes[2][2])),
              1.0, 1e-12);
  // Off the plane by 0.2: the squared gap is that beyond the margin.
  OxVector const above = points[0] + normal * 0.2;
  EXPECT_FALSE(box.holds(above));
  EXPECT_NEAR(box.gapSquared(above), (0.2 - box.half[2]) * (0.2 - box.half[2]), 1e-12);

  // One point: a box of the margin around it. None: a box that holds nothing.
  box.fit(points.data(), 1, margin);
  EXPECT_TRUE(box.holds(points[0]));
  EXPECT_FALSE(box.holds(points[0] + OxVector(2 * margin, 0, 0)));
  box.fit(points.data(), 0, margin);
  EXPECT_FALSE(box.holds(OxVector(0, 0, 0)));
}
