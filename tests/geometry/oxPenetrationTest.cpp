// The expanding-polytope penetration of the distance engine: its starts from
// each simplex size and their failures, depths against libccd's figures for
// the benchmark's pairs, witnesses, the bound by separating directions, and
// engines on several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/support/oxSameBits.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

class PointSet : public OxGJKSupport {
public:
  explicit PointSet(std::vector<OxVector> points) : m_points(std::move(points)) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    std::size_t best = 0;
    double bestDot = m_points[0].dot(d);
    for (std::size_t i = 1; i < m_points.size(); ++i) {
      double const p = m_points[i].dot(d);
      if (p > bestDot) bestDot = p, best = i;
    }
    return m_points[best];
  }

private:
  std::vector<OxVector> m_points;
};

std::vector<OxVector> boxCorners(OxVector const& h) {
  std::vector<OxVector> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  return corners;
}

// Gives the tests the simplex that the distance loop would leave.
class Engine : public OxGJK {
public:
  void setSimplex(
      std::vector<OxVector> const& a, std::vector<OxVector> const& b,
      OxCoordinateSystemTransformation const& xfB = OxCoordinateSystemTransformation::identity()) {
    m_simplexMask = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      m_supportPointsA[i] = a[i];
      m_supportPointsB[i] = b[i];
      m_simplexPoints[i] = a[i] - xfB * b[i];
      m_simplexMask |= 1u << i;
    }
  }
  using OxGJK::m_triangles;
};

Csx const& I() { return Csx::identity(); }

// The engine as it answered before it started a polytope in two degenerate
// cases, which failed: equal shapes placed alike (the start vector, the
// difference of the support points for the zero direction, is the origin,
// and the loop never runs), and a tetrahedral simplex with the origin on a
// face. Its penetration is the engine's as it was then; the rest of the
// distance query is the engine's own, which those cases did not change.
class RefusingDegenerateStarts : public OxGJK {
public:
  using OxGJK::distance;
  bool distance(OxGJKSupport const& a, OxGJKSupport const& b, Csx const& xfA, Csx const& xfB,
                bool computePenetration, OxVector& wa, OxVector& wb, double& d,
                OxVector* proximity) override {
    if (proximity == nullptr || !(std::sqrt(proximity->magSquared()) > 1e-10)) {
      Placement pa, pb;
      pa.set(xfA);
      pb.set(xfB);
      OxVector const sa = a.computeSupportPoint(OxVector()), sb = b.computeSupportPoint(OxVector());
      OxVector const v = pa.apply(sa) - pb.apply(sb);
      double const length = std::sqrt(v.magSquared());
      if (!(length > 1e-10)) {
        // The loop does not run.
        reset();
        m_lowerBound = 0.0;
        wa = sa, wb = sb;
        if (computePenetration) {
          d = length;
          return false;
        }
        if (proximity != nullptr) *proximity = v;
        d = 0.0;
        return true;
      }
    }
    return OxGJK::distance(a, b, xfA, xfB, computePenetration, wa, wb, d, proximity);
  }
  bool penetration(OxGJKSupport const& a, OxGJKSupport const& b, Csx const& xfA, Csx const& xfB,
                   OxVector& witnessA, OxVector& witnessB, OxVector& penetrationVector) override {
    if (&xfA != m_placedA || &xfB != m_placedB) {
      m_placeA.set(xfA);
      m_placeB.set(xfB);
    }
    resetPenetration();
    unsigned int count = 0;
    for (unsigned int i = 0; i < 4; ++i)
      if (m_simplexMask & (1u << i)) ++count;
    if (count == 0) return false;
    if (count == 1) {
      unsigned int s = 0;
      while (!(m_simplexMask & (1u << s))) ++s;
      penetrationVector = m_simplexPoints[s];
      witnessA = m_supportPointsA[s];
      witnessB = m_supportPointsB[s];
      return true;
    }
    for (unsigned int i = 0; i < 4; ++i)
      if (m_simplexMask & (1u << i))
        addPolytopePoint(m_supportPointsA[i], m_supportPointsB[i], m_simplexPoints[i]);

    OxVector sa, sb, w;
    if (count == 2) {
      OxVector const& p0 = m_polytopePoints[0];
      OxVector const& p1 = m_polytopePoints[1];
      OxVector const e = p1 - p0;
      double const x = p0.dot(e), y = p1.dot(e);
      if (y - x != 0.0) {
        if (std::fabs(y / (y - x)) < 1e-9) {
          penetrationVector = p1;
          witnessA = m_polytopeSupportA[1];
          witnessB = m_polytopeSupportB[1];
          return true;
        }
        if (std::fabs(x / (y - x)) < 1e-9) {
          penetrationVector = p0;
          witnessA = m_polytopeSupportA[0];
          witnessB = m_polytopeSupportB[0];
          return true;
        }
      }
      OxVector n = (e.x == 0.0 && e.y == 0.0) ? OxVector(1, 1, 0) : OxVector(e.y, -e.x, 0);
      minkowskiSupport(a, b, n, sa, sb, w);
      addPolytopePoint(sa, sb, w);
      minkowskiSupport(a, b, -n, sa, sb, w);
      addPolytopePoint(sa, sb, w);
      n = e.cross(n);
      minkowskiSupport(a, b, n, sa, sb, w);
      addPolytopePoint(sa, sb, w);
      minkowskiSupport(a, b, -n, sa, sb, w);
      addPolytopePoint(sa, sb, w);
      // The six points form a double pyramid over the segment: apexes 0 and 1,
      // and the ring n (2), e x n (4), -n (3), -(e x n) (5) around the axis.
      static unsigned int const ring[4] = {2, 4, 3, 5};
      for (int k = 0; k < 4; ++k) {
        unsigned int const r0 = ring[k], r1 = ring[(k + 1) % 4];
        OxGJKTriangle& t = m_scratchTriangle;
        t.reset();
        t.vertices[0] = 0, t.vertices[1] = r0, t.vertices[2] = r1;
        distanceToTriangle(t);
        m_triangles.push_back(t);
        t.reset();
        t.vertices[0] = 1, t.vertices[1] = r1, t.vertices[2] = r0;
        distanceToTriangle(t);
        m_triangles.push_back(t);
      }
    } else if (count == 3) {
      m_scratchTriangle.reset();
      m_scratchTriangle.vertices[0] = 0, m_scratchTriangle.vertices[1] = 1, m_scratchTriangle.vertices[2] = 2;
      distanceToTriangle(m_scratchTriangle);
      m_triangles.push_back(m_scratchTriangle);
      m_triangles.push_back(m_scratchTriangle);
      OxVector const n =
          (m_polytopePoints[1] - m_polytopePoints[0]).cross(m_polytopePoints[2] - m_polytopePoints[0]);
      if (!splitTriangle(a, b, xfA, xfB, 0, n, 1e-6, true)) return false;
      if (!splitTriangle(a, b, xfA, xfB, 1, -n, 1e-6, true)) return false;
    } else {
      static unsigned int const faces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
      double smallest = 1e300;
      for (auto const& f : faces) {
        m_scratchTriangle.reset();
        for (int j = 0; j < 3; ++j) m_scratchTriangle.vertices[j] = f[j];
        distanceToTriangle(m_scratchTriangle);
        m_triangles.push_back(m_scratchTriangle);
        if (m_scratchTriangle.squaredDistance < smallest) smallest = m_scratchTriangle.squaredDistance;
      }
      if (smallest < 1e-16) return false;
    }

    if (!assignNeighborTrisVec()) {
      Ox::Print::instance().write(4, "OxGJK::assignNeighborTrisVec() failed.");
      return false;
    }
    unsigned int iterations = 0;
    bool bestFound = false;
    OxGJKTriangle best;
    while (!m_triangles.empty()) {
      int k = -1;
      double smallest = 1e20;
      for (std::size_t i = 0; i < m_triangles.size(); ++i)
        if (m_triangles[i].squaredDistance < smallest) {
          smallest = m_triangles[i].squaredDistance;
          k = static_cast<int>(i);
        }
      if (k < 0) break;
      OxGJKTriangle const& tk = m_triangles[static_cast<std::size_t>(k)];
      if (bestFound && best.squaredDistance > tk.squaredDistance) {
        answerFromTriangle(best, witnessA, witnessB, penetrationVector);
        return true;
      }
      if (++iterations > m_maxIterations) {
        answerFromTriangle(tk, witnessA, witnessB, penetrationVector);
        return true;
      }
      best = tk;
      double const w0 = best.weights.x, w1 = best.weights.y, w2 = best.weights.z;
      if (w0 > 1e-16 && w1 > 1e-16 && w2 > 1e-16) {
        OxVector const dir = best.nearestPoint;
        if (splitTriangle(a, b, xfA, xfB, k, dir, -1.0, false)) {
          bestFound = true;
          continue;
        }
        answerFromTriangle(best, witnessA, witnessB, penetrationVector);
        return true;
      }
      double const nearOne = 1.0 - 1e-16;
      for (int j = 0; j < 3; ++j)
        if (best.weights[static_cast<unsigned int>(j)] > nearOne) {
          penetrationVector = best.nearestPoint;
          witnessA = m_polytopeSupportA[best.vertices[j]];
          witnessB = m_polytopeSupportB[best.vertices[j]];
          return true;
        }
      int edge = 0;
      for (int j = 0; j < 3; ++j)
        if (best.weights[static_cast<unsigned int>(j)] < 1e-16) edge = (j + 1) % 3;
      if (splitEdge(a, b, xfA, xfB, k, edge)) {
        // Without progress nothing changed: every later round would pick the
        // same triangle until the iteration limit answers from it.
        if (!m_edgeSplitChanged) {
          answerFromTriangle(m_triangles[static_cast<std::size_t>(k)], witnessA, witnessB, penetrationVector);
          return true;
        }
        bestFound = true;
        continue;
      }
      return false;
    }
    if (!bestFound) return false;
    answerFromTriangle(best, witnessA, witnessB, penetrationVector);
    return true;
  }
};

template <class Shape>
double overlapAlong(Shape const& a, Csx const& xfA, Shape const& b, Csx const& xfB, OxVector u) {
  u.normalize();
  OxVector const sa = xfA * a.computeSupportPoint(xfA.orientation().inverse() * u);
  OxVector const sb = xfB * b.computeSupportPoint(xfB.orientation().inverse() * -u);
  return (sa - sb).dot(u);
}

// The depth of two boxes: the least overlap along the separating axes of
// the pair, the six face normals and the nine edge products.
double boxDepth(PointSet const& a, Csx const& xfA, PointSet const& b, Csx const& xfB) {
  OxVector axes[15];
  for (int i = 0; i < 3; ++i) {
    OxVector e;
    e[static_cast<unsigned int>(i)] = 1.0;
    axes[i] = xfA.orientation() * e;
    axes[3 + i] = xfB.orientation() * e;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[6 + 3 * i + j] = axes[i].cross(axes[3 + j]);
  double depth = 1e300;
  for (OxVector const& u : axes) {
    if (u.mag() < 1e-6) continue;
    depth = std::min({depth, overlapAlong(a, xfA, b, xfB, u), overlapAlong(a, xfA, b, xfB, -u)});
  }
  return depth;
}

}  // namespace

// The polytope face: reset gives the default, and equality is exact.
TEST(OxGJKTriangle, ResetAndExactEquality) {
  OxGJKTriangle t;
  t.vertices[0] = 4, t.vertices[1] = 5, t.vertices[2] = 6;
  t.nearestPoint = OxVector(1, 2, 3);
  t.squaredDistance = 14.0;
  t.weights = OxVector(0.2, 0.3, 0.5);
  OxGJKTriangle copy(t);
  EXPECT_EQ(copy, t);
  OxGJKTriangle off = t;
  off.squaredDistance = std::nextafter(14.0, 15.0);
  EXPECT_NE(off, t);
  off = t;
  off.weights.z = std::nextafter(0.5, 1.0);
  EXPECT_NE(off, t);
  t.reset();
  EXPECT_EQ(t, OxGJKTriangle());
  EXPECT_EQ(t.vertices[2], 0u);
  EXPECT_EQ(t.squaredDistance, 0.0);
}

TEST(OxPenetration, StartsFromEachSimplexSize) {
  PointSet const box(boxCorners(OxVector(1, 1, 1)));
  OxVector const keep(7, 7, 7);
  OxVector wa = keep, wb = keep, v = keep;
  Engine e;

  // Nothing to start from.
  e.setSimplex({}, {});
  EXPECT_FALSE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);
  EXPECT_EQ(wa, keep);

  // One point is its own answer.
  e.setSimplex({OxVector(1, 0, 0)}, {OxVector(0.5, 0, 0)});
  ASSERT_TRUE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, OxVector(0.5, 0, 0));
  EXPECT_EQ(wa, OxVector(1, 0, 0));
  EXPECT_EQ(wb, OxVector(0.5, 0, 0));

  // An edge with the origin at one end answers with that end.
  e.setSimplex({OxVector(2, 0, 0), OxVector(0.25, 0, 0)}, {OxVector(1, 0, 0), OxVector(0.25, 0, 0)});
  ASSERT_TRUE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, OxVector(0, 0, 0));
  EXPECT_EQ(wa, OxVector(0.25, 0, 0));

  // An edge along z: the first side direction is (1, 1, 0), and the six
  // points give a closed double pyramid.
  Csx const xfB(OxVector(0, 0, 1.5));
  e.setSimplex({OxVector(1, 1, 1), OxVector(1, 1, -1)}, {OxVector(1, 1, -1), OxVector(1, 1, 1)}, xfB);
  ASSERT_TRUE(e.penetration(box, box, I(), xfB, wa, wb, v));
  ASSERT_GE(e.polytopePoints().size(), 6u);
  // The first corner of the most extreme ones along (1, 1, 0) and -(1, 1, 0).
  EXPECT_EQ(e.polytopePoints()[2], OxVector(1, 1, -1) - (xfB * OxVector(-1, -1, -1)));
  EXPECT_NEAR(v.mag(), 0.5, 1e-9);
  EXPECT_TRUE((wa - xfB * wb).approxEq(v, 1e-12));

  // A triangle with nothing beyond its plane on either side cannot grow.
  PointSet const flat({OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(1, 1, 0), OxVector(-1, 1, 0)});
  e.setSimplex({OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(1, 1, 0)},
               {OxVector(0, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0)});
  wa = wb = v = keep;
  EXPECT_FALSE(e.penetration(flat, PointSet({OxVector()}), I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);

  // A tetrahedron with the origin inside a face starts from that face as
  // from a triangle: the fourth point is dropped. Here the corners of a
  // double pyramid over a triangle around the origin, whose nearest faces
  // lie 1 / sqrt(6) away.
  std::vector<OxVector> const corners = {OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(0, 0, 1),
                                         OxVector(0, 1, 0), OxVector(0, 0, -1)};
  PointSet const pyramids(corners), origin({OxVector()});
  e.setSimplex({corners[0], corners[1], corners[2], corners[3]}, std::vector<OxVector>(4));
  ASSERT_TRUE(e.penetration(pyramids, origin, I(), I(), wa, wb, v));
  EXPECT_EQ(e.polytopePoints()[2], corners[3]);
  EXPECT_EQ(e.simplexMask(), 15u);
  EXPECT_NEAR(v.mag(), 1.0 / std::sqrt(6.0), 1e-12);
  EXPECT_TRUE(wa.approxEq(v, 1e-12));
  // With the origin on an edge of that face it fails.
  wa = wb = v = keep;
  e.setSimplex({OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)},
               std::vector<OxVector>(4));
  EXPECT_FALSE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);
}

// Random box pairs, many of them placed alike, shifted along an axis or
// turned by a hair as the links of a robot's two arms are, cold and warm,
// against the engine that refused the degenerate starts: where it answered,
// the answer is the same bit for bit; where it failed, the depth is now the
// boxes' own.
TEST(OxPenetration, DegenerateStartsOfDeepOverlapsGiveTheDepth) {
  std::mt19937 gen(41);
  std::uniform_real_distribution<double> u(-1.0, 1.0), size(0.2, 1.0);
  auto oneIn = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen) == 0; };
  auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  int same = 0, placedAlike = 0, onAFace = 0;
  OxVector chained;
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE(trial);
    OxVector const h(size(gen), size(gen), size(gen));
    bool const twins = !oneIn(3);
    PointSet const a(boxCorners(h)), b(boxCorners(twins ? h : OxVector(size(gen), size(gen), size(gen))));
    int const kind = pick(4);
    Csx const xfA =
        oneIn(2) ? Csx()
                 : Csx(OxVector(u(gen), u(gen), u(gen)) * 0.3, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
    Csx xfB = xfA;
    if (kind == 1 || kind == 2) {
      OxVector shift;
      shift[static_cast<unsigned int>(pick(3))] = u(gen) * 0.5;
      double const hair = kind == 2 ? 2.5e-8 * u(gen) : 0.0;
      OxOrientation const turn(1.0, oneIn(5) ? hair : 0.0, 0.0, hair);
      xfB = xfA * Csx(shift, turn);
    } else if (kind == 3) {
      xfB = Csx(OxVector(u(gen), u(gen), u(gen)) * (oneIn(2) ? 0.6 : 3.0),
                OxOrientation(u(gen), u(gen), u(gen), u(gen)));
    }
    int const start = pick(3);
    OxVector const warm = start == 0 ? OxVector() : (start == 1 ? chained : OxVector(u(gen), u(gen), u(gen)));
    bool const penetration = !oneIn(7);
    RefusingDegenerateStarts old;
    OxGJK ours;
    OxVector wa, wb, oldWa, oldWb, prox = warm, oldProx = warm;
    double d = 0.0, oldD = 0.0;
    bool const oldOk = old.distance(a, b, xfA, xfB, penetration, oldWa, oldWb, oldD, &oldProx);
    bool const ok = ours.distance(a, b, xfA, xfB, penetration, wa, wb, d, &prox);
    if (ok) chained = prox;
    // A failure stays the same failure too.
    if (oldOk || !ok) {
      ++same;
      EXPECT_EQ(ok, oldOk);
      EXPECT_TRUE(sameBits(d, oldD));
      EXPECT_TRUE(sameBits(wa, oldWa) && sameBits(wb, oldWb) && sameBits(prox, oldProx));
      continue;
    }
    (old.simplexMask() == 0 ? placedAlike : onAFace) += 1;
    double const depth = boxDepth(a, xfA, b, xfB);
    // The polytope lies inside the difference, and its nearest face is
    // within the tolerance of the support plane along its normal.
    EXPECT_LE(-d, depth + 1e-12);
    EXPECT_GE(-d, depth - ours.tolerance() - 1e-12);
    EXPECT_NEAR(prox.mag(), -d, 1e-15);
    EXPECT_TRUE((xfA * wa - xfB * wb).approxEq(prox, 1e-12));
  }
  EXPECT_GT(same, 2000);
  EXPECT_GT(placedAlike, 50);
  EXPECT_GT(onAFace, 50);
}

// The benchmark's pairs (60-vertex point sets and boxes as corner sets) with
// the depth and direction libccd's GJK + EPA gives for them: where libccd
// converged the depths agree; where it stopped early ours is deeper, yet
// no deeper than libccd's own direction separates.
TEST(OxPenetration, DepthsAgreeWithLibccdFigures) {
  std::mt19937 gen(91);
  std::normal_distribution<double> nd(0.0, 1.0);
  std::vector<OxVector> cloud[2];
  for (auto& c : cloud)
    for (int i = 0; i < 60; ++i) {
      // Drawn z first, in one order on every compiler.
      double const z = nd(gen), y = nd(gen), x = nd(gen);
      OxVector p(x, y, z);
      p.normalize();
      c.emplace_back(p.x, p.y * 0.7, p.z * 0.5);
    }
  PointSet const hullA(cloud[0]), hullB(cloud[1]);
  PointSet const boxA(boxCorners(OxVector(0.5, 0.4, 0.7))), boxB(boxCorners(OxVector(0.6, 0.3, 0.45)));

  struct Case {
    bool boxes;
    Csx xfA, xfB;
    double libccd;
    OxVector direction;
    bool converged;
  } const cases[] = {
      {false,
       Csx(OxVector(0.029253673959422289, -0.060713185313497321, 0.04189664144186947),
           OxOrientation(-0.7153520975805997, -0.64871503988078005, 0.22130991571504116,
                         0.13587529107867799)),
       Csx(OxVector(1.5105507843715993, -0.40787913093141664, 0.24761932428788072),
           OxOrientation(-0.68391540181479982, -0.19860173860522023, -0.22991936024596388,
                         0.66329040424807262)),
       0.073313487438034924, OxVector(0.87433483584337168, -0.47190802451310992, 0.11331995071865408), true},
      {false,
       Csx(OxVector(0.024309948829810902, -0.074039308616414681, -0.16682471004724733),
           OxOrientation(0.64729697316486179, -0.40620107962018942, 0.071529420815008862,
                         0.64100768591715829)),
       Csx(OxVector(0.33368639215674384, -0.90296480749819885, -0.52847333477183633),
           OxOrientation(-0.70152365817359141, 0.18963375010284375, 0.36607991450588928,
                         0.58128228429914763)),
       0.04906424716030254, OxVector(0.29009193646200576, -0.76381983423467337, -0.57656389865256008), true},
      {false,
       Csx(OxVector(-0.17127386830233832, 0.14851545661143639, -0.12839215135571577),
           OxOrientation(0.42298124550258992, -0.40078369698559335, 0.64741715457578597,
                         -0.49123347009810991)),
       Csx(OxVector(-0.089265670347276754, 0.75206715682263969, 1.0968295429555268),
           OxOrientation(0.50293872320475941, 0.54228736874987382, 0.53577618168453855,
                         -0.40733393368959753)),
       0.042071689011736649, OxVector(-0.089338971982990886, 0.63195520306440212, 0.76983840473495002),
       false},
      {true,
       Csx(OxVector(0.17310303993088394, -0.096758461477573304, -0.16290203360837383),
           OxOrientation(-0.64232644923267568, 0.42334670736460284, -0.34064148944761402,
                         0.54051611784164488)),
       Csx(OxVector(-0.36833881430277915, 0.22063924981519098, 0.6919017087383833),
           OxOrientation(-0.092002588008310793, -0.36606579876030509, 0.43191056208378281,
                         -0.81913650946482885)),
       0.1186053747313003, OxVector(-0.43265735954042456, 0.12316670505309994, 0.89310557718663386), true},
      {true,
       Csx(OxVector(0.18827157441256215, -0.12151056734191884, -0.15418874688600659),
           OxOrientation(-0.0082821284034546843, 0.20228798891075889, -0.26173960644822714,
                         -0.94366485274586576)),
       Csx(OxVector(0.91663096280794765, 0.54337333934348042, 0.86310194596132594),
           OxOrientation(-0.55189303637303544, 0.70202328346891174, -0.0044187588419480608,
                         0.45006428478693616)),
       0.11199979306786982, OxVector(0.86853552036555248, 0.14684681334847216, 0.47337306986428601), true},
      {true,
       Csx(OxVector(-0.074584032148848886, 0.098454829592867471, 0.020742327453092325),
           OxOrientation(-0.44588338296520286, -0.35457797681564102, -0.011171647727553611,
                         -0.82178930477336132)),
       Csx(OxVector(-0.80170883945167493, -0.63196855479920078, 0.17213103664895296),
           OxOrientation(0.31476486898434125, -0.21553673882030094, 0.89479620922450864,
                         0.23196278888957375)),
       0.049214362088037839, OxVector(-0.72524752368728285, -0.60143823397611063, 0.3350941361724511), false},
  };
  OxGJK gjk;
  int index = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(index++);
    PointSet const& a = c.boxes ? boxA : hullA;
    PointSet const& b = c.boxes ? boxB : hullB;
    OxVector wa, wb, v;
    double d = 0;
    ASSERT_TRUE(gjk.distance(a, b, c.xfA, c.xfB, true, wa, wb, d, &v));
    EXPECT_TRUE((c.xfA * wa - c.xfB * wb).approxEq(v, 1e-12));
    EXPECT_NEAR(-d, v.mag(), 1e-15);
    if (c.converged) {
      EXPECT_NEAR(-d, c.libccd, 1e-12);
      EXPECT_NEAR(v.unitVector().dot(c.direction), 1.0, 1e-9);
    } else {
      EXPECT_GT(-d, c.libccd + 1e-4);
      EXPECT_LE(-d, overlapAlong(a, c.xfA, b, c.xfB, c.direction) + 1e-12);
    }
  }
}

// On random overlapping tetrahedra: no sampled direction separates the
// pair by less than the depth, and the depth is close to the best of them.
TEST(OxPenetration, DepthIsBoundedBySeparatingDirections) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::normal_distribution<double> nd(0.0, 1.0);
  OxGJK gjk;
  int measured = 0;
  for (int trial = 0; trial < 40; ++trial) {
    auto p = [&] { return OxVector(u(gen), u(gen), u(gen)); };
    OxTetrahedron const a(p(), p(), p(), p()), b(p(), p(), p(), p());
    Csx const xfB(p() * 0.3, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
    OxVector wa, wb, v;
    double d = 0;
    if (!gjk.distance(a, b, I(), xfB, true, wa, wb, d, &v) || d >= 0.0) continue;
    ++measured;
    SCOPED_TRACE(trial);
    double best = 1e300;
    for (int k = 0; k < 20000; ++k)
      best = std::min(best, overlapAlong(a, I(), b, xfB, OxVector(nd(gen), nd(gen), nd(gen))));
    EXPECT_LE(-d, best + 1e-9);
    EXPECT_GE(-d, best - 2e-2 * (1.0 + best));
    EXPECT_TRUE((wa - xfB * wb).approxEq(v, 1e-12));
    EXPECT_LT(a.distanceTo(wa), 1e-6) << a.distanceTo(wa);
  }
  EXPECT_GT(measured, 10);
}

// Every engine owns its polytope: engines on several threads give what one
// gives alone.
TEST(OxPenetration, QueriesOnSeveralThreads) {
  PointSet const a(boxCorners(OxVector(0.5, 0.4, 0.7))), b(boxCorners(OxVector(0.6, 0.3, 0.45)));
  std::mt19937 gen(8);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Csx> placements;
  for (int i = 0; i < 50; ++i)
    placements.emplace_back(OxVector(u(gen), u(gen), u(gen)) * 0.5,
                            OxOrientation(u(gen), u(gen), u(gen), u(gen)));
  auto run = [&](std::vector<double>& depths) {
    OxGJK gjk;
    OxVector wa, wb;
    depths.assign(placements.size(), 0.0);
    for (int round = 0; round < 4; ++round)
      for (std::size_t i = 0; i < placements.size(); ++i)
        gjk.distance(a, b, I(), placements[i], true, wa, wb, depths[i], nullptr);
  };
  std::vector<double> expected;
  run(expected);
  std::vector<std::vector<double>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&run, &r] { run(r); });
  for (std::thread& t : threads) t.join();
  for (auto const& r : results) EXPECT_EQ(r, expected);
}
